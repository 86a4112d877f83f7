// One finger on the real director's event dispatch: down, moves, up or cancelled,
// in window pixels. It keeps the touch it is using (the dispatch keeps none).
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Director.h"

namespace testing_support {

class Finger {
public:
    void down(engine::Vec2 at) {
        _touch = engine::Touch::create(0, at);
        send(engine::TouchPhase::Began);
    }
    void move(engine::Vec2 to) {
        _touch->moveTo(to);
        send(engine::TouchPhase::Moved);
    }
    void up() { send(engine::TouchPhase::Ended); }
    void cancel() { send(engine::TouchPhase::Cancelled); }
    void tap(engine::Vec2 at) {
        down(at);
        up();
    }

private:
    void send(engine::TouchPhase phase) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(phase, _touch);
    }
    engine::RefPtr<engine::Touch> _touch;
};

}  // namespace testing_support
