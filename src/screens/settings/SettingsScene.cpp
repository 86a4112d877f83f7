#include "screens/settings/SettingsScene.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "screens/home/HomeScene.h"

namespace Game {

engine::Scene* SettingsScene::createScene() {
    auto* scene = engine::Scene::create();
    if (auto* layer = engine::create<SettingsScene>()) scene->addChild(layer);
    return scene;
}

bool SettingsScene::init() {
    if (!initStandIn(TextureNames::SettingsBg, "Settings", IconButtonType::Home,
                     engine::Vec2(0, 1)))
        return false;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::KEY_BACK) leave();
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void SettingsScene::goHome() {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionSlideInB::create(kTransition, HomeScene::createScene(false)));
}

}  // namespace Game
