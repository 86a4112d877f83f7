#include "screens/home/HomeScene.h"

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"

namespace Game {

engine::Scene* HomeScene::createScene(bool firstEntry) {
    auto* scene = engine::Scene::create();
    scene->addChild(HomeScene::create(firstEntry));
    return scene;
}

HomeScene* HomeScene::create(bool firstEntry) { return engine::create<HomeScene>(firstEntry); }

bool HomeScene::init(bool firstEntry) {
    if (!Layer::init()) return false;
    _firstEntry = firstEntry;
    // A sky-blue ground until the town map covers it.
    addChild(engine::LayerColor::create(engine::Color4B(120, 190, 235, 255)));
    return true;
}

}  // namespace Game
