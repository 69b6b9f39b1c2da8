// The ruler: distances and angles between two nodes, its text, and the node a click snaps to.
#include "ClientProjection.h"
#include "GLLines.h"
#include "Ruler.h"
#include "SceneObject.h"

#include <gtest/gtest.h>

TEST(Ruler, DistancesAndAnglesOfPointPairs) {
    const struct {
        TVector3d From, To;
        double Distance, Angle;
    } Table[] = {
        {{0, 0, 0}, {3, 4, 0}, 5, 53.130102354},
        {{1, 1, 1}, {1, 1, -2}, 3, 0}, // straight down: no direction in XY
        {{0, 0, 0}, {-1, 0, 0}, 1, 180},
        {{0, 0, 0}, {0, -2, 0}, 2, -90},
        {{5, 5, 0}, {4, 4, 0}, std::sqrt(2.0), -135},
        {{0, 0, 0}, {1, 2, 2}, 3, 63.434948823},
        {{2, 3, 4}, {2, 3, 4}, 0, 0},
    };
    for (const auto& C : Table) {
        // Differences are To minus From, so the sign of each delta and the quadrant of the angle
        // depend on the order of the points.
        const TRulerReading R = MeasureBetween(C.From, C.To);
        EXPECT_DOUBLE_EQ(R.DX, C.To.X - C.From.X);
        EXPECT_DOUBLE_EQ(R.DY, C.To.Y - C.From.Y);
        EXPECT_DOUBLE_EQ(R.DZ, C.To.Z - C.From.Z);
        EXPECT_NEAR(R.Distance, C.Distance, 1e-12);
        // Degrees from +X, with Z left out: (1, 2, 2) has length 3, yet its angle is that of (1,
        // 2), 63.43. The tolerance allows for the table's rounded decimals.
        EXPECT_NEAR(R.AngleXY, C.Angle, 1e-8);
    }
    // The length is the root of 9 + 16 + 0.25, 5.0249, rounded to three decimals; the angle gets
    // two.
    EXPECT_EQ(RulerText(MeasureBetween({0, 0, 0}, {3, 4, -0.5}), ','),
              "dX: 3,000  dY: 4,000  dZ: -0,500  L: 5,025 мм  угол XY: 53,13°");
    EXPECT_EQ(RulerText(MeasureBetween({1, 0, 0}, {0, 0, 0}), '.'),
              "dX: -1.000  dY: 0.000  dZ: 0.000  L: 1.000 мм  угол XY: 180.00°");
}

TEST(Ruler, ClicksSnapToTheNearerEndOfTheHitSegment) {
    TPickView View; // 1 world unit a pixel, looking down Z
    View.WorldToClip = OrthoMatrix(0, 100, 0, 100, -1000, 1000);
    View.Width = View.Height = 100;
    TGLDummyCube Root;
    auto* Lines = Root.AddNewChild<TGLLines>();
    for (const TVector3f P : {TVector3f{10, 10, 0}, {50, 10, -1}, {50, 60, -2}})
        Lines->Nodes().Add(P, 0);
    const auto Hit = PickNearestLines(Root, View, PickRectAround(45, 89, 2));
    ASSERT_TRUE(Hit);
    // A segment is numbered by its end node: 1 joins nodes 0 and 1.
    EXPECT_EQ(Hit.Segment, 1);
    TVector3d World;
    // X 45 is 5 pixels from node 1 and 35 from node 0.
    EXPECT_EQ(SnapToNode(Hit, View, 45, 89, World), 1); // y 89 from the top is y 11
    EXPECT_EQ(World, TVector3d(50, 10, -1));
    // The same segment, now 5 pixels from its start.
    const auto Far = PickNearestLines(Root, View, PickRectAround(15, 90, 2));
    EXPECT_EQ(SnapToNode(Far, View, 15, 90, World), 0);
    EXPECT_EQ(World, TVector3d(10, 10, 0));
    // Client Y counts down from the top: 100 - 60 = 40.
    const TClientPoint P = ClientPointOf(View, {50, 60, -2});
    EXPECT_NEAR(P.X, 50, 1e-9);
    EXPECT_NEAR(P.Y, 40, 1e-9);
    EXPECT_TRUE(P.Visible);
}
