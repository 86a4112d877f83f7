// One finger (or the mouse) on the screen, in window pixels, origin bottom-left.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location);
    bool init(int id, const Vec2& location);

private:
    Touch() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    int _id = 0;
    Vec2 _location, _previous, _start;
};

}  // namespace engine
