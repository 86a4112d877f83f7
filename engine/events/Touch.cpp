/*
 * Tracks where a touch started, was and is; all three begin equal, so the first delta is zero.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) { return engine::create<Touch>(id, location); }

bool Touch::init(int id, const Vec2& location) {
    _id = id;
    _location = _previous = _start = location;
    return true;
}

void Touch::moveTo(const Vec2& location) {
    // Must come first, or the delta would always be zero.
    _previous = _location;
    _location = location;
}

}  // namespace engine
