#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

using DirectorTest = EngineFixture;

TEST_F(DirectorTest, AnEndGuardThatSaysNoKeepsTheRunGoingAndSaysSo) {
    Director* director = Director::getInstance();
    testing_support::LogCapture log;
    int asked = 0;
    director->setEndGuard([&] {
        ++asked;
        return false;
    });
    director->end();
    EXPECT_FALSE(director->isEnded());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(log.contains("Director: end refused by the host"));
    director->setEndGuard([] { return true; });
    director->end();
    EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, FrameTimesSplitTheUpdateFromTheWholeFrame) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    // A slow schedule shows in the update and the frame; nothing draws here.
    director->getScheduler()->schedule(
        [](float) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }, scene, 0,
        "slow");
    director->mainLoop(1.0f / 60);
    const Director::FrameTimes& times = director->getLastFrameTimes();
    EXPECT_GE(times.update, 0.019);
    EXPECT_EQ(times.draw, 0);
    EXPECT_GE(times.frame, times.update);
}

}  // namespace
