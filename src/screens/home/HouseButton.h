// Game::HouseButton: one house of the town map. A tap speaks the house's name and,
// after a short delay, opens the house's screen on top of the home layer with a
// close callback; the Animal Fun house hands over to its own scene instead.
//
// A finger that starts on a house may drag the map: the touch listener does not
// swallow, and a touch that travelled more than kDragDistance × GUI scale opens
// nothing. While any house's screen is open (houseActionInProgress), no house
// accepts a touch.
//
// The house lives in the town map's background container; the home layer it opens
// screens on is an ancestor and so outlives it.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "screens/home/HouseType.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class SkeletonNode;
class Touch;
}  // namespace engine

namespace Game {

class HomeScene;
class ModalLayer;

class HouseButton : public engine::Node {
public:
    // Shared by all houses: true from the moment a house accepts a tap until the
    // screen it opened closes.
    static bool houseActionInProgress;

    static constexpr float kPressedScale = 1.1f;
    // Design points a touch may travel and still count as a tap.
    static constexpr float kDragDistance = 25;
    // Seconds the name is spoken before the screen opens (pronounce words on).
    static constexpr float kSpokenNameDelay = 1.5f;
    // Seconds between the spinner and the Animal Fun scene, and its fade.
    static constexpr float kAnimalFunHandOver = 0.3f;
    static constexpr float kAnimalFunFade = 0.5f;

    static HouseButton* create(HouseType type, HomeScene* scene);
    ~HouseButton() override;

    bool init(HouseType type, HomeScene* scene);
    std::string getDescription() const override { return "HouseButton"; }

    HouseType getType() const { return _type; }
    float getOpenDelay() const { return _delay; }
    // Holds the house's looping animation while a screen opened from a house
    // lies over the dimmed town, and lets it go on where it was afterwards.
    void setAmbientPaused(bool paused);

    // What every screen opened from a house calls when the user closes it: houses
    // take touches again, and the home screen's idle prompts, music and back key
    // come back. Calls after the first do nothing.
    static std::function<void()> makeCloseCallback(HomeScene* scene);

protected:
    HouseButton() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Node::init;  // kept out of reach: made only through the init above
    void addPicture();
    void addAnimalFunSkeletons();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool containsTouch(const engine::Touch* touch) const;
    void runHouseAction();
    void playSpokenName();
    // Removes the shield that took touches while the name was spoken.
    void dropShield();
    void preparePictures();
    void openHouse();
    void waitForContent();
    void openScreen();
    void openAnimalFun();

    HouseType _type = HouseType::Animals;
    HomeScene* _scene = nullptr;  // an ancestor; outlives the house
    float _delay = 0;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;  // registered for this node
    engine::RefPtr<ModalLayer> _shield;                            // while the name is spoken
    std::vector<engine::SkeletonNode*> _skeletons;                 // children: the looping parts
};

}  // namespace Game
