// Values, parameters and expressions of the extended dialect.
#include "NgcTestSupport.h"

namespace {

// Operators of one rank run from left to right, so 10-4-3 is 3, and ** binds tighter than *, so
// 2**3*2 is 16. Angles are in degrees, ATAN takes two arguments and finds the quadrant (1 over -1
// is 135), and FIX rounds down, not towards zero.
TEST(NgcExpression, OperatorsTakeTheirPrecedenceAndFunctionsTheirUnits) {
    const struct {
        const char* Expression;
        double Value;
    } Cases[] = {
        {"[1+2*3]", 7},
        {"[[1+2]*3]", 9},
        {"[2**3*2]", 16},
        {"[10-4-3]", 3},
        {"[12/2/3]", 2},
        {"[7 MOD 3]", 1},
        {"[2*3+4*5]", 26},
        {"[1+2 EQ 3]", 1},
        {"[1 LT 2 AND 3 GT 4]", 0},
        {"[0 OR 2 GE 2]", 1},
        {"[1 XOR 1]", 0},
        {"[3 NE 3 OR 1 LE 1]", 1},
        {"SIN[30]", 0.5},
        {"COS[60]", 0.5},
        {"TAN[45]", 1},
        {"ATAN[1]/[-1]", 135},
        {"ASIN[1]", 90},
        {"ACOS[0]", 90},
        {"SQRT[16]", 4},
        {"ABS[-2.5]", 2.5},
        {"FIX[-1.5]", -2},
        {"FUP[1.2]", 2},
        {"ROUND[2.5]", 3},
        {"EXP[0]", 1},
        {"LN[1]", 0},
        {"-[2+3]", -5},
        {"[-SQRT[4]*3]", -6},
        {"EXISTS[#<_nope>]", 0},
        {"[2 * 3]", 6},
        {"1.5", 1.5},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Expression);
        TgCodeReader R;
        // The value is read back as the X of a single rapid move, so the tests need no direct
        // access to the evaluator.
        RunExtended(R, std::string("G0 X") + C.Expression + "\n");
        ASSERT_EQ(R.Points().Count(), 1);
        EXPECT_NEAR(R.Points()[0].X(), C.Value, 1e-12);
    }
}

TEST(NgcExpression, ParametersAreSetAfterTheirLine) {
    TgCodeReader R;
    RunExtended(R, "#1=5\n"
                   "#1=7 G0 X#1\n"              // still 5 on this line
                   "#<depth>=-2 #<_g>=[#1*2]\n" // named local and global
                   "G0 Y#<_g> Z#<depth>\n"
                   "#2=3 #3=9\n"
                   "G0 X##2\n" // indirect: #[#2]
                   "#[1+1]=4\n"
                   "G0 Y#2 Z[EXISTS[#<_g>]]\n"); // 7 * 2 = 14
    ExpectPath(R, {{5, 0, 0, false}, {5, 14, -2, false}, {9, 14, -2, false}, {9, 4, 1, false}});
}

TEST(NgcExpression, BadValuesAreErrorsOfTheirLine) {
    const struct {
        const char* Program;
        // The text starts with the number of the failing line, counted from 1. Names appear in
        // upper case however the program wrote them, so #<nope> is reported as NOPE.
        const char* Error;
    } Cases[] = {
        {"G0 X1\nG0 X[1/0]\n", "2: деление на ноль"},
        {"G0 X#<nope>\n", "1: параметр #<NOPE> не задан"},
        {"G0 X[1+2\n", "1: ожидался знак «]»"},
        {"G0\nG0\n#6000=1\n", "3: номер параметра #6000 вне 1..5399"},
        {"G0 X\n", "1: нет значения в конце строки"},
        {"G0 X SQRT[-1]\n", "1: SQRT от отрицательного числа"},
        {"G0 X1 X2\n", "1: слово X дважды в строке"},
        {"G0 X1 (open\n", "1: комментарий «(» без «)»"},
        {"G0 XFOO[1]\n", "1: неизвестная функция FOO"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Program);
        EXPECT_EQ(ErrorOf(C.Program), C.Error);
    }
}

} // namespace
