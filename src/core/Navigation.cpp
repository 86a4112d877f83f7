/*
 * Keeps two replaceable callbacks in function-local statics, built on first use, so registering
 * one does not depend on the initialisation order of globals in other translation units. Both are
 * tested before being called, because calling an empty std::function throws
 * std::bad_function_call.
 */
#include "core/Navigation.h"

#include <utility>

#include "engine/base/Log.h"

namespace Game::Navigation {

namespace {
HomeSceneFactory& homeSceneFactory() {
    static HomeSceneFactory factory;
    return factory;
}
std::function<void()>& homeScenePreparation() {
    static std::function<void()> prepare;
    return prepare;
}
}  // namespace

void setHomeSceneFactory(HomeSceneFactory factory) { homeSceneFactory() = std::move(factory); }

void setHomeScenePreparation(std::function<void()> prepare) {
    homeScenePreparation() = std::move(prepare);
}

void prepareHomeScene() {
    if (const auto& prepare = homeScenePreparation()) prepare();
}

engine::Scene* createHomeScene() {
    const HomeSceneFactory& factory = homeSceneFactory();
    if (!factory) {
        engine::log("Navigation: no home screen registered; staying on this screen");
        return nullptr;
    }
    return factory();
}

}  // namespace Game::Navigation
