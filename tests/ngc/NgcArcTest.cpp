// Arcs of the extended dialect: planes, centres and radii, helices, turns and the end point.
#include "NgcTestSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// One arc with the geometry its segment ends must keep. The checks compare points with the circle
// instead of with a stored list, so a case needs only its centre, radius, end and one extreme.
struct TArcCase {
    const char* Name;
    const char* Program; // the arc is the last line
    double Segment;      // ArcSegmentSize
    TNgcExpected End;
    // The component along Axis is the level of the arc's plane, which these flat arcs must hold.
    double Centre[3]; // every segment end lies this far from the centre's axis ...
    int Axis;         // ... which runs along X (0), Y (1) or Z (2)
    double Radius;
    // The arc length divided by Segment and rounded up: a half circle of radius 10 is 31.42 long,
    // which at 0.5 gives 62.8 and so 63 segments. The short way by R10 is 60 degrees, 10.47 long,
    // and gives 11 at a size of 1.
    std::int32_t Segments;
    // The extreme the arc must reach on its way: axis and value (the side it bulges to).
    int ExtremeAxis;
    // The sign also picks the side: a negative value is compared with the smallest coordinate
    // reached, any other with the largest.
    double Extreme;
};

double Along(const TNgcEntry& E, int A) {
    return A == 0 ? E.X : A == 1 ? E.Y : E.Z;
}

TEST(NgcArc, ArcsRunInTheirPlaneAroundTheirCentre) {
    const double Short = 10 - std::sqrt(75.0); // the bulge of a chord of 10 on a radius of 10
    const TArcCase Cases[] = {
        {"G17 centre, counter-clockwise over +Y",
         "G0 X10 Y0\nG3 X-10 Y0 I-10 J0\n",
         0.5,
         {-10, 0, 0, true},
         {0, 0, 0},
         2,
         10,
         63,
         1,
         10},
        {"G17 clockwise by R: a half circle over +Y",
         "G0 X0 Y0\nG2 X10 Y0 R5\n",
         0.5,
         {10, 0, 0, true},
         {5, 0, 0},
         2,
         5,
         32,
         1,
         5},
        {"R > 0: the short way",
         "G2 X10 Y0 R10\n",
         1,
         {10, 0, 0, true},
         {5, -std::sqrt(75.0), 0},
         2,
         10,
         11,
         1,
         Short},
        {"R < 0: the long way",
         "G2 X10 Y0 R-10\n",
         1,
         {10, 0, 0, true},
         {5, std::sqrt(75.0), 0},
         2,
         10,
         53,
         1,
         10 + std::sqrt(75.0)},
        {"G18: Z first, X second, clockwise seen from +Y",
         "G18 G2 X10 Z0 R5\n",
         0.5,
         {10, 0, 0, true},
         {5, 0, 0},
         1,
         5,
         32,
         2,
         -5},
        {"G19: Y first, Z second",
         "G19 G3 Y10 Z0 J5 K0\n",
         0.5,
         {0, 10, 0, true},
         {0, 5, 0},
         0,
         5,
         32,
         2,
         -5},
        {"G90.1: an absolute centre, shifted by the work offset",
         "G10 L2 P1 X100\nG0 X10 Y0\nG90.1 G3 X-10 Y0 I0 J0\n",
         0.5,
         {90, 0, 0, true},
         {100, 0, 0},
         2,
         10,
         63,
         1,
         10},
        {"a full circle",
         "G0 X10\nG2 X10 Y0 I-10\n",
         1,
         {10, 0, 0, true},
         {0, 0, 0},
         2,
         10,
         63,
         1,
         -10},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TgCodeReader R;
        RunExtended(R, C.Program, C.Segment);
        const auto E = CoordinateEntries(R);
        // The arc is the last line of its program, so the last entry carries its line number, and
        // filtering by it drops the G0 moves before the arc.
        const std::int32_t ArcLine = E.back().Line;
        std::vector<TNgcEntry> Arc;
        std::copy_if(E.begin(), E.end(), std::back_inserter(Arc),
                     [&](const TNgcEntry& P) { return P.Line == ArcLine; });
        // Must stop the test on a mismatch, because front() and back() below need at least one
        // entry.
        ASSERT_EQ(static_cast<std::int32_t>(Arc.size()), C.Segments);
        EXPECT_NEAR(Arc.back().X, C.End.X, 1e-9);
        EXPECT_NEAR(Arc.back().Y, C.End.Y, 1e-9);
        EXPECT_NEAR(Arc.back().Z, C.End.Z, 1e-9);
        double Extreme = Along(Arc.front(), C.ExtremeAxis);
        for (const auto& P : Arc) {
            // The two axes across the arc's own: Axis 2 gives 0 and 1, that is X and Y, and Axis 1
            // gives 2 and 0.
            const int A = (C.Axis + 1) % 3, B = (C.Axis + 2) % 3;
            EXPECT_NEAR(std::hypot(Along(P, A) - C.Centre[A], Along(P, B) - C.Centre[B]), C.Radius,
                        1e-9);
            EXPECT_NEAR(Along(P, C.Axis), C.Centre[C.Axis], 1e-9);
            EXPECT_TRUE(P.Cutting);
            Extreme = C.Extreme < 0 ? std::min(Extreme, Along(P, C.ExtremeAxis))
                                    : std::max(Extreme, Along(P, C.ExtremeAxis));
        }
        // The peak may fall between two segment ends, hence the 1 % margin. With 63 segments over
        // a half circle the nearest end is half a step, 1.43 degrees, from the top and 0.003 below
        // it; 0.1 is allowed.
        EXPECT_NEAR(Extreme, C.Extreme, C.Radius * 0.01);
    }
}

TEST(NgcArc, AHelixClimbsEvenlyOverItsTurns) {
    TgCodeReader R;
    RunExtended(R, "G0 X10 Y0 Z0\nG3 X10 Y0 Z-3 I-10 J0 P2\n");
    auto E = CoordinateEntries(R);
    E.erase(E.begin());
    // Unrolled, the helix is the slope of a right triangle: two turns of radius 10 make 125.66
    // along, with 3 down. The length of 125.70 at 0.5 gives 252 segments.
    const double Length = std::hypot(2 * Pi * 10 * 2, 3.0);
    ASSERT_EQ(static_cast<double>(E.size()), std::ceil(Length / 0.5));
    const auto N = static_cast<double>(E.size());
    for (std::size_t I = 0; I < E.size(); ++I) {
        EXPECT_NEAR(E[I].Z, -3 * (static_cast<double>(I) + 1) / N, 1e-9);
        EXPECT_NEAR(std::hypot(E[I].X, E[I].Y), 10, 1e-9);
    }
    // Half-way it has made one turn, counter-clockwise: a quarter in, it is at +Y.
    EXPECT_NEAR(E[E.size() / 2 - 1].X, 10, 1e-6);
    // Entry 31 ends segment 32 of 252, which is 0.254 of a turn or about 91 degrees, so Y is close
    // to 10. A clockwise helix would be near -10 here.
    EXPECT_GT(E[E.size() / 8].Y, 9.9);
}

TEST(NgcArc, AnEndSlightlyOffTheCircleIsReachedAndOneFartherOffIsAnError) {
    TgCodeReader R;
    RunExtended(R, "G0 X10 Y0\nG3 X-10.003 Y0 I-10 J0\n");
    // Compared exactly: the path must end on the programmed point, not on the nearest point of the
    // circle.
    EXPECT_EQ(CoordinateEntries(R).back().X, -10.003);
    RunExtended(R, "G0 X1000 Y0\nG3 X-1000.4 Y0 I-1000 J0\n"); // within 0.1 % of the radius
    EXPECT_EQ(CoordinateEntries(R).back().X, -1000.4);
    EXPECT_EQ(ErrorOf("G0 X10 Y0\nG3 X-10.02 Y0 I-10 J0\n"),
              "2: конец дуги не на окружности: радиусы начала и конца 10.000 и 10.020");
    // The end is 0.6 off, which is still less than 0.1 % of the radius, yet it is refused while
    // 0.4 passes. The allowance grows with the radius only up to a limit between the two.
    EXPECT_EQ(ErrorOf("G0 X1000\nG3 X-1000.6 I-1000\n"),
              "2: конец дуги не на окружности: радиусы начала и конца 1000.000 и "
              "1000.600");
    EXPECT_EQ(ErrorOf("G2 X10 R4\n"),
              "1: радиус R 4.000 меньше половины расстояния до конца дуги 5.000");
    EXPECT_EQ(ErrorOf("G2 X0 Y0 R4\n"), "1: дуга по радиусу R кончается в своём начале");
    EXPECT_EQ(ErrorOf("G2 X10\n"), "1: у дуги нет ни центра (I, J), ни радиуса R");
}

// Arcs are cut by length in millimetres, whatever the program's units.
TEST(NgcArc, TheSegmentSizeIsInMillimetresUnderG20) {
    TgCodeReader R;
    RunExtended(R, "G20\nG0 X1 Y0\nG3 X-1 Y0 I-1 J0\n");
    // The 1 is the entry of the G0. The half circle of one inch is 79.8 mm long, which gives 160
    // segments; cut in inches it would give only 7.
    EXPECT_EQ(CoordinateEntries(R).size(),
              1 + static_cast<std::size_t>(std::ceil(Pi * 25.4 / 0.5)));
    EXPECT_NEAR(CoordinateEntries(R).back().X, -25.4, 1e-9);
}

} // namespace
