/*
 * Shows the animal menu: a skeleton scenery with seven animated animals on it, each of which opens
 * its play screen. init() loads them from one table, whose order also decides which animal a touch
 * hits first, and measures how far their idle loops reach so that the menu can be shrunk to fit.
 * Touches grey the pressed animal, and the release picks the one to open. The choice travels as
 * the node's tag, which is the animal's enum value.
 */
#include "screens/animalfun/AnimalFunSelectionLayer.h"

#include <moxalo/BuildSettings.h>

#include <cstdlib>

#include "core/Navigation.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "screens/animalfun/AnimalFunAnimals.h"
#include "screens/animalfun/AnimalFunGameLayer.h"
#include "screens/animalfun/SkeletonReach.h"
#include "ui/IconButton.h"
#include "ui/ScreenLayout.h"

namespace Game {

namespace {

// The file and animation names go to the loader as written, so they must match the assets letter
// for letter, whatever their spelling.
struct MenuAnimal {
    AnimalFunAnimals animal;
    const char* file;  // stem of the .json and .atlas under kMenuFolder
    const char* idleAnimation;
    engine::Vec2 position;  // in the menu background
};

// In menu list order, the order touches are tested in.
const MenuAnimal kMenuAnimals[] = {
    {AnimalFunAnimals::Elephant, "elephant", "animation", {0, 0}},
    {AnimalFunAnimals::Giraffe, "Giraffe", "defualt", {0, 0}},
    {AnimalFunAnimals::Kangaroo, "kangaroo", "defualt", {0, 0}},
    {AnimalFunAnimals::Lion, "Lion", "animation", {0, 0}},
    {AnimalFunAnimals::Monkey, "Monkey", "Default", {0, -50}},
    {AnimalFunAnimals::Parrot, "Perrot", "animation", {0, 0}},
    {AnimalFunAnimals::Rabbit, "Rabbit", "defualt", {0, -50}},
};

constexpr PackEffectNames kPrompts[] = {PackEffectNames::AppTapOnAnAnimal,
                                        PackEffectNames::FunFunnyAnimals,
                                        PackEffectNames::FunLetsHaveFunWithAnimals};
constexpr float kMenuPoseAdvance = 0.05f;

// Builds both paths from one stem: "Lion" gives Lion.json and Lion.atlas in the menu folder. The
// files are read with the key from the build settings.
engine::SkeletonNode* loadMenuSkeleton(const std::string& stem) {
    std::string folder = AnimalFunSelectionLayer::kMenuFolder;
    return engine::SkeletonNode::createWithFile(
        moxalo::settings::kScrambleKey, folder + stem + ".json", folder + stem + ".atlas", 1);
}

}  // namespace

engine::Scene* AnimalFunSelectionLayer::createScene(bool fromHouse) {
    auto* scene = engine::Scene::create();
    if (auto* layer = engine::create<AnimalFunSelectionLayer>(fromHouse)) scene->addChild(layer);
    return scene;
}

bool AnimalFunSelectionLayer::init(bool) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    // Unused textures and loaded effects are released before this screen loads its own, so that
    // the old and the new are not held together longer than needed.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    SoundManager::shared()->unloadAllEffects();
    if (!initScreen()) return false;
    // The close button is drawn above the menu.
    engine::Sprite* background = getBackground();
    // The menu is added to the background after the button and would be drawn over it if both had
    // the same order.
    getCloseButton()->setLocalZOrder(1);

    _menuBackground = loadMenuSkeleton("bg");
    _menuBackground->setAnchorPoint(engine::Vec2(0, 0));
    _menuBackground->setPosition(0, 0);
    _menuBackground->setCascadeOpacityEnabled(true);
    background->addChild(_menuBackground);

    // Must list the fields in the order of kMenuAnimals, because the loop below pairs them by
    // position alone.
    engine::SkeletonNode** fields[] = {&_elephant, &_giraffe, &_kangaroo, &_lion,
                                       &_monkey,   &_parrot,  &_rabbit};
    int index = 0;
    for (const MenuAnimal& entry : kMenuAnimals) {
        engine::SkeletonNode* animal = loadMenuSkeleton(entry.file);
        *fields[index++] = animal;
        animal->setPosition(entry.position);
        animal->setAnimation(0, entry.idleAnimation, true);
        // Moves the idle loop on by a small step, so the animal has already taken a pose from its
        // animation when it first appears.
        animal->update(kMenuPoseAdvance);
        // open() reads the animal back from this tag: 0 for the monkey, 5 for the lion.
        animal->setTag(int(entry.animal));
        _menuBackground->addChild(animal);
        if (!animal->isLoaded()) {
            engine::log("AnimalFunSelectionLayer: menu animal %s could not be loaded", entry.file);
            continue;  // drawn as nothing and never hit
        }
        // Holds loaded animals only, so the touch code needs no further check. The field and the
        // node tree keep the others too.
        _menuAnimals.push_back(animal);
    }
    // The animals stand within the middle of the scenery; a window narrower than
    // that shrinks the menu (scenery and all) until every animal is whole.
    engine::Rect& animals = _animalsReach;
    // Measures the whole idle loop of each animal rather than its present pose, so that a limb
    // swinging out later is counted. The union is kept in _animalsReach, which lets
    // layOutForWindow() fit the menu again without measuring anew.
    for (const MenuAnimal& entry : kMenuAnimals) {
        std::string stem = std::string(kMenuFolder) + entry.file;
        engine::Rect reach =
            loopReach(stem + ".json", stem + ".atlas", entry.idleAnimation, entry.position);
        // An animal with no measurable width adds nothing to the area that must stay visible.
        if (reach.size.width <= 0) continue;
        animals = unionOf(animals, reach);
    }
    ScreenLayout::keepInside(_menuBackground, animals);

    popIn();
    onFocusGained();
    return true;
}

void AnimalFunSelectionLayer::layOutForWindow() {
    AnimalFunLayer::layOutForWindow();
    _menuBackground->setPosition(0, 0);
    // Position and scale return to their starting values first, so the fit does not build on the
    // one made for the previous window.
    _menuBackground->setScale(1);
    ScreenLayout::keepInside(_menuBackground, _animalsReach);
}

void AnimalFunSelectionLayer::addFocusListeners() {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    touches->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        // A cancelled touch opens nothing, so every animal simply loses its grey.
        for (engine::SkeletonNode* animal : _menuAnimals) animal->setColor(engine::Color3B::WHITE);
    };
    // Attached to the menu scenery, which is why init() calls onFocusGained() only after
    // _menuBackground has been made.
    addFocusListener(touches, _menuBackground);
}

bool AnimalFunSelectionLayer::onTouchBegan(engine::Touch* touch) {
    // The animals are children of the menu scenery, so their boxes are in its space; the touch is
    // converted to match, which also accounts for the menu's scale.
    engine::Vec2 at = _menuBackground->convertToNodeSpace(touch->getLocation());
    for (engine::SkeletonNode* animal : _menuAnimals)
        if (animal->getBoundingBox().containsPoint(at)) {
            animal->setColor(engine::Color3B::GRAY);
            return true;
        }
    return false;
}

// The point of release decides, not the point of the press. Pressing the lion and letting go over
// bare scenery turns it white again and opens nothing. Where boxes overlap, the first in menu
// order that holds the release point opens.
void AnimalFunSelectionLayer::onTouchEnded(engine::Touch* touch) {
    engine::Vec2 start = _menuBackground->convertToNodeSpace(touch->getStartLocation());
    engine::Vec2 end = _menuBackground->convertToNodeSpace(touch->getLocation());
    for (engine::SkeletonNode* animal : _menuAnimals) {
        engine::Rect box = animal->getBoundingBox();
        if (box.containsPoint(start) && !box.containsPoint(end))
            animal->setColor(engine::Color3B::WHITE);
        if (box.containsPoint(end)) {
            animal->setColor(engine::Color3B::WHITE);
            open(animal);
            return;
        }
    }
}

void AnimalFunSelectionLayer::open(engine::SkeletonNode* animal) {
    auto chosen = AnimalFunAnimals(animal->getTag());
    // Goes straight to handOver(), not through leave(), so the sounds and music are not stopped
    // here. The animal is captured by value because the scene is built 0.3 s later.
    handOver([chosen] { return AnimalFunGameLayer::createScene(chosen); });
}

// Reached through leave() only; choosing an animal supplies its own scene.
engine::Scene* AnimalFunSelectionLayer::nextScene() { return Navigation::createHomeScene(); }

void AnimalFunSelectionLayer::playIdleSoundSequence() {
    constexpr long count = long(std::size(kPrompts));
    SoundManager::shared()->playPackEffect(kPrompts[lrand48() % count]);
}

}  // namespace Game
