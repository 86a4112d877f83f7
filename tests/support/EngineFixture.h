// A clean director for each test: no scene, no listeners, a 1600 x 800 window,
// and helpers to run frames of exactly 1/60 s (RecordingRenderer records what gets drawn).
// Every service of the engine and the game is new to the test: the registry is reset
// before the fixture's members are made and again after they are gone, so nodes a
// fixture keeps never outlive the director they were made with.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/RecordingRenderer.h"

namespace testing_support {

constexpr float kFrame = 1.0f / 60.0f;

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { engine::ServiceRegistry::reset(); }
    ~EngineFixture() override { engine::ServiceRegistry::reset(); }
    void SetUp() override {
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setRenderer(nullptr);
        director->setWinSize(engine::Size(1600, 800));
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::Clock::clearOverride();
    }
    // Makes `scene` the running scene (entered) right away.
    engine::Scene* runScene(engine::Scene* scene = nullptr) {
        if (!scene) scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
        return scene;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    }
    void seconds(float s) { frames(int(std::lround(s * 60))); }
};

}  // namespace testing_support
