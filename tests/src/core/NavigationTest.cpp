/*
 * Checks that home scenes come from a factory registered with the navigation, and that without one
 * the call logs a message and returns null. The factory is shared static state, so it is cleared
 * after each test.
 */
#include <gtest/gtest.h>

#include "core/Navigation.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using testing_support::EngineFixture;
using testing_support::LogCapture;

namespace {

class NavigationTest : public EngineFixture {
protected:
    // The test's factory captures a local by reference; clearing it here keeps a later call from
    // reaching a dead variable.
    void TearDown() override {
        Game::Navigation::setHomeSceneFactory(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(NavigationTest, HomeComesFromTheRegisteredFactoryAndNothingWithoutOne) {
    LogCapture log;
    Game::Navigation::setHomeSceneFactory(nullptr);
    EXPECT_EQ(Game::Navigation::createHomeScene(), nullptr);
    EXPECT_TRUE(log.contains("no home screen registered"));

    int built = 0;
    Game::Navigation::setHomeSceneFactory([&built] {
        ++built;
        return engine::Scene::create();
    });
    engine::Scene* first = Game::Navigation::createHomeScene();
    engine::Scene* second = Game::Navigation::createHomeScene();
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second) << "each call builds a new home scene";
    EXPECT_EQ(built, 2);
}

}  // namespace
