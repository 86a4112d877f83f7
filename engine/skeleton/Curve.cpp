#include "engine/skeleton/Curve.h"

#include <algorithm>

namespace engine {

namespace {
// One coordinate of the cubic Bezier with end points 0 and 1 at parameter s.
float bezierAt(float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
}
}  // namespace

Curve Curve::stepped() {
    Curve curve;
    curve._kind = Kind::Stepped;
    return curve;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve._kind = Kind::Bezier;
    curve._cx1 = std::clamp(cx1, 0.0f, 1.0f);
    curve._cy1 = cy1;
    curve._cx2 = std::clamp(cx2, 0.0f, 1.0f);
    curve._cy2 = cy2;
    return curve;
}

float Curve::apply(float percent) const {
    switch (_kind) {
        case Kind::Linear:
            return percent;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    if (percent <= 0) return 0;
    if (percent >= 1) return 1;
    // With both control x in [0, 1], x(s) never decreases, so bisection finds the
    // parameter of `percent`; 20 halvings take it below a millionth.
    float low = 0, high = 1;
    for (int i = 0; i < 20; ++i) {
        float mid = (low + high) / 2;
        if (bezierAt(_cx1, _cx2, mid) < percent)
            low = mid;
        else
            high = mid;
    }
    return bezierAt(_cy1, _cy2, (low + high) / 2);
}

}  // namespace engine
