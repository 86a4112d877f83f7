// How a timeline moves from one key frame to the next: straight (linear), held
// until the next key (stepped), or along a cubic Bezier from (0, 0) to (1, 1) with
// the control points (cx1, cy1) and (cx2, cy2), x being time and y the value.
#pragma once

#include <array>

namespace engine {

class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier };

    static Curve linear() { return Curve(); }
    static Curve stepped();
    // The x of both control points is clamped to [0, 1] so that time moves forward
    // along the whole curve and each time has one value.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    Kind getKind() const { return _kind; }
    // The value fraction for the time fraction `percent` (0..1).
    float apply(float percent) const;

private:
    static constexpr int kSamples = 10;

    Kind _kind = Kind::Linear;
    float _cx1 = 0, _cy1 = 0, _cx2 = 1, _cy2 = 1;
    // x at the curve parameters 0, 1/10, ..., 1, to start the solve close by.
    std::array<float, kSamples + 1> _sampleX{};
};

}  // namespace engine
