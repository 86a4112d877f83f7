// Game::TownMapLayer: the town three screens wide that scrolls sideways, with its
// twelve houses, the sparrow that jumps the map to its other end, the first-launch
// demonstration and the tap hint of the idle prompts.
//
// The map reopens where the child left it: the inner container's position is kept
// in _lastPositionX when the map is destroyed and restored when a new one enters.
#pragma once

#include <vector>

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"
#include "ui/ScreenLayout.h"

namespace engine {
class EventListenerTouchOneByOne;
class ScrollView;
class Sprite;
}  // namespace engine

namespace Game {

class HomeScene;
class HouseButton;

class TownMapLayer : public engine::Layer, public WindowShaped {
public:
    // The map fills the window's height and width again; the part of the town
    // shown keeps its left edge (within the map's ends).
    void layOutForWindow() override;

    // The inner container's x when the last town map was destroyed.
    static float _lastPositionX;

    static constexpr float kSparrowFrameDelay = 0.4f;
    static constexpr float kSparrowScrollTime = 0.2f;
    // Design points between the sparrow and the window's bottom corner.
    static constexpr float kSparrowMargin = 10;
    static constexpr float kDemoStart = 3, kDemoReturn = 9, kDemoScrollTime = 6;
    static constexpr float kTapFrameDelay = 0.2f;
    static constexpr int kDemonstrationTag = 0xde30;

    // `scene` is the home layer, to which the houses add their screens.
    static TownMapLayer* create(bool firstEntry, HomeScene* scene);
    ~TownMapLayer() override;

    bool init(bool firstEntry, HomeScene* scene);
    std::string getDescription() const override { return "TownMapLayer"; }
    void onEnter() override;

    // Puts the sparrow on the side towards which a tap on it scrolls.
    void updateSparrow();
    // The first-launch demonstration, from the start until the map is back at its
    // left end; stopping it leaves the map where it is.
    bool isDemonstrating() const;
    void stopDemonstration();
    // Plays the tapping hand once on a fully visible house, if there is one.
    void onIdle();

    engine::ScrollView* getScrollView() const { return _scrollView; }
    engine::Sprite* getSparrow() const { return _sparrow; }
    const std::vector<HouseButton*>& getHouses() const { return _houses; }
    // Holds or lets go on every house's looping animation.
    void setAmbientPaused(bool paused);
    // Houses wholly inside the window, in list order.
    std::vector<HouseButton*> getFullyVisibleHouses() const;

protected:
    TownMapLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Layer::init;  // kept out of reach: made only through the init above
    engine::Node* createBackground() const;
    void addSparrow();
    // The map's frame: the window's width, the picture's height, at the GUI scale.
    void fitToWindow();
    bool sparrowContains(const engine::Vec2& worldPoint) const;

    engine::ScrollView* _scrollView = nullptr;  // child
    engine::Sprite* _sparrow = nullptr;         // child
    std::vector<HouseButton*> _houses;          // children of the background, creation order
};

}  // namespace Game
