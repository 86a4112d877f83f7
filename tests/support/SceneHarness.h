// A running scene on the real director for tests of nodes and widgets: touches go
// through the real event dispatch, and the scene can be saved as a picture.
#pragma once

#include <string>

#include "engine/render/SdlRenderer.h"
#include "support/EngineFixture.h"
#include "support/Finger.h"

namespace enginetest {

class SceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }

    // One finger: down, moves, up (or cancelled), in window pixels.
    void touchDown(float x, float y) { _finger.down({x, y}); }
    void touchMove(float x, float y) { _finger.move({x, y}); }
    void touchUp() { _finger.up(); }
    void touchCancel() { _finger.cancel(); }
    void tap(float x, float y) { _finger.tap({x, y}); }
    // A drag in `steps` moves, one frame apart; the finger stays down unless `lift`.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps, bool lift = true) {
        touchDown(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            engine::Vec2 p = from + (to - from) * (float(i) / steps);
            touchMove(p.x, p.y);
        }
        if (lift) touchUp();
    }

    bool screenshot(const std::string& path) {
        engine::Size size = engine::Director::getInstance()->getWinSize();
        auto renderer = engine::SdlRenderer::createOffscreen(int(size.width), int(size.height));
        if (!renderer) return false;
        engine::Director::getInstance()->drawScene(*renderer);
        return renderer->savePng(path);
    }

    engine::Scene* scene = nullptr;

private:
    testing_support::Finger _finger;
};

}  // namespace enginetest
