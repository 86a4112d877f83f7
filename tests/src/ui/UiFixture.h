// The game's services on a clean director with a running scene, and one finger
// whose touches go through the real event dispatch.
#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "support/ServicesFixture.h"

namespace uitest {

class UiTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        scene = runScene();
    }
    void TearDown() override {
        if (_touch) _touch->release();
        _touch = nullptr;
        ServicesFixture::TearDown();
    }

    void touchDown(engine::Vec2 at) {
        if (_touch) _touch->release();
        _touch = engine::Touch::create(0, at);
        _touch->retain();
        dispatch(engine::TouchPhase::Began);
    }
    void touchMove(engine::Vec2 to) {
        _touch->moveTo(to);
        dispatch(engine::TouchPhase::Moved);
    }
    void touchUp() { dispatch(engine::TouchPhase::Ended); }
    void touchCancel() { dispatch(engine::TouchPhase::Cancelled); }
    void tap(engine::Vec2 at) {
        touchDown(at);
        touchUp();
    }
    // The window point of a node's centre.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }

    engine::Scene* scene = nullptr;

private:
    void dispatch(engine::TouchPhase phase) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(phase, _touch);
    }
    engine::Touch* _touch = nullptr;
};

}  // namespace uitest
