#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One coordinate of the cubic Bezier with end points 0 and 1 at parameter s.
float bezierAt(float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
}

float bezierSlope(float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * p1 + 6 * inv * s * (p2 - p1) + 3 * s * s * (1 - p2);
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
    for (int i = 0; i <= kSamples; ++i)
        curve._sampleX[size_t(i)] = bezierAt(curve._cx1, curve._cx2, float(i) / kSamples);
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
    // With both control x in [0, 1], x(s) never decreases: find the sample
    // interval holding `percent`, then solve x(s) = percent in it by Newton steps
    // that fall back to halving whenever they would leave the interval.
    int i = 0;
    while (i < kSamples - 1 && _sampleX[size_t(i) + 1] < percent) ++i;
    float low = float(i) / kSamples, high = float(i + 1) / kSamples;
    float x0 = _sampleX[size_t(i)], x1 = _sampleX[size_t(i) + 1];
    float s = x1 > x0 ? low + (percent - x0) / (x1 - x0) * (high - low) : low;
    for (int step = 0; step < 12; ++step) {
        float error = bezierAt(_cx1, _cx2, s) - percent;
        if (std::fabs(error) < 1e-6f) break;
        if (error < 0)
            low = s;
        else
            high = s;
        float slope = bezierSlope(_cx1, _cx2, s);
        float next = slope > 1e-6f ? s - error / slope : low - 1;
        s = next > low && next < high ? next : (low + high) / 2;
    }
    return bezierAt(_cy1, _cy2, s);
}

}  // namespace engine
