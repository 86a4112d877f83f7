/*
 * Builds the play screen for one animal from a table that pairs each animal with its node factory
 * and background picture. init() checks the animal, lets the base class make the background and
 * close button, swaps in the right picture, puts the animal in its middle, and only then starts
 * the pop-in and the focus. The same centring and shrinking is repeated whenever the window
 * changes.
 */
#include "screens/animalfun/AnimalFunGameLayer.h"

#include <cstdlib>

#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/scene/Sprite.h"
#include "screens/animalfun/AnimalFunSelectionLayer.h"
#include "screens/animalfun/ElephantNode.h"
#include "screens/animalfun/GiraffeNode.h"
#include "screens/animalfun/KangarooNode.h"
#include "screens/animalfun/LionNode.h"
#include "screens/animalfun/MonkeyNode.h"
#include "screens/animalfun/ParrotNode.h"
#include "screens/animalfun/RabbitNode.h"
#include "ui/ScreenLayout.h"

namespace Game {

namespace {

constexpr PackEffectNames kPrompts[] = {
    PackEffectNames::FunDragMe,    PackEffectNames::FunDragMeDown, PackEffectNames::FunPullMeUp,
    PackEffectNames::FunSwipeDown, PackEffectNames::FunSwipeLeft,  PackEffectNames::FunSwipeRight,
    PackEffectNames::FunSwipeTop,  PackEffectNames::FunTapCenter,  PackEffectNames::FunTapMe};

// Gives the create() of each node class one common signature, returning the base pointer, so that
// they fit in a single table of function pointers.
template <typename Node>
AnimalNode* make() {
    return Node::create();
}

// Rows are picked by enum value, so a new animal needs its row at the matching place.
struct PlayScreen {
    AnimalNode* (*createNode)();
    TextureNames background;
};

// By AnimalFunAnimals value.
constexpr PlayScreen kPlayScreens[kAnimalFunAnimalCount] = {
    {make<MonkeyNode>, TextureNames::AnimalFunBgMonkey},
    {make<ElephantNode>, TextureNames::AnimalFunBgElephant},
    {make<KangarooNode>, TextureNames::AnimalFunBgKangaroo},
    {make<ParrotNode>, TextureNames::AnimalFunBgParrot},
    {make<RabbitNode>, TextureNames::AnimalFunBgRabbit},
    {make<LionNode>, TextureNames::AnimalFunBgLion},
    {make<GiraffeNode>, TextureNames::AnimalFunBgGiraffe},
};

}  // namespace

engine::Scene* AnimalFunGameLayer::createScene(AnimalFunAnimals animal) {
    auto* scene = engine::Scene::create();
    // If init() refuses the animal, the scene is still returned, but without a layer.
    if (auto* layer = engine::create<AnimalFunGameLayer>(animal)) scene->addChild(layer);
    return scene;
}

bool AnimalFunGameLayer::init(AnimalFunAnimals animal) {
    int index = int(animal);
    // Guards the table lookup below, since an enum made by a cast can hold any int: 0 to 6 pass, 7
    // fails.
    if (index < 0 || index >= kAnimalFunAnimalCount) return false;
    _animal = animal;
    if (!initScreen()) return false;
    engine::Sprite* background = getBackground();

    const PlayScreen& screen = kPlayScreens[index];
    _animalNode = screen.createNode();
    // initScreen() gave the background the elephant picture. The new picture may have another
    // size, so the window is covered again before the animal is centred on it.
    background->setTexture(TextureManager::shared()->getTextureFileName(screen.background));
    ScreenLayout::coverWindow(background);
    if (_animalNode) {
        const engine::Size& size = background->getContentSize();
        _animalNode->setPosition(size.width / 2, size.height / 2);
        background->addChild(_animalNode);
        keepAnimalInWindow();
    }

    popIn();
    onFocusGained();
    return true;
}

void AnimalFunGameLayer::keepAnimalInWindow() {
    // Needs an animal node; both callers test for one first.
    ScreenLayout::keepInside(_animalNode, _animalNode->getRestingReach());
}

void AnimalFunGameLayer::layOutForWindow() {
    AnimalFunLayer::layOutForWindow();
    if (!_animalNode) return;
    const engine::Size& size = getBackground()->getContentSize();
    _animalNode->setPosition(size.width / 2, size.height / 2);
    // Back to full size first, so that the shrink is worked out anew and one made for a narrower
    // window does not linger.
    _animalNode->setScale(1);
    keepAnimalInWindow();
}

engine::Scene* AnimalFunGameLayer::nextScene() {
    return AnimalFunSelectionLayer::createScene(false);
}

void AnimalFunGameLayer::playIdleSoundSequence() {
    constexpr long count = long(std::size(kPrompts));
    // lrand48() is never negative, so the remainder is a valid index, 0 to 8 for the nine prompts.
    SoundManager::shared()->playPackEffect(kPrompts[lrand48() % count]);
}

}  // namespace Game
