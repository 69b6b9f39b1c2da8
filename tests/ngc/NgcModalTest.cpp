// Modal groups and the order of execution of the extended dialect.
#include "NgcTestSupport.h"

namespace {

TEST(NgcModal, WordsOfALineRunInTheStandardOrder) {
    TgCodeReader R;
    RunExtended(R, "G0 X1 G20\n"         // units before motion: 1 inch
                   "G21 G91 X1 Y2\n"     // incremental millimetres
                   "G1 X1 G90 Z3 F100\n" // the distance mode before motion: absolute
                   "X5\n"                // coordinates alone move in the modal motion
                   "G91 G0 Y-2\n");
    ExpectPath(R, {{25.4, 0, 0, false},
                   {26.4, 2, 0, false},
                   {1, 2, 3, true},
                   {5, 2, 3, true},
                   {5, 0, 3, false}});
}

TEST(NgcModal, MachineFunctionsComeBeforeTheMotionAndStopsAfterIt) {
    TgCodeReader R;
    RunExtended(R, "T3 M6\nS500\nM30 G0 X1 M3 M7 M8\n");
    std::vector<int> Codes, Speeds, Tools;
    for (const auto& P : R.Points()) {
        Codes.push_back(P.MCode());
        Speeds.push_back(P.Speed());
        Tools.push_back(P.Tool());
    }
    EXPECT_EQ(Codes, (std::vector<int>{6, 3, 7, 8, -1, 30}));
    EXPECT_EQ(Speeds, (std::vector<int>{0, 500, 500, 500, 1000, 500}));
    EXPECT_EQ(Tools, (std::vector<int>{3, 3, 3, 3, 0, 3}));
}

TEST(NgcModal, TwoCodesOfOneGroupAreAnErrorOfTheirLine) {
    const struct {
        const char* Program;
        const char* Error;
    } Cases[] = {
        {"G0 X1\nG0 G1 X1\n", "2: два G-кода одной модальной группы: G0 и G1"},
        {"G90 G91\n", "1: два G-кода одной модальной группы: G90 и G91"},
        {"G54 G59.3\n", "1: два G-кода одной модальной группы: G54 и G59.3"},
        {"M3 M4\n", "1: два M-кода одной группы: M3 и M4"},
        {"G92 G1 X1\n", "1: оси строки нужны и G92, и G1"},
        {"G91 G53 G0 X1\n", "1: G53 только с G0 или G1 и G90"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Program);
        EXPECT_EQ(ErrorOf(C.Program), C.Error);
    }
}

// What the dialect still leaves out is reported on its line, and the program goes on.
TEST(NgcModal, UnknownWordsAreReportedAndPassedOver) {
    TgCodeReader R;
    RunExtended(R, "G0 X1\n"
                   "G5.1 X2 I1 J1\n" // a spline: not drawn
                   "G1 X3 E5\n"      // a word the dialect does not know
                   "M200\n"          // an M code beyond the machine functions
                   "G41 D1 X4\n"     // cutter compensation: the programmed path
                   "G0 A10 X5\n"     // a rotary axis
                   "G43 H1 Z1\n"     // tool length: not applied
                   "G10 L2 P1 R30\n" // the rotation of a system
                   "G80 X6\n"        // coordinates without a motion
                   "G0 X7 ,R2\n");   // a controller's own sign
    ExpectPath(R, {{1, 0, 0, false},
                   {3, 0, 0, true},
                   {4, 0, 0, true},
                   {5, 0, 0, false},
                   {5, 0, 1, false},
                   {7, 0, 1, false}});
    const auto Kinds = [&](std::int32_t Line) { return R.IgnoredLines().KindsOf(Line); };
    EXPECT_EQ(Kinds(0), 0);
    EXPECT_EQ(Kinds(1), KindBit(TIgnoredKind::UnsupportedMotion));
    EXPECT_EQ(Kinds(2), KindBit(TIgnoredKind::UnknownCode));
    EXPECT_EQ(Kinds(3), KindBit(TIgnoredKind::UnknownCode));
    EXPECT_EQ(Kinds(4), KindBit(TIgnoredKind::ToolCompensation));
    EXPECT_EQ(Kinds(5), KindBit(TIgnoredKind::OtherAxes));
    EXPECT_EQ(Kinds(6), KindBit(TIgnoredKind::ToolCompensation));
    EXPECT_EQ(Kinds(7), KindBit(TIgnoredKind::WorkOffset));
    EXPECT_EQ(Kinds(8), KindBit(TIgnoredKind::CoordinatesUnused));
    EXPECT_EQ(Kinds(9), KindBit(TIgnoredKind::UnknownCode));
}

TEST(NgcModal, TheProgramEndsAtM2M30OrItsClosingPercent) {
    TgCodeReader R;
    RunExtended(R, "G0 X1\nM30\n\nG0 X5\n");
    ExpectPath(R, {{1, 0, 0, false}});
    EXPECT_EQ(R.IgnoredLines().KindsOf(3), KindBit(TIgnoredKind::AfterProgramEnd));
    EXPECT_EQ(R.IgnoredLines().Count(), 1);

    RunExtended(R, "%\nG0 X1\n%\nG0 X5\n");
    ExpectPath(R, {{1, 0, 0, false}});
    EXPECT_EQ(R.IgnoredLines().KindsOf(3), KindBit(TIgnoredKind::AfterProgramEnd));

    RunExtended(R, "/G0 X2\n"); // the block-delete switch is off
    ExpectPath(R, {{2, 0, 0, false}});
}

} // namespace
