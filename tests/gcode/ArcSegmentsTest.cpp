// Cutting arcs into segments.
#include "ArcSegments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

// Checks how an arc is cut into segments, from the count for a given length, through the size used
// when the setting is unusable, to the points themselves. The last test sets the stepwise TArcWalk
// against the direct ArcPoint formula on random arcs from a fixed seed.
TEST(ArcSegments, SegmentCount) {
    struct Case {
        // The count is Length / (Size * Unit) rounded up: 100 / 25.4 = 3.94 gives 4. With Smooth,
        // 0.7 at size 0.5 is raised from 2 to 3, while 1.0 already gets the plain quotient, 2.
        double Length, Size, Unit;
        bool Smooth;
        std::int32_t N;
    } Cases[] = {
        {15.707963, 1, 1, false, 16},
        {0.7, 0.5, 1, true, 3},
        {0.7, 0.5, 1, false, 2},
        {0, 0.5, 1, false, 0},
        {0, 0.5, 1, true, 3},
        {1.0, 0.5, 1, true, 2},
        {2.0, 1, 1, false, 2},
        {2.0000001, 1, 1, false, 3},
        {100, 1, 25.4, false, 4},
        // the short-arc rule compares with the setting itself, without the unit factor
        {0.9, 0.5, 25.4, true, 3},
        {1.1, 0.5, 25.4, true, 1},
        {1e300, 0.5, 1, false, MaxArcSegments},
        {1, 1e-300, 1, false, MaxArcSegments},
        {INFINITY, 0.5, 1, false, 0},
        {NAN, 0.5, 1, false, 0},
        {NAN, 0.5, 1, true, 0},
        {-1, 0.5, 1, false, 0},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ArcSegmentCount(C.Length, C.Size, C.Unit, C.Smooth), C.N)
            << C.Length << " " << C.Size << " " << C.Unit << " " << C.Smooth;
}

TEST(ArcSegments, EffectiveSize) {
    EXPECT_EQ(EffectiveArcSegmentSize(0.25), 0.25);
    for (double Bad : {0.0, -0.5, -HUGE_VAL, HUGE_VAL, std::nan("")})
        EXPECT_EQ(EffectiveArcSegmentSize(Bad), 0.5) << Bad;
}

// The walk gives the points of the angle formula, anchored exactly at its last point.
TEST(ArcSegments, WalkAgreesWithTheAngleFormula) {
    std::mt19937_64 Rng(3);
    std::uniform_real_distribution<double> U(-1, 1);
    for (int K = 0; K < 300; ++K) {
        const TFloatPoint Current{100 * U(Rng), 100 * U(Rng), 0};
        const TFloatPoint Target{100 * U(Rng), 100 * U(Rng), U(Rng)};
        // The centre is drawn independently of Target, so Target is usually off the circle. That
        // is why X and Y are compared with ArcPoint and just Z with Target.
        const double Cx = Current.X + 20 * U(Rng), Cy = Current.Y + 20 * U(Rng);
        const TArc Arc = MakeArc(Current, Target, Cx, Cy, K % 2 == 0);
        ASSERT_GT(Arc.Sweep, 0);
        ASSERT_LE(Arc.Sweep, 2 * std::numbers::pi);
        const std::int32_t N = 1 + static_cast<std::int32_t>(Rng() % 3000);
        TArcWalk Walk(Arc, N);
        for (std::int32_t S = 1; S <= N; ++S) {
            const TFloatPoint W = Walk.Next();
            const TFloatPoint E = ArcPoint(Arc, S, N);
            ASSERT_NEAR(W.X, E.X, 1e-12) << K << " " << S;
            ASSERT_NEAR(W.Y, E.Y, 1e-12) << K << " " << S;
            ASSERT_EQ(W.Z, Target.Z);
            // The last point must match exactly, so that rounding gathered along the walk does not
            // reach the arc's end.
            if (S == N) {
                EXPECT_EQ(W.X, E.X);
                EXPECT_EQ(W.Y, E.Y);
            }
        }
    }
}

} // namespace
