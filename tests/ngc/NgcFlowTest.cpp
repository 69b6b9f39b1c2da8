// Control flow of the extended dialect: subroutines, conditions, loops, subprograms.
#include "NgcInterpreter.h"
#include "NgcTestSupport.h"

#include <memory>

namespace {

TEST(NgcFlow, ASubroutineTakesArgumentsKeepsItsLocalsAndReturnsAValue) {
    TgCodeReader R;
    // The definition makes no moves when the run passes over it; the first entry comes from the
    // call. There #1 is 3 and #2 is 4, so X is 3 * 2 = 6, and the returned 3 + 100 is read from
    // #<_value> as Z103. The last call passes one argument, and #2 is then 0, not the 4 of the
    // call before.
    RunExtended(R, "o<sq> sub\n"
                   "  #<x> = [#1 * 2]\n"
                   "  G0 X#<x> Y#2\n"
                   "  G41 D1\n"
                   "  o<sq> return [#1 + 100]\n"
                   "o<sq> endsub\n"
                   "#<x> = 7 #1 = 50\n"
                   "o<sq> call [3] [4]\n"
                   "G0 Z#<_value>\n"
                   "G0 Y#<x> X#1\n" // the caller's own #<x> and #1 again
                   "o<sq> call [1]\n");
    ExpectPath(R, {{6, 4, 0, false}, {6, 4, 103, false}, {50, 7, 103, false}, {2, 0, 103, false}});
    const auto E = CoordinateEntries(R);
    EXPECT_EQ(E[0].Line, 2); // the segments of a subroutine belong to its lines
    EXPECT_EQ(E[3].Line, 2);
    ASSERT_EQ(R.IgnoredLines().Count(), 1); // line 4 once, though it ran twice
    EXPECT_EQ(R.IgnoredLines().KindsOf(3), KindBit(TIgnoredKind::ToolCompensation));
}

// In the while case #1 runs from 1 to 4: 2 is skipped by continue and 4 leaves the loop before its
// move, so only X1 and X3 are drawn. The do loop moves to X6 before its condition is first tested.
// In the last case the subprogram stands after M30, so only the two calls reach it.
TEST(NgcFlow, ConditionsAndLoopsRunTheirBranches) {
    const struct {
        const char* Name;
        const char* Program;
        std::vector<TNgcExpected> Path;
    } Cases[] = {
        {"if, elseif, else",
         "#1 = 2\n"
         "o1 if [#1 EQ 1]\n  G0 X1\no1 elseif [#1 EQ 2]\n  G0 X2\no1 else\n  G0 X3\no1 endif\n"
         "o2 if [#1 GT 5]\n  G0 Y1\no2 else\n  G0 Y2\no2 endif\n"
         "o3 if [0]\n  G0 Z9\no3 endif\n",
         {{2, 0, 0, false}, {2, 2, 0, false}}},
        {"while with continue and break",
         "#1 = 0\n"
         "o1 while [#1 LT 5]\n"
         "  #1 = [#1 + 1]\n"
         "  o2 if [#1 EQ 2]\n    o1 continue\n  o2 endif\n"
         "  o3 if [#1 EQ 4]\n    o1 break\n  o3 endif\n"
         "  G0 X#1\n"
         "o1 endwhile\n"
         "G0 Y1\n",
         {{1, 0, 0, false}, {3, 0, 0, false}, {3, 1, 0, false}}},
        {"do ... while runs at least once",
         "#1 = 5\no1 do\n  #1 = [#1 + 1]\n  G0 X#1\no1 while [#1 LT 3]\n",
         {{6, 0, 0, false}}},
        {"repeat",
         "G91\no1 repeat [3]\n  G0 X1\no1 endrepeat\n",
         {{1, 0, 0, false}, {2, 0, 0, false}, {3, 0, 0, false}}},
        {"nested loops",
         "#1 = 0\no1 while [#1 LT 2]\n  o2 repeat [2]\n    G91 G0 X1\n  o2 endrepeat\n"
         "  G90 G0 Y[#1 + 1]\n  #1 = [#1 + 1]\no1 endwhile\n",
         {{1, 0, 0, false},
          {2, 0, 0, false},
          {2, 1, 0, false},
          {3, 1, 0, false},
          {4, 1, 0, false},
          {4, 2, 0, false}}},
        {"M98 calls a subprogram L times, M99 returns; M30 ends the main program",
         "G0 X0\nM98 P100 L2\nG0 Y5\nM30\nO100\nG91 G0 X1\nM99\n",
         {{0, 0, 0, false}, {1, 0, 0, false}, {2, 0, 0, false}, {2, 5, 0, false}}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TgCodeReader R;
        RunExtended(R, C.Program);
        ExpectPath(R, C.Path);
        // Flow words that were understood must not be listed as ignored.
        EXPECT_TRUE(R.IgnoredLines().Empty());
    }
}

TEST(NgcFlow, WhatCannotBeRunIsAnErrorOfItsLine) {
    const struct {
        const char* Program;
        const char* Error;
    } Cases[] = {
        {"G0 X1\no<foo> call\n", "2: подпрограмма OFOO не найдена"},
        {"M98 P7\n", "1: подпрограмма O7 не найдена"},
        {"o1 if [1]\nG0 X1\n", "1: блок O1 не закрыт"},
        {"G0\no1 endwhile\n", "2: O-слово вне своего блока (sub, if, while, do, repeat)"},
        {"o1 while [1]\no2 endwhile\n", "2: O-слово вне своего блока (sub, if, while, do, repeat)"},
        {"o<r> sub\no<r> call\no<r> endsub\no<r> call\n", "2: вызовы вложены глубже 1000"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Program);
        EXPECT_EQ(ErrorOf(C.Program), C.Error);
    }
    // A keyword the dialect does not know is reported and passed over.
    TgCodeReader R;
    RunExtended(R, "o1 bogus\nG0 X1\n");
    ExpectPath(R, {{1, 0, 0, false}});
    EXPECT_EQ(R.IgnoredLines().KindsOf(0), KindBit(TIgnoredKind::SubprogramOrLoop));
}

// An endless loop stops at the cap of executed lines with what it drew so far.
TEST(NgcFlow, AnEndlessLoopStopsAtTheCap) {
    TgCodeReader R;
    // A cap of 1000 lines set for this test keeps the endless loop short.
    R.SetInterpreter(std::make_shared<TNgcInterpreter>(1000));
    R.LoadFromBytes("o1 while [1]\nG91 G0 X1\no1 endwhile\n");
    try {
        R.Recognize();
        // FAIL leaves the test at once, so the count below is checked only after the expected
        // error.
        FAIL() << "no error";
    } catch (const EgCodeError& E) {
        EXPECT_STREQ(E.what(), "программа выполнила больше 1000 строк (бесконечный цикл?)");
        EXPECT_EQ(E.Line(), 1);
    }
    // Each pass runs three lines: the while, the move and the endwhile. 333 passes take 999 of the
    // 1000 lines and make one entry each, and these stay in the list after the error.
    EXPECT_EQ(R.Points().Count(), 333);
}

} // namespace
