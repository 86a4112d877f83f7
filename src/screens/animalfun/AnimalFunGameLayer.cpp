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

namespace Game {

namespace {

constexpr PackEffectNames kPrompts[] = {
    PackEffectNames::FunDragMe,    PackEffectNames::FunDragMeDown, PackEffectNames::FunPullMeUp,
    PackEffectNames::FunSwipeDown, PackEffectNames::FunSwipeLeft,  PackEffectNames::FunSwipeRight,
    PackEffectNames::FunSwipeTop,  PackEffectNames::FunTapCenter,  PackEffectNames::FunTapMe};

AnimalNode* createNode(AnimalFunAnimals animal) {
    switch (animal) {
        case AnimalFunAnimals::Monkey:
            return MonkeyNode::create();
        case AnimalFunAnimals::Elephant:
            return ElephantNode::create();
        case AnimalFunAnimals::Kangaroo:
            return KangarooNode::create();
        case AnimalFunAnimals::Parrot:
            return ParrotNode::create();
        case AnimalFunAnimals::Rabbit:
            return RabbitNode::create();
        case AnimalFunAnimals::Lion:
            return LionNode::create();
        case AnimalFunAnimals::Giraffe:
            return GiraffeNode::create();
    }
    return nullptr;
}

TextureNames backgroundOf(AnimalFunAnimals animal) {
    switch (animal) {
        case AnimalFunAnimals::Monkey:
            return TextureNames::AnimalFunBgMonkey;
        case AnimalFunAnimals::Elephant:
            return TextureNames::AnimalFunBgElephant;
        case AnimalFunAnimals::Kangaroo:
            return TextureNames::AnimalFunBgKangaroo;
        case AnimalFunAnimals::Parrot:
            return TextureNames::AnimalFunBgParrot;
        case AnimalFunAnimals::Rabbit:
            return TextureNames::AnimalFunBgRabbit;
        case AnimalFunAnimals::Lion:
            return TextureNames::AnimalFunBgLion;
        case AnimalFunAnimals::Giraffe:
            return TextureNames::AnimalFunBgGiraffe;
    }
    return TextureNames::AnimalFunBgElephant;
}

}  // namespace

engine::Scene* AnimalFunGameLayer::createScene(AnimalFunAnimals animal) {
    auto* scene = engine::Scene::create();
    if (auto* layer = engine::create<AnimalFunGameLayer>(animal)) scene->addChild(layer);
    return scene;
}

bool AnimalFunGameLayer::init(AnimalFunAnimals animal) {
    _animal = animal;
    if (!initScreen()) return false;
    engine::Sprite* background = getBackground();

    _animalNode = createNode(animal);
    background->setTexture(TextureManager::shared()->getTextureFileName(backgroundOf(animal)));
    if (_animalNode) {
        const engine::Size& size = background->getContentSize();
        _animalNode->setPosition(size.width / 2, size.height / 2);
        background->addChild(_animalNode);
    }

    popIn();
    onFocusGained();
    return true;
}

engine::Scene* AnimalFunGameLayer::nextScene() {
    return AnimalFunSelectionLayer::createScene(false);
}

void AnimalFunGameLayer::playIdleSoundSequence() {
    constexpr long count = long(std::size(kPrompts));
    SoundManager::shared()->playPackEffect(kPrompts[lrand48() % count]);
}

}  // namespace Game
