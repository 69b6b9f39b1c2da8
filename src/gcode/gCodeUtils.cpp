#include "gCodeUtils.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

bool IsNumberChar(char C) {
    return (C >= '0' && C <= '9') || C == '.' || C == '-' || C == '+';
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}
char UpperAscii(char C) {
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C;
}

[[noreturn]] void RaiseUnbalanced(std::int32_t LineIndex) {
    throw EgCodeError("Не парные круглые скобки в строке " +
                      std::to_string(static_cast<std::uint32_t>(LineIndex)));
}

// Leading and trailing characters with a code of 32 or less are removed.
std::string_view Trim(std::string_view S) {
    std::size_t B = 0, E = S.size();
    while (B < E && static_cast<unsigned char>(S[B]) <= 32)
        ++B;
    while (E > B && static_cast<unsigned char>(S[E - 1]) <= 32)
        --E;
    return S.substr(B, E - B);
}

// The whole preparation in one pass: parenthesised comments (nested ones with their outer
// comment) go, everything from the first ";" outside them goes, blanks go. A "(" that is
// never closed raises the error, also after a ";".
void PrepareInto(std::string_view Line, std::int32_t LineIndex, bool Upper, std::string& Out) {
    Out.clear();
    int Depth = 0;
    bool Semicolon = false;
    for (char C : Trim(Line)) {
        if (Depth > 0) {
            Depth += (C == '(') - (C == ')');
            continue;
        }
        if (C == '(') {
            Depth = 1;
            continue;
        }
        if (Semicolon || IsBlank(C))
            continue;
        if (C == ';') {
            Semicolon = true;
            continue;
        }
        Out += Upper ? UpperAscii(C) : C;
    }
    if (Depth > 0)
        RaiseUnbalanced(LineIndex);
}

} // namespace

std::string PrepareLine(std::string_view Line, std::int32_t LineIndex) {
    std::string Out;
    Out.reserve(Line.size());
    PrepareInto(Line, LineIndex, false, Out);
    return Out;
}

void PrepareLineUpper(std::string_view Line, std::int32_t LineIndex, std::string& Out) {
    PrepareInto(Line, LineIndex, true, Out);
}

std::string CutParenComment(std::string_view Line, std::int32_t Position, std::int32_t LineIndex) {
    if (Position < 1 || static_cast<std::size_t>(Position) > Line.size())
        return std::string(Line);
    const std::size_t From = static_cast<std::size_t>(Position) - 1;
    int Depth = 0;
    std::size_t I = From;
    for (; I < Line.size(); ++I) {
        Depth += (Line[I] == '(') - (Line[I] == ')');
        if (Depth == 0)
            break;
    }
    if (Depth != 0)
        RaiseUnbalanced(LineIndex);
    std::string Out(Line.substr(0, From));
    Out += Line.substr(I + 1);
    return Out;
}

std::string DeleteBlanks(std::string_view Line) {
    std::string Out;
    Out.reserve(Line.size());
    for (char C : Line)
        if (!IsBlank(C))
            Out += C;
    return Out;
}

std::int32_t FindLetter(char Letter, std::string_view Line, std::int32_t From) {
    if (From < 1 || static_cast<std::size_t>(From) > Line.size())
        return 0;
    const auto P = Line.find(Letter, static_cast<std::size_t>(From) - 1);
    return P == std::string_view::npos ? 0 : static_cast<std::int32_t>(P + 1);
}

std::string_view NumberRunAt(std::string_view Line, std::size_t Index) {
    std::size_t E = Index;
    while (E < Line.size() && IsNumberChar(Line[E]))
        ++E;
    return Index < E ? Line.substr(Index, E - Index) : std::string_view();
}

std::string ReadNumberText(std::string_view Line, std::int32_t& Position) {
    if (Position < 1 || static_cast<std::size_t>(Position) > Line.size())
        return {};
    const auto Run = NumberRunAt(Line, static_cast<std::size_t>(Position) - 1);
    Position += static_cast<std::int32_t>(Run.size());
    return std::string(Run);
}

double NumberTextToReal(std::string_view Text) {
    // The valid leading part counts: [sign] digits [. digits]; no digit at all reads 0.
    std::size_t I = 0;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
        ++I;
    const std::size_t Mantissa = I;
    while (I < Text.size() && IsDigit(Text[I]))
        ++I;
    bool AnyDigit = I > Mantissa;
    if (I < Text.size() && Text[I] == '.') {
        const std::size_t Frac = ++I;
        while (I < Text.size() && IsDigit(Text[I]))
            ++I;
        AnyDigit = AnyDigit || I > Frac;
    }
    if (!AnyDigit)
        return 0;
    const bool Negative = Text[0] == '-';
    const char* First = Text.data() + Mantissa;
    const char* Last = Text.data() + I;
    double V = 0;
    auto [Ptr, Ec] = std::from_chars(First, Last, V, std::chars_format::fixed);
    if (Ec == std::errc::result_out_of_range) {
        // Beyond the range of a 64-bit float: strtod saturates to infinity or flushes to 0.
        V = std::strtod(std::string(First, Last).c_str(), nullptr);
    }
    (void)Ptr;
    return Negative ? -V : V;
}

bool TryStrToInt(std::string_view Text, std::int32_t& Value) {
    std::size_t I = 0;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
        Negative = Text[I++] == '-';
    if (I == Text.size())
        return false;
    std::int64_t V = 0;
    for (; I < Text.size(); ++I) {
        if (!IsDigit(Text[I]))
            return false;
        V = V * 10 + (Text[I] - '0');
        if (V > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    V = Negative ? -V : V;
    if (V > std::numeric_limits<std::int32_t>::max())
        return false;
    Value = static_cast<std::int32_t>(V);
    return true;
}

std::int32_t StrToInt(std::string_view Text) {
    std::int32_t V;
    if (!TryStrToInt(Text, V))
        throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
    return V;
}

std::int32_t StrToIntDef(std::string_view Text, std::int32_t Default) {
    std::int32_t V;
    return TryStrToInt(Text, V) ? V : Default;
}
