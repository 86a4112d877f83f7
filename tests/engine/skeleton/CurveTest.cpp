/*
 * Compares bezier curves with a slow reference solver at 201 points for each set of control
 * values, and checks one value each for the linear and the stepped curve.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/Curve.h"

using engine::Curve;

namespace {

// y at the parameter where x(s) = percent, solved in double by plain bisection.
double reference(double cx1, double cy1, double cx2, double cy2, double percent) {
    // The curve's ends are fixed at 0 and 1, so the (1 - s)^3 term drops out and s^3 has the
    // factor 1.
    auto at = [](double p1, double p2, double s) {
        return 3 * (1 - s) * (1 - s) * s * p1 + 3 * (1 - s) * s * s * p2 + s * s * s;
    };
    double low = 0, high = 1;
    // Halving works because x rises with s while both control x values lie in 0 to 1, as they do
    // below.
    for (int i = 0; i < 60; ++i) {
        double mid = (low + high) / 2;
        (at(cx1, cx2, mid) < percent ? low : high) = mid;
    }
    return at(cy1, cy2, (low + high) / 2);
}

TEST(CurveTest, BezierValuesMatchAnExactSolveEverywhere) {
    const float controls[][4] = {
        {0.25f, 0.1f, 0.25f, 1}, {0, 1, 0, 1}, {1, 0, 1, 1},
        {0.42f, 0, 0.58f, 1},    {0, 0, 1, 1}, {1, -0.5f, 0, 1.5f},
        {0.5f, 2, 0.5f, -1},     {0, 0, 0, 0},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1] << ", " << c[2] << ", " << c[3]);
        Curve curve = Curve::bezier(c[0], c[1], c[2], c[3]);
        for (int i = 0; i <= 200; ++i) {
            float p = float(i) / 200;
            EXPECT_NEAR(curve.apply(p), reference(c[0], c[1], c[2], c[3], p), 1e-4) << "at " << p;
        }
    }
    EXPECT_FLOAT_EQ(Curve::linear().apply(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Curve::stepped().apply(0.99f), 0);
}

}  // namespace
