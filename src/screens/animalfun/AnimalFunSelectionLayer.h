// Game::AnimalFunSelectionLayer: the Animal Fun menu, a scene of its own. Seven
// idly animated animals stand on the menu picture; a press tints the animal under
// the finger grey, and lifting the finger on it opens its play screen (a spinner,
// then a 0.5 s fade). The close button and the back key return to a new home
// screen the same way. Prompts: one 2 s after opening, then after 25 s idle.
//
// An animal whose menu skeleton cannot be loaded is not shown and takes no touch;
// the others work as usual.
#pragma once

#include <vector>

#include "engine/base/Create.h"
#include "engine/scene/Scene.h"
#include "screens/animalfun/AnimalFunLayer.h"

namespace engine {
class SkeletonNode;
class Touch;
}  // namespace engine

namespace Game {

class AnimalFunSelectionLayer : public AnimalFunLayer {
public:
    static constexpr const char* kMenuFolder = "animations/animal_fun_screen/menu_screen/";

    // `fromHouse` is true when the town map opens the screen, false when a play
    // screen returns to it; the screen is the same either way.
    static engine::Scene* createScene(bool fromHouse);

    bool init(bool fromHouse);
    std::string getDescription() const override { return "AnimalFunSelectionLayer"; }
    void playIdleSoundSequence() override;
    // The menu at its full size again, shrunk only as far as this window needs.
    void layOutForWindow() override;

    engine::SkeletonNode* getMenuBackground() const { return _menuBackground; }
    // Elephant, giraffe, kangaroo, lion, monkey, parrot, rabbit: the order in which
    // touches are tested.
    const std::vector<engine::SkeletonNode*>& getMenuAnimals() const { return _menuAnimals; }

protected:
    AnimalFunSelectionLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void addFocusListeners() override;
    engine::Scene* nextScene() override;

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void open(engine::SkeletonNode* animal);

    engine::SkeletonNode* _menuBackground = nullptr;  // child of the background
    engine::Rect _animalsReach;                 // every menu animal's poses, in the menu's space
    engine::SkeletonNode* _elephant = nullptr;  // the animals: children of
    engine::SkeletonNode* _giraffe = nullptr;   // the menu background
    engine::SkeletonNode* _kangaroo = nullptr;
    engine::SkeletonNode* _lion = nullptr;
    engine::SkeletonNode* _monkey = nullptr;
    engine::SkeletonNode* _parrot = nullptr;
    engine::SkeletonNode* _rabbit = nullptr;
    std::vector<engine::SkeletonNode*> _menuAnimals;
    engine::SkeletonNode* _pressed = nullptr;  // tinted by the touch in progress
};

}  // namespace Game
