/*
 * Shows the splash picture, scaled by the GUI scale and centred in the window, and uses the time
 * it is up to get the home screen ready. After the delay, an action on the layer sets up the model
 * and then replaces the running scene.
 */
#include "app/SplashScene.h"

#include "app/Model.h"
#include "core/TextureManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "screens/home/HomeScene.h"
#include "ui/ViewSettings.h"

namespace Game {

engine::Scene* SplashScene::createScene() {
    auto* scene = engine::Scene::create();
    scene->addChild(SplashScene::create());
    return scene;
}

SplashScene* SplashScene::create() { return engine::create<SplashScene>(); }

bool SplashScene::init() {
    if (!Layer::init()) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    float g = ViewSettings::getGuiScale();
    auto* splash = TextureManager::shared()->createSprite(TextureNames::SplashScreen);
    splash->setScale(g);
    splash->setPosition(win.width / 2, win.height / 2);
    addChild(splash);
    // The home screen's pictures are decoded while the splash shows.
    HomeScene::preparePictures();
    // Model::init() comes before createScene(true), so the model is set up by the time the home
    // scene is built; keep that order.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kDuration),
        engine::CallFunc::create([] {
            Model::init();
            engine::Director::getInstance()->replaceScene(HomeScene::createScene(true));
        }),
    }));
    return true;
}

}  // namespace Game
