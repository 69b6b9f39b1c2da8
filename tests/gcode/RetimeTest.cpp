// Timing a program again with other motion settings gives exactly what a new interpretation
// with those settings gives: the same doubles, the same line table, the same untimed moves.
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Cutting before any F and under F0, feeds changed on lines without motion and in inches,
// rapids, machine functions between moves, moves of zero length, arcs of one, two and many
// segments (a helix among them), full circles and a move to infinity.
constexpr const char* Mixed = "G0 X5 Y5 Z2\n"
                              "G1 Z-1\n"
                              "G2 X15 Y5 I5 J0\n"
                              "G1 X20 F0\n"
                              "M3 S1200\n"
                              "F300\n"
                              "G1 Y20\n"
                              "G1 Y20\n"
                              "G3 X20 Y20 I-4 J0 Z-3 F450\n"
                              "G2 X20.3 Y20 I0.15 J0\n"
                              "G2 X20.6 Y20 I0.15 J0\n"
                              "G0 Z5\n"
                              "M6 T2\n"
                              "G20\n"
                              "G1 X0.5 F20\n"
                              "G91 G3 X0.2 Y0.2 I0.1 J0.1\n"
                              "G90 G21 G0 X0 Y0\n"
                              "/G1 X90\n"
                              "G1 X40 Y-30 F1200\n"
                              "G1 X1e999\n"
                              "G1 X0\n"
                              "G2 X0 Y0 I10 J10 F2400\n"
                              "M30\n";

// A long program whose braking distances span many planning windows: short moves and arcs
// at high feeds, turning now and then, with feed changes and rapids between.
std::string Dense() {
    std::string P = "G0 X0 Y0 Z1\nG1 Z0 F6000\n";
    char Line[96];
    for (int I = 1; I <= 6000; ++I) {
        const double X = I * 0.02, Y = (I / 400) % 2 ? 0.5 : 0.0;
        if (I % 997 == 0)
            std::snprintf(Line, sizeof Line, "G2 X%.4f Y%.4f I0.3 J0.3 F%d\n", X, Y, 3000 + I);
        else if (I % 1500 == 0)
            std::snprintf(Line, sizeof Line, "G0 X%.4f Y%.4f\nG1 F9000\n", X, Y);
        else
            std::snprintf(Line, sizeof Line, "G1 X%.4f Y%.4f\n", X, Y);
        P += Line;
    }
    return P;
}

void ExpectSameTime(const TRunTime& Got, const TRunTime& Fresh, const std::string& What) {
    EXPECT_EQ(Got.Seconds, Fresh.Seconds) << What;
    EXPECT_EQ(Got.UntimedLength, Fresh.UntimedLength) << What;
    EXPECT_EQ(Got.UntimedMoves, Fresh.UntimedMoves) << What;
    EXPECT_EQ(Got.FirstUntimedLine, Fresh.FirstUntimedLine) << What;
    ASSERT_EQ(Got.LineSeconds.Size(), Fresh.LineSeconds.Size()) << What;
    EXPECT_EQ(std::memcmp(Got.LineSeconds.Data(), Fresh.LineSeconds.Data(),
                          Fresh.LineSeconds.Size() * sizeof(float)),
              0)
        << What;
}

// The settings the program is loaded with, then timed with: defaults, none of the ramps, a
// corner rule that stops at every corner or never slows, extremes and values the planner
// replaces.
const std::vector<TMotionSettings> SettingsTable = {
    {5000, 500, 0.01},  {6000, 0, 0.01},      {200, 50, 0},
    {20000, 5000, 0.5}, {5000, 100000, 10},   {1, 0.5, 0.001},
    {-1, -5, -0.1},     {NAN, INFINITY, NAN}, {3000, 800, 0.02},
};

// Loads a program with other settings, times it again with each of the table's in turn and
// compares every result with a fresh interpretation with the same settings.
void CheckRetiming(const std::function<void(TgCodeReader&)>& Load, const std::string& What) {
    TgCodeReader Loaded;
    Load(Loaded);
    Loaded.SetMotionSettings({7000, 300, 0.05});
    Loaded.Recognize();
    Loaded.Clear(); // the text is not needed
    for (std::size_t I = 0; I < SettingsTable.size(); ++I) {
        Loaded.Retime(SettingsTable[I]);
        TgCodeReader Fresh;
        Load(Fresh);
        Fresh.SetMotionSettings(SettingsTable[I]);
        Fresh.Recognize();
        ExpectSameTime(Loaded.RunTime(), Fresh.RunTime(), What + ", settings " + std::to_string(I));
    }
}

} // namespace

TEST(Retime, EqualsAFreshInterpretationForEverySetting) {
    struct Case {
        std::string Name, Program;
        double ArcSegmentSize;
        bool SmoothSmallArcs;
    } Cases[] = {
        {"mixed", Mixed, 0.5, false},
        {"mixed, fine arcs", Mixed, 0.1, true},
        {"dense", Dense(), 0.05, false},
    };
    for (const Case& C : Cases)
        CheckRetiming(
            [&C](TgCodeReader& R) {
                R.LoadFromBytes(C.Program);
                R.SetArcSegmentSize(C.ArcSegmentSize);
                R.SetSmoothSmallArcs(C.SmoothSmallArcs);
            },
            C.Name);
}

TEST(Retime, EqualsAFreshInterpretationForTheExamples) {
    const std::filesystem::path Examples = VOXTREL_SOURCE_DIR "/examples";
    int Checked = 0;
    for (const auto& E : std::filesystem::directory_iterator(Examples)) {
        CheckRetiming([&E](TgCodeReader& R) { R.LoadFormFile(E.path().string()); },
                      E.path().filename().string());
        ++Checked;
    }
    EXPECT_GE(Checked, 4);
}

TEST(Retime, KeepsTheTextOutOfItAndTakesTheSettings) {
    TgCodeReader R;
    R.LoadFromBytes("G1 X100 F600\nG0 X0\n");
    R.Recognize();
    R.Clear(); // the window keeps no text in the reader
    R.Retime({6000, 0, 0});
    EXPECT_DOUBLE_EQ(R.RunTime().Seconds, 10 + 1);
    EXPECT_EQ(R.MotionSettings().RapidSpeed, 6000);
    EXPECT_FLOAT_EQ(*R.RunTime().SecondsToLine(0), 10);
}

TEST(Retime, AfterAFailedInterpretationNothingIsTimed) {
    TgCodeReader R;
    R.LoadFromBytes("G1 X10 F600\nG1 X20 (open");
    EXPECT_ANY_THROW(R.Recognize());
    R.Retime({6000, 0, 0});
    EXPECT_EQ(R.RunTime().LineSeconds.Size(), 0u);
    EXPECT_EQ(R.RunTime().Seconds, 0);
}
