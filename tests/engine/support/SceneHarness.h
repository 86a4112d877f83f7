// Runs a scene on the real director for one test: frames of exactly 1/60 s,
// touches through the real event dispatch, and offscreen screenshots.
#pragma once

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace enginetest {

class SceneHarness {
public:
    explicit SceneHarness(engine::Size window = {800, 600}) {
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setWinSize(window);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        frames(1);
    }
    ~SceneHarness() {
        if (_touch) _touch->release();
        engine::Director::getInstance()->reset();
    }
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }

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
    // A drag in `steps` moves, one frame apart.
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
