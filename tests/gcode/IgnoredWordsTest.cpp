// The lines the interpreter marks because it ignored something on them that changes the path.
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = TIgnoredKind;

// Checks which lines get marked because the interpreter ignored something on them that matters for
// the path. Programs go through Marks, which interprets them and returns the reader's list, and
// the set of kinds on a line is compared with one built by Bits. Further tests cover harmless
// lines, moving from mark to mark, and the table that gives each kind its text.
TIgnoredKinds Bits(std::initializer_list<TIgnoredKind> Kinds) {
    TIgnoredKinds B = 0;
    for (TIgnoredKind Kind : Kinds)
        B |= KindBit(Kind);
    return B;
}

// Returns a reference, not a copy: R has to outlive it, and a later call with the same R can
// change what it shows.
const TIgnoredLines& Marks(TgCodeReader& R, const std::string& Program) {
    R.LoadFromBytes(Program);
    R.Recognize();
    return R.IgnoredLines();
}

TEST(IgnoredWords, EachKindIsFoundOnItsLine) {
    struct Case {
        std::string Program; // the last line is the one looked at
        // This is the full set for the line, compared for equality, so a surplus kind fails as
        // well as a missing one. In "G90 G0 X0 Y0" the first G word, G90, takes the line; G0 is
        // then a later G word, and X0 Y0 belong to no move.
        TIgnoredKinds Kinds;
    } Cases[] = {
        {"G90 G0 X0 Y0", Bits({K::LaterGWord, K::CoordinatesUnused})},
        {"G0 X1\nG1 G0 X5", Bits({K::LaterGWord})},
        {"G21 G20", Bits({K::LaterGWord})},
        {"G91 G90 X1", Bits({K::LaterGWord, K::CoordinatesUnused})},
        {"G4 X2", Bits({K::CoordinatesUnused})},
        {"G28 G91 Z0", Bits({K::UnsupportedMotion, K::LaterGWord, K::CoordinatesUnused})},
        {"G28", Bits({K::UnsupportedMotion})},
        {"G53 G0 Z0", Bits({K::UnsupportedMotion, K::LaterGWord, K::CoordinatesUnused})},
        {"G2 X10 Y0 R5", Bits({K::ArcByRadius})},
        {"G3 X10 Y0 I5 J0 K1", Bits({K::ArcOutsideXY})},
        {"G18\nG2 X10 Z0 I5", Bits({K::ArcOutsideXY})},
        {"G19\nG3 Y10 Z0 J5", Bits({K::ArcOutsideXY})},
        {"G19 G3 Y10 Z0 J5", Bits({K::LaterGWord, K::CoordinatesUnused})},
        {"G2 X0 Y0 Z-1 I5 J0", Bits({K::HelicalArc})},
        {"G81 X10 Y10 Z-5 R1 F100", Bits({K::CannedCycle, K::CoordinatesUnused})},
        {"G83 X0 Y0 Z-9 Q1 R1\nX20", Bits({K::CannedCycle})},
        {"G0 G98 G73 X1 Z-1 R1", Bits({K::CannedCycle})},
        {"G92 X0 Y0", Bits({K::WorkOffset, K::CoordinatesUnused})},
        {"G52 X5", Bits({K::WorkOffset, K::CoordinatesUnused})},
        {"G55", Bits({K::WorkOffset})},
        {"G0 G59.3 X1", Bits({K::WorkOffset})},
        {"G10 L2 P1 X10", Bits({K::WorkOffset, K::CoordinatesUnused})},
        {"G41 D1 G1 X5", Bits({K::ToolCompensation, K::LaterGWord, K::CoordinatesUnused})},
        {"G43 H1 Z5", Bits({K::ToolCompensation, K::CoordinatesUnused})},
        {"G1 Z#<z_cut>", Bits({K::Parameters})},
        {"#1 = 5", Bits({K::Parameters})},
        {"G1 X[2*3]", Bits({K::Parameters})},
        {"o100 sub", Bits({K::SubprogramOrLoop})},
        {"o<loop> while [#1 lt 3]", Bits({K::SubprogramOrLoop, K::Parameters})},
        {"M98 P1000 L2", Bits({K::SubprogramOrLoop})},
        {"M99", Bits({K::SubprogramOrLoop})},
        {"END1", Bits({K::SubprogramOrLoop})},
        {"G1 X10 A90", Bits({K::OtherAxes})},
        {"G0 B45 C10", Bits({K::OtherAxes})},
        {"G1 U1 V2 W3", Bits({K::OtherAxes})},
        {"/G0 X10", Bits({K::BlockDelete})},
        {"  / M8", Bits({K::BlockDelete})},
    };
    // Each case gets its own reader, because the motion code outlives a program and would change
    // how the next one is read.
    for (const Case& C : Cases) {
        TgCodeReader R;
        const TIgnoredLines& L = Marks(R, C.Program);
        const std::int32_t Last = R.LinesCount() - 1;
        EXPECT_EQ(L.KindsOf(Last), C.Kinds)
            << C.Program << ": " << IgnoredKindsText(L.KindsOf(Last)) << " | expected "
            << IgnoredKindsText(C.Kinds);
        // The lines before it have no marks, but for those that start a canned cycle.
        EXPECT_EQ(L.Count(), 1 + (C.Program.starts_with("G83") ? 1 : 0)) << C.Program;
    }
}

// A later G word is harmless when it repeats what is in force: "G21 G90 G17" names the defaults
// and "G1 G1 X2" the same motion. By contrast, "G91 G90 X1" in the table above is marked, since
// its G90 would undo G91.
TEST(IgnoredWords, HarmlessWordsAreNotReported) {
    const char* Lines[] = {
        "G0 X0 Y0 Z5",
        "G1 X5 F300",
        "S12000",
        "M3 S12000",
        "M6 T2",
        "T2",
        "N10 G1 X1",
        "(comment G55 A1)",
        "G1 X1 ; G92 X0",
        "G17",
        "G40",
        "G49",
        "G80",
        "G94",
        "G64 P0.01",
        "G21 G90 G17",
        "G90 G21 G40 G49 G80",
        "G54",
        "G4 P1",
        "G61",
        "G2 X10 Y0 I5 J0",
        "G3 X0 Y0 I5 J0 F200",
        "%",
        "O1234",
        "O0001 (PROGRAM NAME)",
        "M30",
        "G1 G1 X2",
        "/",
        "/ (note)",
        "G98",
        "M5 M9",
        "X1,5",
    };
    for (const char* Line : Lines) {
        TgCodeReader R;
        const TIgnoredLines& L = Marks(R, Line);
        EXPECT_TRUE(L.Empty()) << Line << ": " << IgnoredKindsText(L.KindsOf(0));
    }
    // A canned cycle ends with G80 or a motion word; lines after it are plain again.
    TgCodeReader R;
    const TIgnoredLines& L = Marks(R, "G81 X0 Y0 Z-1 R1\nG80\nX5\nG81 X0 Y0 Z-1 R1\nG0 X9\nY9");
    EXPECT_EQ(L.Count(), 2);
    EXPECT_EQ(L.KindsOf(2) | L.KindsOf(5), 0);
    // The plane in force ends with G17.
    EXPECT_TRUE(Marks(R, "G18\nG17\nG2 X10 Y0 I5 J0").Empty());
}

TEST(IgnoredWords, MarksAreSortedAndTheInterpretationStaysAsItIs) {
    const std::string Program = "G21 G90\nG0 X0 Y0\nG92 X0\nG1 X10 F100\nG2 X20 Y0 R5\n"
                                "G3 X30 Y0 I5 J0\nM98 P10\n";
    TgCodeReader R;
    const TIgnoredLines& L = Marks(R, Program);
    ASSERT_EQ(L.Count(), 3);
    EXPECT_EQ(L.Marks()[0].Line, 2);
    EXPECT_EQ(L.Marks()[1].Line, 4);
    EXPECT_EQ(L.Marks()[2].Line, 6);
    EXPECT_EQ(L.LinesWith(K::WorkOffset), 1);
    EXPECT_EQ(L.LinesWith(K::CoordinatesUnused), 1);
    EXPECT_EQ(L.LinesWith(K::OtherAxes), 0);
    EXPECT_EQ(L.NextAfter(-1), 2);
    EXPECT_EQ(L.NextAfter(2), 4);
    EXPECT_EQ(L.NextAfter(6), 2); // round to the first
    EXPECT_EQ(L.PreviousBefore(4), 2);
    EXPECT_EQ(L.PreviousBefore(2), 6); // round to the last
    EXPECT_EQ(L.KindsOf(3), 0);
    EXPECT_EQ(IgnoredKindsText(L.KindsOf(2)),
              "Координаты в строке без перемещения не учтены; Смещение системы координат "
              "(G10, G52, G55–G59.3, G92) не учтено");
    // With no marks there is nothing to wrap round to, and -1 is the answer.
    EXPECT_EQ(TIgnoredLines().NextAfter(0), -1);

    // The points are those of the same program with the ignored lines' effects left out.
    std::vector<double> Xs;
    for (const auto& P : R.Points())
        Xs.push_back(P.X());
    TgCodeReader Plain;
    // The G92 line is left empty to keep the line numbers. G2 without R still has no centre
    // offsets, hence zero radius and no move, so the following G3 starts from X10 in both
    // programs. M98 stays for the entry an M word makes; without it the counts would differ.
    Plain.LoadFromBytes("G21 G90\nG0 X0 Y0\n\nG1 X10 F100\nG2 X20 Y0\nG3 X30 Y0 I5 J0\nM98\n");
    Plain.Recognize();
    ASSERT_EQ(Plain.Points().Count(), R.Points().Count());
    for (std::int32_t I = 0; I < Plain.Points().Count(); ++I)
        EXPECT_EQ(Plain.Points()[I].X(), Xs[static_cast<std::size_t>(I)]);

    // A new program starts without marks, and a failing one keeps those found before it.
    EXPECT_TRUE(Marks(R, "G0 X1").Empty());
    R.LoadFromBytes("G55\nG1.5 X1\n");
    EXPECT_ANY_THROW(R.Recognize());
    EXPECT_EQ(R.IgnoredLines().Count(), 1);
}

TEST(IgnoredWords, EveryKindHasItsTextAndKeyInBitOrder) {
    for (int I = 0; I < IgnoredKindCount; ++I) {
        const TIgnoredKindInfo& Info = IgnoredKindTable[static_cast<std::size_t>(I)];
        // The number of a kind is also its index in the table, so a kind added to one has to be
        // added to the other at the same place.
        EXPECT_EQ(static_cast<int>(Info.Kind), I);
        EXPECT_NE(std::string(Info.Key), "");
        EXPECT_EQ(IgnoredKindsText(KindBit(Info.Kind)), Info.Text);
    }
}

} // namespace
