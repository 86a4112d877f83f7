// A running scene on the real director for tests of nodes and widgets: touches go
// through the real event dispatch, and the scene can be saved as a picture.
#pragma once

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/SdlRenderer.h"
#include "support/EngineFixture.h"

namespace enginetest {

class SceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }
    void TearDown() override {
        if (_touch) _touch->release();
        _touch = nullptr;
        EngineFixture::TearDown();
    }

    // One finger: down, moves, up (or cancelled), in window pixels.
    void touchDown(float x, float y) {
        if (_touch) _touch->release();
        _touch = engine::Touch::create(0, {x, y});
        _touch->retain();
        dispatch(engine::TouchPhase::Began);
    }
    void touchMove(float x, float y) {
        _touch->moveTo({x, y});
        dispatch(engine::TouchPhase::Moved);
    }
    void touchUp() { dispatch(engine::TouchPhase::Ended); }
    void touchCancel() { dispatch(engine::TouchPhase::Cancelled); }
    void tap(float x, float y) {
        touchDown(x, y);
        touchUp();
    }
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
    void dispatch(engine::TouchPhase phase) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(phase, _touch);
    }
    engine::Touch* _touch = nullptr;
};

}  // namespace enginetest
