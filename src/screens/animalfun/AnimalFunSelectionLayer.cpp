#include "screens/animalfun/AnimalFunSelectionLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "screens/home/HomeScene.h"
#include "ui/Spinwheel.h"

namespace Game {

engine::Scene* AnimalFunSelectionLayer::createScene(bool fromHouse) {
    auto* scene = engine::Scene::create();
    if (auto* layer = engine::create<AnimalFunSelectionLayer>(fromHouse)) scene->addChild(layer);
    return scene;
}

bool AnimalFunSelectionLayer::init(bool) {
    return initStandIn(TextureNames::AnimalFunBgElephant, "Animal Fun", IconButtonType::Close,
                       engine::Vec2(1, 1));
}

void AnimalFunSelectionLayer::goHome() {
    addChild(Spinwheel::create());
    runActionWithDelay(
        engine::CallFunc::create([] {
            engine::Director::getInstance()->replaceScene(
                engine::TransitionFade::create(kFade, HomeScene::createScene(false)));
        }),
        kHandOver);
}

}  // namespace Game
