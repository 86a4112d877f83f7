#include "core/Navigation.h"

#include <utility>

#include "engine/base/Log.h"

namespace Game::Navigation {

namespace {
HomeSceneFactory& homeSceneFactory() {
    static HomeSceneFactory factory;
    return factory;
}
}  // namespace

void setHomeSceneFactory(HomeSceneFactory factory) { homeSceneFactory() = std::move(factory); }

engine::Scene* createHomeScene() {
    const HomeSceneFactory& factory = homeSceneFactory();
    if (!factory) {
        engine::log("Navigation: no home screen registered; staying on this screen");
        return nullptr;
    }
    return factory();
}

}  // namespace Game::Navigation
