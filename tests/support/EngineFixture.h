// A clean director for each test: no scene, no listeners, a 1600 x 800 window,
// and helpers to run frames of exactly 1/60 s and to record what gets drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace testing_support {

constexpr float kFrame = 1.0f / 60.0f;

class EngineFixture : public ::testing::Test {
protected:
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
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
};

// Remembers every draw call: its texture and its first vertex colour.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
    };
    std::vector<Call> calls;
    int clipDepth = 0;

    engine::Size getTargetSize() const override { return {1600, 800}; }
    void beginFrame(engine::Color4B) override { calls.clear(); }
    void endFrame() override {}
    void drawTriangles(engine::Texture2D* texture, const engine::Vertex* v, int count, const int*, int) override {
        calls.push_back({texture, std::vector<engine::Vertex>(v, v + count)});
    }
    void pushClipRect(const engine::Rect&) override { ++clipDepth; }
    void popClipRect() override { --clipDepth; }
};

}  // namespace testing_support
