// Interpretation of programs into the point list.
#include "Errors.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Checks how programs become the point list: coordinates, cutting flag, source line, machine
// functions, arcs and errors. Interpret loads and runs a program, Coordinates filters out the
// machine-function entries, and ExpectEntries compares the rest with a table. A test keeps one
// reader for several programs where carried-over state is its subject, while the tables use a new
// reader per row. Line numbers count from 0.
struct TEntry {
    double X, Y, Z;
    bool Cutting;
    std::int32_t Line;
};

void Interpret(TgCodeReader& R, std::string_view Program) {
    R.LoadFromBytes(Program);
    R.Recognize();
}

std::vector<TEntry> Coordinates(const TgCodeReader& R) {
    std::vector<TEntry> Out;
    // A plain move has M code -1, so the test is for a negative code. An entry made by a negative
    // M number such as M-128 passes it too.
    for (const auto& P : R.Points())
        if (P.MCode() < 0)
            Out.push_back({P.X(), P.Y(), P.Z(), P.Cutting(), P.Line()});
    return Out;
}

void ExpectEntries(const TgCodeReader& R, const std::vector<TEntry>& Expected) {
    const auto Got = Coordinates(R);
    // A size mismatch leaves this helper before the loop can index past the shorter list; the
    // calling test itself goes on.
    ASSERT_EQ(Got.size(), Expected.size());
    for (std::size_t I = 0; I < Got.size(); ++I) {
        EXPECT_NEAR(Got[I].X, Expected[I].X, 1e-9) << "entry " << I;
        EXPECT_NEAR(Got[I].Y, Expected[I].Y, 1e-9) << "entry " << I;
        EXPECT_NEAR(Got[I].Z, Expected[I].Z, 1e-9) << "entry " << I;
        EXPECT_EQ(Got[I].Cutting, Expected[I].Cutting) << "entry " << I;
        EXPECT_EQ(Got[I].Line, Expected[I].Line) << "entry " << I;
    }
}

TEST(Recognize, StraightMovesModesAndUnits) {
    // The first G word of a line decides it: "G90 G1 X10" makes no entry, "G1 G90 X10" moves. The
    // first word of each axis counts as well, so "X1 X2" gives 1. A number ends at the first
    // character that cannot continue it: "X1,5" gives 1, "Y1-2" gives 1 and "Z--1" gives 0. A
    // slash skips the line just when it comes first, so "N5 /G1 X6" is carried out.
    struct Case {
        const char* Program;
        std::vector<TEntry> Entries;
    } Cases[] = {
        {"", {}},
        {"G0 X10 Y5", {{10, 5, 0, false, 0}}},
        {"G0 X10 Y5\nG1 Z-1\nX20",
         {{10, 5, 0, false, 0}, {10, 5, -1, true, 1}, {20, 5, -1, true, 2}}},
        {"G0 X1 Y1\nG91\nG1 X1\nG1\nY-3 Z2",
         {{1, 1, 0, false, 0}, {2, 1, 0, true, 2}, {2, 1, 0, true, 3}, {2, -2, 2, true, 4}}},
        {"G20\nG1 X1\nG1 Y1\nG21\nG1 Z1",
         {{25.4, 0, 0, true, 1}, {25.4, 25.4, 0, true, 2}, {25.4, 25.4, 1, true, 4}}},
        {"G0\nG1 F300", {{0, 0, 0, false, 0}, {0, 0, 0, true, 1}}},
        {"G17 G0 X0 Y0", {}},
        {"G90 G1 X10", {}},
        {"G1 G90 X10", {{10, 0, 0, true, 0}}},
        {"g1 x1 (comment) y2 ; z9", {{1, 2, 0, true, 0}}},
        {"/G1 X5\nN5 /G1 X6", {{6, 0, 0, true, 1}}},
        {"G1 X1 X2 Y3", {{1, 3, 0, true, 0}}},
        {"G1 X1,5", {{1, 0, 0, true, 0}}},
        {"G1 X-.5 Y5. Z.", {{-0.5, 5, 0, true, 0}}},
        {"G1 X5 F100 I3 K2 R1", {{5, 0, 0, true, 0}}},
        {"G1 X1.2.3 Y1-2 Z--1", {{1.2, 1, 0, true, 0}}},
        {"I5 J5\nF300\nS100 T3", {}},
        {"G00 X1\nG01 X2", {{1, 0, 0, false, 0}, {2, 0, 0, true, 1}}},
        {"G91 G20\nG1 X1\nG1 X1", {{1, 0, 0, true, 1}, {2, 0, 0, true, 2}}}, // only G91 counts
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Program);
        TgCodeReader R;
        Interpret(R, C.Program);
        ExpectEntries(R, C.Entries);
    }
}

TEST(Recognize, ModalStateCarriesOverBetweenPrograms) {
    TgCodeReader R;
    Interpret(R, "X10 Y10");
    ExpectEntries(R, {{10, 10, 0, false, 0}}); // first program: feed
    Interpret(R, "G20 G91\nG1 X1");
    // X3 comes out as 3, not 76.2, which shows that G20 from the previous program is gone, while
    // the cutting flag shows that G1 is not.
    Interpret(R, "X3");
    // the motion code stays G1, units and coordinates are reset, the position starts at 0
    ExpectEntries(R, {{3, 0, 0, true, 0}});
    Interpret(R, "G0 X1");
    Interpret(R, "Y2");
    ExpectEntries(R, {{0, 2, 0, false, 0}});
}

TEST(Recognize, MachineFunctionEntries) {
    TgCodeReader R;
    Interpret(R, "M3 S12000\nM6 T2\nM5\nM3\nM6 T\nG1 X1 M8 S5 T9\nS7 T7\nM0\nM127");
    struct TM {
        int M, Speed, Tool, Line;
    };
    const std::vector<TM> Expected = {{3, 12000, 0, 0}, {6, 12000, 2, 1},  {5, 12000, 2, 2},
                                      {3, 12000, 2, 3}, {6, 12000, 2, 4},  {8, 12000, 2, 5},
                                      {0, 12000, 2, 7}, {127, 12000, 2, 8}};
    std::vector<TM> Got;
    for (const auto& P : R.Points())
        if (P.MCode() >= 0)
            Got.push_back({P.MCode(), P.Speed(), P.Tool(), P.Line()});
    ASSERT_EQ(Got.size(), Expected.size());
    for (std::size_t I = 0; I < Got.size(); ++I) {
        EXPECT_EQ(Got[I].M, Expected[I].M) << I;
        EXPECT_EQ(Got[I].Speed, Expected[I].Speed) << I;
        EXPECT_EQ(Got[I].Tool, Expected[I].Tool) << I;
        EXPECT_EQ(Got[I].Line, Expected[I].Line) << I;
    }
    // on a line with an M word and a move, the machine-function entry comes first
    ASSERT_EQ(R.Points().Count(), 9);
    // The list holds eight M entries and one move. Indices 5 and 6 both come from the line "G1 X1
    // M8 S5 T9".
    EXPECT_EQ(R.Points()[5].MCode(), 8);
    EXPECT_EQ(R.Points()[6].MCode(), -1);
    EXPECT_EQ(R.Points()[6].X(), 1);
    // speed and tool carry over to the next program
    Interpret(R, "M5");
    EXPECT_EQ(R.Points()[0].Speed(), 12000);
    EXPECT_EQ(R.Points()[0].Tool(), 2);
    // a negative M number makes an entry that counts as a coordinate entry at the origin
    Interpret(R, "G0 X5\nM-128");
    ASSERT_EQ(R.Points().Count(), 2);
    // -128 is the lowest M number accepted; M-129 is a range error in the failure table below.
    EXPECT_EQ(R.Points()[1].MCode(), -128);
    EXPECT_EQ(R.Points()[1].AsVector(), (TVector3f{0, 0, 0}));
    EXPECT_FALSE(R.Points()[1].Cutting());
}

TEST(Recognize, ArcsWalkTheCircleInTheDirectionOfTravel) {
    struct Case {
        // A half circle of radius 5 is 15.708 long and makes 16 segments of 11.25 degrees. The
        // first point is at X = 5 * sin(11.25°) = 0.9755 and Y = 5 - 5 * cos(11.25°) = 0.0961, and
        // G2 mirrors X. In the inch row the radius is 12.7 and the length 39.9; divided by 25.4
        // that is 1.57, so 2 segments.
        const char* Program;
        double SegmentSize;
        std::size_t Count;
        TEntry First, Last;
    } Cases[] = {
        {"G3 X0 Y10 I0 J5", 1, 16, {0.9755, 0.0961, 0, true, 0}, {0, 10, 0, true, 0}},
        {"G2 X0 Y10 I0 J5", 1, 16, {-0.9755, 0.0961, 0, true, 0}, {0, 10, 0, true, 0}},
        {"G2 X0 Y0 I5 J0", 1, 32, {0.0961, 0.9755, 0, true, 0}, {0, 0, 0, true, 0}},
        {"G3 X0 Y10 Z-2 I0 J5", 1, 16, {0.9755, 0.0961, -2, true, 0}, {0, 10, -2, true, 0}},
        // the target off the circle: the walk ends on the circle, in its direction
        {"G3 X0 Y20 I0 J5", 1, 16, {0.9755, 0.0961, 0, true, 0}, {0, 10, 0, true, 0}},
        // inch: centre offsets scale, the segment size scales too
        {"G20\nG3 X0 Y1 I0 J0.5", 1, 2, {12.7, 12.7, 0, true, 1}, {0, 25.4, 0, true, 1}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Program);
        TgCodeReader R;
        R.SetArcSegmentSize(C.SegmentSize);
        Interpret(R, C.Program);
        const auto E = Coordinates(R);
        ASSERT_EQ(E.size(), C.Count);
        // The first points in the table are rounded to four decimals, hence the wider tolerance
        // than for the last ones.
        EXPECT_NEAR(E.front().X, C.First.X, 1e-3);
        EXPECT_NEAR(E.front().Y, C.First.Y, 1e-3);
        EXPECT_NEAR(E.back().X, C.Last.X, 1e-9);
        EXPECT_NEAR(E.back().Y, C.Last.Y, 1e-9);
        for (const auto& P : E) {
            // Z does not ramp along the arc: the target's Z holds from the first segment, as the
            // row with Z-2 shows.
            EXPECT_EQ(P.Z, C.First.Z);
            EXPECT_TRUE(P.Cutting);
            EXPECT_EQ(P.Line, C.First.Line);
        }
    }
}

TEST(Recognize, ArcSegmentCountRules) {
    struct Case {
        const char* Program;
        // A full circle of radius 5 is 31.416 long, and 31.416 / 0.5 = 62.8 gives the 63 of the
        // unusable sizes. With I1 the length is 6.283, so 12.57 is rounded up to 13. R gives no
        // centre, so an R5 arc has zero radius and gets entries just under the smoothing rule.
        double SegmentSize;
        bool Smooth;
        std::size_t Count;
    } Cases[] = {
        {"G3 X10 Y0 R5", 0.5, false, 0},
        {"G3 X10 Y0 Z3 R5", 0.5, true, 3},
        // a quarter circle of radius 0.7 / (pi / 2): length 0.7
        {"G3 X0.445633840657307 Y0.445633840657307 J0.445633840657307", 0.5, true, 3},
        {"G3 X0.445633840657307 Y0.445633840657307 J0.445633840657307", 0.5, false, 2},
        // segment sizes that are no usable length behave as 0.5
        {"G2 X0 Y0 I5", 0, false, 63},
        {"G2 X0 Y0 I5", -1, false, 63},
        {"G2 X0 Y0 I5", NAN, false, 63},
        {"G2 X0 Y0 I5", INFINITY, false, 63},
        // a tiny size is capped at a million segments per arc
        {"G2 X0 Y0 I5", 1e-300, false, 1000000},
        {"G2 X0 Y0 I1e300", 0.5, false, 13}, // "e" ends the number: I1
        {"G2 X0 Y0 I"
         "9999999999999999999999999999999999999999",
         0.5, false, 1000000},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Program);
        TgCodeReader R;
        R.SetArcSegmentSize(C.SegmentSize);
        R.SetSmoothSmallArcs(C.Smooth);
        Interpret(R, C.Program);
        EXPECT_EQ(Coordinates(R).size(), C.Count);
    }
    TgCodeReader R;
    Interpret(R, "G3 X10 Y0 Z3 R5");
    EXPECT_EQ(R.Points().Count(), 0); // zero radius: the position does not move
    R.SetSmoothSmallArcs(true);
    Interpret(R, "G3 X10 Y0 Z3 R5");
    // The three smoothed points stay at the start in X and Y, since a circle of zero radius leads
    // nowhere; X10 is not reached and just Z takes the target's value.
    for (const auto& P : R.Points())
        EXPECT_EQ(std::tuple(P.X(), P.Y(), P.Z()), std::tuple(0.0, 0.0, 3.0));
}

TEST(Recognize, ArcOfInfiniteRadiusMakesNoEntry) {
    TgCodeReader R;
    // 400 nines overflow a double to infinity, unlike the 40 nines above, which stay finite and
    // hit the cap. The arc is dropped without moving the position, so G1 starts from the origin.
    Interpret(R, "G2 X0 Y0 I" + std::string(400, '9') + "\nG1 X1");
    ExpectEntries(R, {{1, 0, 0, true, 1}});
}

TEST(Recognize, FailuresKeepWhatWasMade) {
    struct Case {
        const char* Program;
        const char* Message;
        // This is 1 for the finished G0 line. The row "M3 G1.5 X2" has 2, because the M entry is
        // added before the G number is converted. In "(NAME) NAME" the comment is removed, and the
        // M of the second NAME is then read as an M word without a number.
        std::int32_t Entries;   // entries left in the list
        // A line is reported after it has been interpreted, so the failing line itself gets no
        // call.
        std::int32_t Callbacks; // lines reported before the failure
    } Cases[] = {
        {"G0 X1\nG01 X5 (cut\nG0 X9", "Не парные круглые скобки в строке 1", 1, 1},
        {"G0 X1\nG1.5 X2", "'1.5' is not a valid integer value", 1, 1},
        {"G0 X1\nGX2", "'' is not a valid integer value", 1, 1},
        {"G0 X1\nM999", "Range check error", 1, 1},
        {"G0 X1\nM-129", "Range check error", 1, 1},
        {"G0 X1\nG256 X2", "Range check error", 1, 1},
        {"G0 X1\nG-1 X2", "Range check error", 1, 1},
        {"G0 X1\nM6 T256", "Range check error", 1, 1},
        {"G0 X1\nM6 T-1", "Range check error", 1, 1},
        {"G0 X1\n(NAME) NAME", "'' is not a valid integer value", 1, 1},
        {"G0 X1\nM3 G1.5 X2", "'1.5' is not a valid integer value", 2, 1},
        {"G0 X1\nM99999999999", "'99999999999' is not a valid integer value", 1, 1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Program);
        TgCodeReader R;
        R.LoadFromBytes(C.Program);
        std::int32_t Calls = 0;
        try {
            R.Recognize([&](std::string_view, std::int32_t) { ++Calls; });
            ADD_FAILURE() << "no error";
        } catch (const EProgramError& E) {
            EXPECT_STREQ(E.what(), C.Message);
            EXPECT_EQ(E.Line(), 1); // the line it arose on
        }
        EXPECT_EQ(R.Points().Count(), C.Entries);
        EXPECT_EQ(Calls, C.Callbacks);
        EXPECT_EQ(R.Lines().Count(), R.LinesCount()); // the line list is intact
    }
}

TEST(Recognize, ErrorKinds) {
    // One reader goes through three failures in turn, so a failed run must not keep it from taking
    // the next program.
    TgCodeReader R;
    R.LoadFromBytes("G1 (x");
    EXPECT_THROW(R.Recognize(), EgCodeError);
    R.LoadFromBytes("G1.5");
    EXPECT_THROW(R.Recognize(), EConvertError);
    R.LoadFromBytes("M999");
    EXPECT_THROW(R.Recognize(), ERangeError);
}

TEST(Recognize, CallbackGetsEveryRawLine) {
    TgCodeReader R;
    R.LoadFromBytes("G0 X1 (a)\r\n\r\n; only\r\n/G1 X2\r\n");
    std::vector<std::pair<std::string, std::int32_t>> Calls;
    // Storing each line as a std::string copies it, so the record does not depend on how long the
    // view stays valid.
    R.Recognize([&](std::string_view S, std::int32_t N) { Calls.emplace_back(S, N); });
    const std::vector<std::pair<std::string, std::int32_t>> Expected = {
        {"G0 X1 (a)", 0}, {"", 1}, {"; only", 2}, {"/G1 X2", 3}};
    EXPECT_EQ(Calls, Expected);
    EXPECT_EQ(R.LinesCount(), 4);
    R.Clear(); // the text goes, the points stay
    EXPECT_EQ(R.Lines().Count(), 0);
    EXPECT_EQ(R.LinesCount(), 4);
    EXPECT_EQ(R.Points().Count(), 1);
}

} // namespace
