/*
 * Evaluates the values of one prepared line by recursive descent, straight to doubles with no tree
 * in between. NgcReadValue reads one operand and picks its branch by the first character; a
 * bracket leads through Expression to Binary, which reads its own operands with NgcReadValue
 * again. The reading functions share one cursor and move its Pos past what they took, so each
 * starts where the last one stopped. Text that cannot be read or computed raises an error with the
 * cursor's line.
 */
#include "NgcExpression.h"

#include "NgcError.h"
#include "gCodeUtils.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Degree = std::numbers::pi / 180;

bool IsDigit(char Ch) {
    return Ch >= '0' && Ch <= '9';
}

bool IsLetter(char Ch) {
    return Ch >= 'A' && Ch <= 'Z';
}

[[noreturn]] void Fail(const TNgcCursor& C, const char* Source,
                       std::initializer_list<std::string_view> Args = {}) {
    NgcFail(C.Line, Source, Args);
}

// Takes digits with at most one point: "5.", ".5" and "5.25" are numbers, a lone "." is not. Signs
// are left to NgcReadValue, and there is no exponent: "1E3" stops after the 1.
double ReadNumber(TNgcCursor& C) {
    const std::size_t Start = C.Pos;
    bool AnyDigit = false;
    while (IsDigit(C.Peek())) {
        ++C.Pos;
        AnyDigit = true;
    }
    if (C.Peek() == '.')
        for (++C.Pos; IsDigit(C.Peek()); ++C.Pos)
            AnyDigit = true;
    if (!AnyDigit)
        Fail(C, QT_TRANSLATE_NOOP("Ngc", "ожидалось число в позиции %1"),
             {std::to_string(Start + 1)});
    return NumberTextToReal(C.Text.substr(Start, C.Pos - Start));
}

void Expect(TNgcCursor& C, char Ch) {
    if (C.Peek() != Ch)
        Fail(C, QT_TRANSLATE_NOOP("Ngc", "ожидался знак «%1»"), {std::string(1, Ch)});
    ++C.Pos;
}

// Stops a NaN such as the one pow gives for [-8]**0.5; an infinite result passes.
double Checked(const TNgcCursor& C, double V, const char* What) {
    if (std::isnan(V))
        Fail(C, QT_TRANSLATE_NOOP("Ngc", "%1: значение не определено"), {What});
    return V;
}

// Declared ahead because Bracketed and Expression reach each other through Binary and
// NgcReadValue.
double Expression(TNgcCursor& C, const TNgcParameters& P);

// "[" expression "]"
double Bracketed(TNgcCursor& C, const TNgcParameters& P) {
    Expect(C, '[');
    const double V = Expression(C, P);
    Expect(C, ']');
    return V;
}

// The cursor already stands behind Name. ATAN and EXISTS have argument forms of their own, so they
// come before the single bracketed argument of the others is read. Angles are degrees both ways.
double Function(TNgcCursor& C, const TNgcParameters& P, std::string_view Name) {
    if (Name == "ATAN") {
        const double Y = Bracketed(C, P);
        Expect(C, '/');
        // Two arguments keep the quadrant: ATAN[1]/[-1] is 135, where the quotient alone would
        // give -45.
        return std::atan2(Y, Bracketed(C, P)) / Degree;
    }
    if (Name == "EXISTS") {
        Expect(C, '[');
        Expect(C, '#');
        const TNgcParameterRef Ref = NgcReadParameterRef(C, P);
        Expect(C, ']');
        // A numbered parameter counts as existing whatever its index; only names are looked up.
        return Ref.Name.empty() ? 1.0 : (P.Exists(Ref.Name) ? 1.0 : 0.0);
    }
    const double V = Bracketed(C, P);
    if (Name == "ABS")
        return std::fabs(V);
    if (Name == "ACOS" || Name == "ASIN") {
        if (V < -1 || V > 1)
            Fail(C, QT_TRANSLATE_NOOP("Ngc", "%1 от числа вне -1..1"), {Name});
        return (Name == "ACOS" ? std::acos(V) : std::asin(V)) / Degree;
    }
    if (Name == "COS")
        return std::cos(V * Degree);
    if (Name == "SIN")
        return std::sin(V * Degree);
    if (Name == "TAN")
        return std::tan(V * Degree);
    if (Name == "EXP")
        return std::exp(V);
    // Rounds down, not towards zero: FIX[-2.5] is -3, and FUP[-2.5] is -2.
    if (Name == "FIX")
        return std::floor(V);
    if (Name == "FUP")
        return std::ceil(V);
    if (Name == "ROUND")
        return std::round(V);
    if (Name == "LN") {
        // Written as a negation so that NaN is refused too.
        if (!(V > 0))
            Fail(C, QT_TRANSLATE_NOOP("Ngc", "LN от числа не больше 0"));
        return std::log(V);
    }
    if (Name == "SQRT") {
        if (V < 0)
            Fail(C, QT_TRANSLATE_NOOP("Ngc", "SQRT от отрицательного числа"));
        return std::sqrt(V);
    }
    Fail(C, QT_TRANSLATE_NOOP("Ngc", "неизвестная функция %1"), {Name});
}

// Binary operators by precedence, lowest first.
enum class TOp { None, And, Or, Xor, Eq, Ne, Gt, Ge, Lt, Le, Add, Sub, Mul, Div, Mod, Pow };

// A higher level binds tighter. AND, OR and XOR share one level, so 1 OR 0 AND 0 runs left to
// right and gives 0.
int Precedence(TOp Op) {
    switch (Op) {
    case TOp::And:
    case TOp::Or:
    case TOp::Xor:
        return 1;
    case TOp::Eq:
    case TOp::Ne:
    case TOp::Gt:
    case TOp::Ge:
    case TOp::Lt:
    case TOp::Le:
        return 2;
    case TOp::Add:
    case TOp::Sub:
        return 3;
    case TOp::Mul:
    case TOp::Div:
    case TOp::Mod:
        return 4;
    case TOp::Pow:
        return 5;
    case TOp::None:
        break;
    }
    return 0;
}

// The first match wins, so "**" has to stand before "*" in the table. The cursor is not moved;
// Length is set only when an operator is found.
TOp PeekOperator(const TNgcCursor& C, std::size_t& Length) {
    static constexpr struct {
        std::string_view Text;
        TOp Op;
    } Ops[] = {{"**", TOp::Pow},  {"*", TOp::Mul},   {"/", TOp::Div},   {"+", TOp::Add},
               {"-", TOp::Sub},   {"MOD", TOp::Mod}, {"AND", TOp::And}, {"OR", TOp::Or},
               {"XOR", TOp::Xor}, {"EQ", TOp::Eq},   {"NE", TOp::Ne},   {"GT", TOp::Gt},
               {"GE", TOp::Ge},   {"LT", TOp::Lt},   {"LE", TOp::Le}};
    const std::string_view Rest = C.Text.substr(C.Pos);
    for (const auto& O : Ops)
        if (Rest.starts_with(O.Text)) {
            Length = O.Text.size();
            return O.Op;
        }
    return TOp::None;
}

double Apply(const TNgcCursor& C, TOp Op, double A, double B) {
    switch (Op) {
    case TOp::Pow:
        return Checked(C, std::pow(A, B), "**");
    case TOp::Mul:
        return A * B;
    case TOp::Div:
        if (B == 0)
            Fail(C, QT_TRANSLATE_NOOP("Ngc", "деление на ноль"));
        return A / B;
    case TOp::Mod: {
        if (B == 0)
            Fail(C, QT_TRANSLATE_NOOP("Ngc", "MOD на ноль"));
        // fmod takes the sign of A; the correction makes the result non-negative: -7 MOD 3 is -1 +
        // 3 = 2.
        const double R = std::fmod(A, B);
        return R < 0 ? R + std::fabs(B) : R;
    }
    case TOp::Add:
        return A + B;
    case TOp::Sub:
        return A - B;
    // Comparisons and logic give 1 or 0, and equality is exact, without a tolerance.
    case TOp::Eq:
        return A == B;
    case TOp::Ne:
        return A != B;
    case TOp::Gt:
        return A > B;
    case TOp::Ge:
        return A >= B;
    case TOp::Lt:
        return A < B;
    case TOp::Le:
        return A <= B;
    case TOp::And:
        return A != 0 && B != 0;
    case TOp::Or:
        return A != 0 || B != 0;
    case TOp::Xor:
        return (A != 0) != (B != 0);
    case TOp::None:
        break;
    }
    return 0;
}

// Operands joined by operators of at least MinPrecedence, left to right.
double Binary(TNgcCursor& C, const TNgcParameters& P, int MinPrecedence) {
    // A sign belongs to its operand, so -2**2 is 4.
    double Left = NgcReadValue(C, P);
    for (;;) {
        std::size_t Length = 0;
        const TOp Op = PeekOperator(C, Length);
        const int Level = Precedence(Op);
        if (Op == TOp::None || Level < MinPrecedence)
            return Left;
        C.Pos += Length;
        // Only tighter operators may join the right side, which groups equal ones to the left:
        // 10-4-3 is 3 and 2**3**2 is 64. In 2+3*4 this call returns 12.
        const double Right = Binary(C, P, Level + 1);
        Left = Apply(C, Op, Left, Right);
    }
}

double Expression(TNgcCursor& C, const TNgcParameters& P) {
    return Binary(C, P, 1);
}

} // namespace

bool NgcIsInteger(double V) {
    // Lets a computed 2.99998 pass as 3. The bound keeps the rounded value inside int32, and NaN
    // fails both tests.
    return std::fabs(V - std::round(V)) < 1e-4 && std::fabs(V) < 2e9;
}

TNgcParameterRef NgcReadParameterRef(TNgcCursor& C, const TNgcParameters& P) {
    TNgcParameterRef Ref;
    if (C.Peek() == '<') {
        const std::size_t End = C.Text.find('>', C.Pos);
        // An empty name is refused because an empty Name stands for a numbered parameter.
        if (End == std::string_view::npos || End == C.Pos + 1)
            Fail(C, QT_TRANSLATE_NOOP("Ngc", "имя параметра без «>»"));
        Ref.Name = std::string(C.Text.substr(C.Pos + 1, End - C.Pos - 1));
        C.Pos = End + 1;
        return Ref;
    }
    // Reads one value, not an expression: #1+2 is parameter 1 plus 2, #[1+2] is parameter 3, and
    // ##1 takes its number from parameter 1.
    const double V = NgcReadValue(C, P);
    if (!NgcIsInteger(V))
        Fail(C, QT_TRANSLATE_NOOP("Ngc", "номер параметра не целый"));
    Ref.Index = static_cast<std::int32_t>(std::lround(V));
    return Ref;
}

namespace {

// Counts the nesting of the values being read.
struct TDepthGuard {
    explicit TDepthGuard(TNgcCursor& C) : FC(C) {
        // Bounds the recursion, so a line with thousands of "[" ends in an error instead of using
        // up the stack.
        if (++FC.Depth > MaxValueDepth)
            NgcFail(FC.Line, QT_TRANSLATE_NOOP("Ngc", "выражение вложено глубже %1"),
                    {std::to_string(MaxValueDepth)});
    }
    // Gives the level back, so values side by side do not add up.
    ~TDepthGuard() { --FC.Depth; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;
    TNgcCursor& FC;
};

} // namespace

double NgcReadValue(TNgcCursor& C, const TNgcParameters& P) {
    const TDepthGuard Guard(C);
    const char Ch = C.Peek();
    if (IsDigit(Ch) || Ch == '.')
        return ReadNumber(C);
    if (Ch == '-' || Ch == '+') {
        ++C.Pos;
        const double V = NgcReadValue(C, P);
        return Ch == '-' ? -V : V;
    }
    if (Ch == '[')
        return Bracketed(C, P);
    if (Ch == '#') {
        ++C.Pos;
        const TNgcParameterRef Ref = NgcReadParameterRef(C, P);
        return Ref.Name.empty() ? P.Get(Ref.Index, C.Line) : P.GetNamed(Ref.Name, C.Line);
    }
    if (IsLetter(Ch)) {
        const std::size_t Start = C.Pos;
        while (IsLetter(C.Peek()))
            ++C.Pos;
        return Function(C, P, C.Text.substr(Start, C.Pos - Start));
    }
    if (C.AtEnd())
        Fail(C, QT_TRANSLATE_NOOP("Ngc", "нет значения в конце строки"));
    Fail(C, QT_TRANSLATE_NOOP("Ngc", "нет значения в позиции %1"), {std::to_string(C.Pos + 1)});
}
