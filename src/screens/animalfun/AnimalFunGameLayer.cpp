#include "screens/animalfun/AnimalFunGameLayer.h"

#include <algorithm>
#include <cstdlib>

#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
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

template <typename Node>
AnimalNode* make() {
    return Node::create();
}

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
    if (auto* layer = engine::create<AnimalFunGameLayer>(animal)) scene->addChild(layer);
    return scene;
}

bool AnimalFunGameLayer::init(AnimalFunAnimals animal) {
    int index = int(animal);
    if (index < 0 || index >= kAnimalFunAnimalCount) return false;
    _animal = animal;
    if (!initScreen()) return false;
    engine::Sprite* background = getBackground();

    const PlayScreen& screen = kPlayScreens[index];
    _animalNode = screen.createNode();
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
    engine::SkeletonNode* skeleton = _animalNode->getSkeleton();
    if (!skeleton || !skeleton->isLoaded()) return;
    // The resting pose, in window pixels, against the visible window: where it
    // reaches past an edge, the animal shrinks about its centre until it does not.
    engine::Rect pose = skeleton->getBoundingBox();
    engine::Vec2 low = _animalNode->convertToWorldSpace(pose.origin);
    engine::Vec2 high =
        _animalNode->convertToWorldSpace(engine::Vec2(pose.getMaxX(), pose.getMaxY()));
    engine::Vec2 centre = _animalNode->getParent()->convertToWorldSpace(_animalNode->getPosition());
    engine::Rect visible = ScreenLayout::visibleRect();
    float fit = 1;
    auto limit = [&fit](float reach, float room) {
        if (reach > room && reach > 0) fit = std::min(fit, std::max(0.0f, room) / reach);
    };
    limit(high.x - centre.x, visible.getMaxX() - centre.x);
    limit(centre.x - low.x, centre.x - visible.getMinX());
    limit(high.y - centre.y, visible.getMaxY() - centre.y);
    limit(centre.y - low.y, centre.y - visible.getMinY());
    if (fit < 1) _animalNode->setScale(_animalNode->getScale() * fit);
}

engine::Scene* AnimalFunGameLayer::nextScene() {
    return AnimalFunSelectionLayer::createScene(false);
}

void AnimalFunGameLayer::playIdleSoundSequence() {
    constexpr long count = long(std::size(kPrompts));
    SoundManager::shared()->playPackEffect(kPrompts[lrand48() % count]);
}

}  // namespace Game
