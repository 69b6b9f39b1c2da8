// The machining-time estimate worked out while a program is interpreted.
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr TMotionSettings NoRamps{6000, 0, 0.01};    // rapids at 100 mm/s, no acceleration
constexpr TMotionSettings Ramps{6000, 500, 0.01};    // the same with 500 mm/s²
constexpr TMotionSettings Defaults{5000, 500, 0.01}; // the options' defaults

const TRunTime& Interpret(TgCodeReader& R, std::string_view Program, TMotionSettings Settings) {
    R.SetMotionSettings(Settings);
    R.LoadFromBytes(Program);
    R.Recognize();
    return R.RunTime();
}

// A program of Count equal straight moves along X of Step mm each, at F (mm/min).
std::string Straight(int Count, double Step, int F) {
    std::string P = "G1 F" + std::to_string(F) + "\n";
    char Line[64];
    for (int I = 1; I <= Count; ++I) {
        std::snprintf(Line, sizeof Line, "X%.6f\n", I * Step);
        P += Line;
    }
    return P;
}

// A staircase of Count legs of Step mm at F, turning left and right by a right angle.
std::string Staircase(int Count, double Step, int F) {
    std::string P = "G1 F" + std::to_string(F) + "\n";
    char Line[64];
    for (int I = 1; I <= Count; ++I) {
        std::snprintf(Line, sizeof Line, "%c%.6f\n", I % 2 ? 'X' : 'Y', (I + 1) / 2 * Step);
        P += Line;
    }
    return P;
}

TEST(RunTime, HandComputedPrograms) {
    // A move that reaches its speed v takes L / v + v / a: it speeds up and slows down over
    // v² / 2a each, at half the speed. A right angle with a junction deviation d keeps
    // vj² = a d sin45 / (1 - sin45) = 12.0711 (vj = 3.47434); each of its legs then takes
    // L / v + ((v - 0)² + (v - vj)²) / 2av.
    const double Vj = std::sqrt(500 * 0.01 * (std::sqrt(2.0) + 1));
    struct Case {
        const char* Name;
        std::string Program;
        TMotionSettings Settings;
        double Seconds;
        double Tolerance = 1e-9;
    } Cases[] = {
        {"long move without ramps", "G1 X100 F600", NoRamps, 10},
        {"long move with ramps", "G1 X100 F600", Ramps, 10 + 10.0 / 500},
        {"two collinear moves: no slow-down between", "G1 X40 F600\nX100", Ramps, 10.02},
        {"right-angle corner at the junction speed", "G1 X100 F600\nY100", Ramps,
         20.028516836651967},
        {"right angle with no deviation allowed: a full stop", "G1 X100 F600\nY100",
         TMotionSettings{6000, 500, 0}, 2 * 10.02},
        {"zig-zag of 1 mm moves at F6000: peaks at sqrt(aL), never the feed",
         "G1 X1 F6000\nX0\nX1\nX0", Ramps, 4 * 2 * std::sqrt(500.0) / 500},
        {"the same zig-zag without ramps", "G1 X1 F6000\nX0\nX1\nX0", NoRamps, 4 * 0.01},
        {"G20: inches and inches per minute", "G20\nG1 X10 F100", NoRamps, 6},
        {"G20 and the feed on one line", "G20 F100\nG1 X10", NoRamps, 6},
        {"a feed read before G20 stays in mm", "F2540\nG20\nG1 X10", NoRamps, 6},
        {"rapids at the rapid speed", "G0 X100", NoRamps, 1},
        {"rapids with ramps", "G0 X100", Ramps, 1 + 100.0 / 500},
        {"rapids ignore the feed", "G1 F60\nG0 X100", NoRamps, 1},
        {"the defaults", "G0 X100", Defaults, 100 / (5000 / 60.0) + (5000 / 60.0) / 500},
        {"an F on a line without motion counts", "F600\nG1 X100", NoRamps, 10},
        {"the feed stays in force", "G1 X50 F600\nG1 X100\nG0 X0", NoRamps, 10 + 1},
        {"moves of zero length take no time", "G1 X100 F600\nG1\nG1 X100\nG0", Ramps, 10.02},
        {"no F at all: only the rapids are timed", "G1 X10\nG0 X0", NoRamps, 0.1},
        {"an untimed move stops the tool", "G0 X100\nG1 X200\nG0 X300", Ramps, 2 * 1.2},
        {"an empty program", "", Ramps, 0},
        // The braking distance (10 mm) spans 1000 and 5000 moves: the planning window grows to
        // hold it, so that its end never slows the tool.
        {"many short collinear moves", Straight(10000, 0.01, 6000), Ramps, 1 + 100.0 / 500},
        {"very many tiny collinear moves", Straight(50000, 0.002, 6000), Ramps, 1 + 100.0 / 500},
        // 599 corners span several planning windows; the legs between them reach the feed. The
        // junction speed is worked out in single precision: 1e-7 of it at each corner.
        {"a staircase of right angles", Staircase(600, 10, 600), Ramps,
         600 + (2 * 10 * 10 + 2 * 599 * (10 - Vj) * (10 - Vj)) / (2 * 500 * 10), 1e-6},
    };
    for (const Case& C : Cases) {
        TgCodeReader R;
        EXPECT_NEAR(Interpret(R, C.Program, C.Settings).Seconds, C.Seconds, C.Tolerance) << C.Name;
    }
}

TEST(RunTime, CuttingMovesBeforeAnyFeedAreCountedNotTimed) {
    TgCodeReader R;
    const TRunTime& T = Interpret(R,
                                  "G0 X10\n"       // 0: 0.1 s
                                  "G1 X20\n"       // 1: untimed, 10 mm
                                  "G3 X30 I5 J0\n" // 2: untimed half circle
                                  "G1 X40 F0\n"    // 3: F0 is no feed either
                                  "G1 X50 F600\n"  // 4: 1 s
                                  "G1 X60\n",      // 5: 1 s
                                  NoRamps);
    const double HalfCircle = 32 * 2 * 5 * std::sin(std::numbers::pi / 64); // 32 chords, r = 5
    EXPECT_NEAR(T.Seconds, 2.1, 1e-9);
    EXPECT_EQ(T.FirstUntimedLine, 1);
    EXPECT_EQ(T.UntimedMoves, 1 + 32 + 1); // segments of the drawn path
    EXPECT_NEAR(T.UntimedLength, 10 + HalfCircle + 10, 1e-9);
    EXPECT_FALSE(T.UntimedUpTo(0));
    EXPECT_TRUE(T.UntimedUpTo(5));

    // A new program starts without a feed rate and without untimed moves.
    const TRunTime& Next = Interpret(R, "G1 X10 F600", NoRamps);
    EXPECT_FALSE(Next.HasUntimed());
    EXPECT_NEAR(Next.Seconds, 1, 1e-9);
}

TEST(RunTime, EveryLineHasTheTimeToItsEnd) {
    TgCodeReader R;
    const TRunTime& T = Interpret(R,
                                  "(start)\n"
                                  "G0 X100\n"
                                  "M3 S1000\n"
                                  "G1 X200 F600\n"
                                  "X300 (two lines later)\n"
                                  "\n",
                                  NoRamps);
    const std::vector<double> Expected = {0, 1, 1, 11, 21, 21};
    ASSERT_EQ(T.LineSeconds.Size(), Expected.size());
    for (std::size_t I = 0; I < Expected.size(); ++I)
        EXPECT_NEAR(*T.SecondsToLine(static_cast<std::int32_t>(I)), Expected[I], 1e-5) << I;
    EXPECT_FALSE(T.SecondsToLine(-1));
    EXPECT_FALSE(T.SecondsToLine(6));

    // With ramps the table still ends at the total and never goes back.
    const TRunTime& Planned = Interpret(R, Straight(5000, 0.05, 3000) + "G0 X0 Y50\n", Ramps);
    float Before = 0;
    for (float S : Planned.LineSeconds) {
        EXPECT_GE(S, Before);
        Before = S;
    }
    EXPECT_FLOAT_EQ(Before, static_cast<float>(Planned.Seconds));
}

TEST(RunTime, AFailedProgramLeavesNoTable) {
    TgCodeReader R;
    R.LoadFromBytes("G1 X10 F600\nG1 X20 (open");
    EXPECT_ANY_THROW(R.Recognize());
    EXPECT_EQ(R.RunTime().LineSeconds.Size(), 0u);
    EXPECT_FALSE(R.RunTime().SecondsToLine(0));
}

// The segments of an arc are planned as one run when its joints keep the feed, one by one when
// they slow the tool: the same path written as straight moves takes the same time.
TEST(RunTime, AnArcTakesAsLongAsItsSegmentsWrittenOut) {
    struct Case {
        const char* Arc;
        int Feed;
        TMotionSettings Settings;
    } Cases[] = {
        {"G0 X0 Y0 Z1\nG2 X0 Y0 I10 J0 Z0 F600\nG1 X-5", 600, Ramps},
        // Speeding up to 100 mm/s takes 10 mm: the ramps span many segments.
        {"G0 X0 Y0\nG2 X0 Y0 I10 J0 F6000\nG1 X-5", 6000, Ramps},
        {"G0 X0 Y0\nG3 X2 Y0 I1 J0 F3000\nG1 Y3", 3000, TMotionSettings{6000, 500, 0.001}},
        {"G0 X0 Y0\nG3 X2 Y0 I1 J0 F3000\nG1 Y3", 3000, NoRamps},
        // A wide deviation: the joints slow the tool, but reaching their speed takes two
        // segments, or the ramps from both ends meet below it.
        {"G0 X0 Y0\nG2 X0 Y0 I1 J0 F6000\nG1 X-5", 6000, TMotionSettings{6000, 500, 5}},
        {"G0 X0 Y0\nG2 X0 Y0 I1 J0 F6000\nG1 X-5", 6000, TMotionSettings{6000, 500, 50}},
    };
    for (const Case& C : Cases) {
        TgCodeReader Arc;
        const double ArcSeconds = Interpret(Arc, C.Arc, C.Settings).Seconds;
        std::string Written = "F" + std::to_string(C.Feed) + "\n";
        char Line[160];
        for (const TgCodePoint& P : Arc.Points()) {
            std::snprintf(Line, sizeof Line, "G%d X%.15f Y%.15f Z%.15f\n", P.Cutting() ? 1 : 0,
                          P.X(), P.Y(), P.Z());
            Written += Line;
        }
        TgCodeReader Segments;
        EXPECT_NEAR(Interpret(Segments, Written, C.Settings).Seconds, ArcSeconds, 1e-9 * ArcSeconds)
            << C.Arc;
    }
}

// Length over speed summed over the drawn path, the feed in force taken from the program text.
double LengthOverSpeed(const TgCodeReader& R, const TMotionSettings& S) {
    std::vector<double> FeedOfLine; // mm/s in force at each line's end
    double Feed = 0, Unit = 1;
    for (std::int32_t I = 0; I < R.Lines().Count(); ++I) {
        std::string Line = PrepareLine(R.Lines()[I], I);
        for (char& C : Line)
            C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
        if (Line.find("G20") != std::string::npos)
            Unit = 25.4;
        if (Line.find("G21") != std::string::npos)
            Unit = 1;
        if (const auto F = Line.find('F'); F != std::string::npos)
            Feed = NumberTextToReal(NumberRunAt(Line, F + 1)) * Unit / 60;
        FeedOfLine.push_back(Feed);
    }
    double Seconds = 0, X = 0, Y = 0, Z = 0;
    for (const TgCodePoint& P : R.Points()) {
        if (!P.IsCoordinate())
            continue;
        const double L = std::hypot(P.X() - X, P.Y() - Y, P.Z() - Z);
        const double V =
            P.Cutting() ? FeedOfLine[static_cast<std::size_t>(P.Line())] : S.RapidSpeed / 60;
        Seconds += V > 0 ? L / V : 0;
        X = P.X();
        Y = P.Y();
        Z = P.Z();
    }
    return Seconds;
}

TEST(RunTime, ExamplesTakeLengthOverSpeedWithoutRampsAndLongerWithThem) {
    const std::filesystem::path Examples = VOXTREL_SOURCE_DIR "/examples";
    int Checked = 0;
    for (const auto& E : std::filesystem::directory_iterator(Examples)) {
        TgCodeReader R;
        R.LoadFormFile(E.path().string());
        R.SetMotionSettings(NoRamps);
        R.Recognize();
        const double Plain = R.RunTime().Seconds;
        EXPECT_GT(Plain, 0) << E.path();
        EXPECT_NEAR(Plain, LengthOverSpeed(R, NoRamps), 1e-9 * Plain) << E.path();
        for (double Deviation : {0.0, 0.01, 1.0}) {
            R.SetMotionSettings({6000, 500, Deviation});
            R.Recognize();
            EXPECT_GE(R.RunTime().Seconds, Plain) << E.path() << " " << Deviation;
        }
        ++Checked;
    }
    EXPECT_GE(Checked, 4);
}

TEST(RunTime, SettingsOutsideTheirRangeFallBack) {
    struct Case {
        TMotionSettings Given, Used;
    } Cases[] = {
        {{0, 500, 0.01}, {5000, 500, 0.01}},           {{-1, -5, -0.1}, {5000, 0, 0}},
        {{NAN, INFINITY, NAN}, {5000, 0, 0}},          {{INFINITY, NAN, INFINITY}, {5000, 0, 0}},
        {{8000, 1000, 0.05}, {8000, 1000, 0.05}},      {{5e-10, 4.9e-324, 0}, {5000, 0, 0}},
        {{9.9e-7, 9.9e-7, 1e-300}, {5000, 0, 1e-300}}, {{1e-6, 1e-6, 0.01}, {1e-6, 1e-6, 0.01}},
    };
    for (const Case& C : Cases) {
        const TMotionSettings E = EffectiveMotionSettings(C.Given);
        EXPECT_EQ(E.RapidSpeed, C.Used.RapidSpeed);
        EXPECT_EQ(E.Acceleration, C.Used.Acceleration);
        EXPECT_EQ(E.JunctionDeviation, C.Used.JunctionDeviation);
    }
    // A move to infinity is neither timed nor counted, and the total stays finite.
    TgCodeReader R;
    const TRunTime& T = Interpret(R, "G1 X100 F600\nG1 X1e999\nG1 X0", Ramps);
    EXPECT_TRUE(std::isfinite(T.Seconds));
    EXPECT_FALSE(T.HasUntimed());
}

// Speeds and accelerations too small to time a move (they would give times of hundreds of
// digits, infinities or NaN) fall back as 0 does, also when they are positive numbers; a feed
// rate that small is no feed. Every time stays finite.
TEST(RunTime, SettingsTooSmallToTimeFallBack) {
    const std::string Program = "G0 X10 Y5\nG1 X20 F600\nG2 X30 I5 J0\nG0 Z5\n";
    struct Case {
        const char* Name;
        TMotionSettings Given, Used;
        std::string Program;
    } Cases[] = {
        {"acceleration of the least double", {5000, 4.9e-324, 0.01}, {5000, 0, 0.01}, Program},
        {"acceleration of 1e-300", {5000, 1e-300, 0.01}, {5000, 0, 0.01}, Program},
        {"rapid speed of 1e-300", {1e-300, 500, 0.01}, Defaults, Program},
        {"rapid speed of 5e-10", {5e-10, 0, 0.01}, {5000, 0, 0.01}, Program},
        {"rapid speed that is 0 per second", {2e-323, 500, 0.01}, Defaults, Program},
        {"feed rate of 1e-7", Defaults, Defaults, "G0 X10\nG1 X20 F0.0000001\n"},
        {"feed rate of 1e-321", Defaults, Defaults, "G1 X20 F0." + std::string(320, '0') + "1\n"},
        {"feed rate of 7.6e-7 mm/min in inches", Defaults, Defaults, "G20\nG1 X1 F0.00000003\n"},
    };
    TgCodeReader R;
    for (const Case& C : Cases) {
        const TRunTime Given = Interpret(R, C.Program, C.Given);
        const TRunTime& Used = Interpret(R, C.Program, C.Used);
        EXPECT_TRUE(std::isfinite(Given.Seconds)) << C.Name;
        EXPECT_EQ(Given.Seconds, Used.Seconds) << C.Name;
        EXPECT_EQ(Given.UntimedMoves, Used.UntimedMoves) << C.Name;
    }
    // The feed rates that small leave their cutting moves untimed, as F0 does.
    EXPECT_EQ(Interpret(R, "G1 X20 F0.0000001\nG1 X40 F600\n", Defaults).UntimedLength, 20);
    EXPECT_NEAR(Interpret(R, "G20\nG1 X1 F0.00000003\n", Defaults).UntimedLength, 25.4, 1e-9);
    // The least speeds and accelerations that are timed give long but finite times.
    const TMotionSettings Least{MinTimedSpeed, MinTimedAcceleration, 0.01};
    for (const std::string& P :
         {Program, std::string("G1 X1e150 F0.000001\nG1 Y1e150\nG0 X0 Y0\n")}) {
        const TRunTime& T = Interpret(R, P, Least);
        EXPECT_TRUE(std::isfinite(T.Seconds) && T.Seconds > 1e6) << P << ": " << T.Seconds;
        EXPECT_FALSE(T.HasUntimed()) << P;
    }
}

TEST(RunTime, FormatsHoursMinutesSeconds) {
    struct Case {
        double Seconds;
        const char* Text;
    } Cases[] = {
        {0, "0:00:00"},      {0.49, "0:00:00"}, {0.5, "0:00:01"},    {59.6, "0:01:00"},
        {3599.4, "0:59:59"}, {3600, "1:00:00"}, {45296, "12:34:56"}, {360000, "100:00:00"},
        {-3, "0:00:00"},     {INFINITY, "inf"}, {NAN, "inf"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FormatRunTime(C.Seconds), C.Text) << C.Seconds;
}

} // namespace
