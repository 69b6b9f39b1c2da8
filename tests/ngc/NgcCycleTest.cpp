// Canned cycles of the extended dialect, their end points worked out by hand.
#include "NgcTestSupport.h"

namespace {

// A cycle and the complete list of moves it must expand to, so an extra, missing or reordered move
// fails the case.
struct TCycleCase {
    const char* Name;
    // Runs after a line that puts the tool at Z10, so 10 is the level before the cycle to which
    // G98 returns.
    const char* Program;
    std::vector<TNgcExpected> Path; // after the first entry, the tool at (0, 0, 10)
};

// Names for the last member of an expected entry, which tells cutting moves from rapid ones.
constexpr bool Rapid = false, Cut = true;

// Under G99 a hole ends at R and under G98 at the level before the cycle. If that level lies below
// R, the tool rises to R first and G98 returns to R as well: from Z-1 with R1 the hole at X2 ends
// at 1. In G18 the same holds along Y, so the tool goes from Y0 to Y1 before it moves to the hole.
TEST(NgcCycle, EachCycleRetractsAsG98OrG99Says) {
    // With R1 and Q1.5 the pecks reach -0.5, -2 and then -3, as the last is cut short at Z. G83
    // comes back to 0.254 above the last depth (-0.5 + 0.254 = -0.246), and G73 backs off by the
    // same amount without leaving the hole. Under G91 the levels chain: R is 10 - 8 = 2 and Z is 2
    // - 5 = -3. Cycle moves of no length make no entry, so G83 at X0 Y0 starts with the descent to
    // R.
    const TCycleCase Cases[] = {
        {"G81 G99: out to R",
         "G99 G81 X5 Y5 Z-2 R1 F100\n",
         {{5, 5, 10, Rapid}, {5, 5, 1, Rapid}, {5, 5, -2, Cut}, {5, 5, 1, Rapid}}},
        {"G81 G98: out to the level before",
         "G98 G81 X5 Y5 Z-2 R1 F100\n",
         {{5, 5, 10, Rapid}, {5, 5, 1, Rapid}, {5, 5, -2, Cut}, {5, 5, 10, Rapid}}},
        {"G82 and the next hole from the words kept",
         "G99 G82 X5 Z-2 R1 P0.5\nX8\n",
         {{5, 0, 10, Rapid},
          {5, 0, 1, Rapid},
          {5, 0, -2, Cut},
          {5, 0, 1, Rapid},
          {8, 0, 1, Rapid},
          {8, 0, -2, Cut},
          {8, 0, 1, Rapid}}},
        {"G83 pecks out to R",
         "G99 G83 X0 Y0 Z-3 R1 Q1.5\n",
         {{0, 0, 1, Rapid},
          {0, 0, -0.5, Cut},
          {0, 0, 1, Rapid},
          {0, 0, -0.246, Rapid},
          {0, 0, -2, Cut},
          {0, 0, 1, Rapid},
          {0, 0, -1.746, Rapid},
          {0, 0, -3, Cut},
          {0, 0, 1, Rapid}}},
        {"G73 breaks the chip",
         "G98 G73 Z-3 R1 Q1.5\n",
         {{0, 0, 1, Rapid},
          {0, 0, -0.5, Cut},
          {0, 0, -0.246, Rapid},
          {0, 0, -2, Cut},
          {0, 0, -1.746, Rapid},
          {0, 0, -3, Cut},
          {0, 0, 10, Rapid}}},
        {"G84 feeds out to the level before",
         "G98 G84 X1 Z-2 R1\n",
         {{1, 0, 10, Rapid}, {1, 0, 1, Rapid}, {1, 0, -2, Cut}, {1, 0, 10, Cut}}},
        {"G74 under G99 feeds out to R",
         "G99 G74 X1 Z-2 R1\n",
         {{1, 0, 10, Rapid}, {1, 0, 1, Rapid}, {1, 0, -2, Cut}, {1, 0, 1, Cut}}},
        {"G85",
         "G98 G85 X1 Z-2 R1\n",
         {{1, 0, 10, Rapid}, {1, 0, 1, Rapid}, {1, 0, -2, Cut}, {1, 0, 1, Cut}, {1, 0, 10, Rapid}}},
        {"G89",
         "G99 G89 X1 Z-2 R1 P1\n",
         {{1, 0, 10, Rapid}, {1, 0, 1, Rapid}, {1, 0, -2, Cut}, {1, 0, 1, Cut}}},
        {"G86",
         "G98 G86 X1 Z-2 R1\n",
         {{1, 0, 10, Rapid}, {1, 0, 1, Rapid}, {1, 0, -2, Cut}, {1, 0, 10, Rapid}}},
        {"G88",
         "G99 G88 X1 Z-2 R1 P1\n",
         {{1, 0, 10, Rapid}, {1, 0, 1, Rapid}, {1, 0, -2, Cut}, {1, 0, 1, Rapid}}},
        {"G87 bores from below",
         "G98 G87 X5 Z-4 R1 I2 J0 K-1\n",
         {{5, 0, 10, Rapid},
          {5, 0, 1, Rapid},
          {7, 0, 1, Rapid},
          {7, 0, -4, Rapid},
          {5, 0, -4, Rapid},
          {5, 0, -1, Cut},
          {5, 0, -4, Cut},
          {7, 0, -4, Rapid},
          {7, 0, 10, Rapid},
          {5, 0, 10, Rapid}}},
        {"G91 with L: R from the level before, Z from R, holes step on",
         "G91 G99 G81 X10 Z-5 R-8 L3\n",
         {{10, 0, 10, Rapid},
          {10, 0, 2, Rapid},
          {10, 0, -3, Cut},
          {10, 0, 2, Rapid},
          {20, 0, 2, Rapid},
          {20, 0, -3, Cut},
          {20, 0, 2, Rapid},
          {30, 0, 2, Rapid},
          {30, 0, -3, Cut},
          {30, 0, 2, Rapid}}},
        {"below R it goes up to R first; G80 ends the cycle",
         "G0 Z-1\nG98 G81 X2 Z-2 R1\nG80\nG0 X0\n",
         {{0, 0, -1, Rapid},
          {0, 0, 1, Rapid},
          {2, 0, 1, Rapid},
          {2, 0, -2, Cut},
          {2, 0, 1, Rapid},
          {0, 0, 1, Rapid}}},
        {"G18: the cycle drills along Y",
         "G18 G99 G81 X3 Z4 Y-2 R1\n",
         {{0, 1, 10, Rapid}, {3, 1, 4, Rapid}, {3, -2, 4, Cut}, {3, 1, 4, Rapid}}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TgCodeReader R;
        // The added first line gives every case the same start and a feed rate, since most of the
        // programs set none of their own.
        RunExtended(R, std::string("G0 X0 Y0 Z10 F60\n") + C.Program);
        // The entry made by the added line comes first in the reader's list, so it is put before
        // the case's own moves.
        std::vector<TNgcExpected> Path{{0, 0, 10, Rapid}};
        Path.insert(Path.end(), C.Path.begin(), C.Path.end());
        ExpectPath(R, Path);
    }
}

TEST(NgcCycle, APeckOfZeroIsAnError) {
    EXPECT_EQ(ErrorOf("G0 Z5\nG83 Z-3 R1\n"), "2: G83: шаг Q должен быть больше 0");
}

} // namespace
