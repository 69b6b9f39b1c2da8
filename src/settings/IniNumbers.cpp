/*
 * Converts the number texts of option files in both directions. The readers trim the text, handle
 * signs, prefixes and the separator themselves and leave the digits to std::from_chars, which
 * ignores the locale. A text counts only when it is used up to its end; otherwise the result is
 * empty and the caller chooses the default.
 */
#include "IniNumbers.h"

#include "LocaleFormat.h"

#include <charconv>
#include <limits>

namespace {

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// Parses the whole of Digits in Base; no sign, no prefix.
std::optional<std::uint64_t> ParseUnsigned(std::string_view Digits, int Base) {
    if (Digits.empty())
        return std::nullopt;
    std::uint64_t V = 0;
    auto [Ptr, Ec] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), V, Base);
    // from_chars stops at a foreign character without an error, so "12a" is noticed only by Ptr
    // falling short of the end; a value too large for 64 bits is noticed by Ec.
    if (Ec != std::errc() || Ptr != Digits.data() + Digits.size())
        return std::nullopt;
    return V;
}

} // namespace

std::optional<std::int32_t> IniTextToInt(std::string_view Text) {
    std::string_view S = TrimIniBlanks(Text);
    bool Hex = false;
    // "0x" is looked for before the sign, so "-0x1F" fails as a decimal at the "x", whereas "-$1F"
    // is read.
    if (S.size() > 2 && S[0] == '0' && (S[1] == 'x' || S[1] == 'X')) {
        Hex = true;
        S.remove_prefix(2);
    }
    bool Negative = false;
    if (!Hex && !S.empty() && (S[0] == '-' || S[0] == '+')) {
        Negative = S[0] == '-';
        S.remove_prefix(1);
    }
    if (!Hex && !S.empty() && S[0] == '$') {
        Hex = true;
        S.remove_prefix(1);
    }
    const auto Magnitude = ParseUnsigned(S, Hex ? 16 : 10);
    if (!Magnitude)
        return std::nullopt;
    if (Hex) {
        if (*Magnitude > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        // Hexadecimal text is a bit pattern: "$FFFFFFFF" gives -1. Negating the unsigned value
        // wraps without signed overflow, so "-$1" gives -1 as well.
        auto Bits = static_cast<std::uint32_t>(*Magnitude);
        if (Negative)
            Bits = 0u - Bits;
        return static_cast<std::int32_t>(Bits);
    }
    const std::int64_t V =
        Negative ? -static_cast<std::int64_t>(*Magnitude) : static_cast<std::int64_t>(*Magnitude);
    // The magnitude is tested besides V because the cast can wrap: 18446744073709551615 becomes
    // -1, which would pass the range test alone.
    if (*Magnitude > (std::uint64_t{1} << 32) || V < std::numeric_limits<std::int32_t>::min() ||
        V > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(V);
}

std::optional<double> IniTextToFloat(std::string_view Text, char Sep) {
    const std::string_view S = TrimIniBlanks(Text);
    std::string Plain; // the text with "." as separator and without a "+" sign
    std::size_t I = 0;
    if (I < S.size() && (S[I] == '+' || S[I] == '-')) {
        // Only the minus is copied, since from_chars refuses a leading plus.
        if (S[I] == '-')
            Plain += '-';
        ++I;
    }
    int Digits = 0;
    bool SeenSep = false;
    for (; I < S.size(); ++I) {
        if (IsDigit(S[I])) {
            Plain += S[I];
            ++Digits;
        } else if (S[I] == Sep && !SeenSep) {
            Plain += '.';
            SeenSep = true;
        } else {
            break;
        }
    }
    // Digits on both sides of the separator count together, so with "," as Sep both ",5" and "5,"
    // are numbers and "," alone is not.
    if (Digits == 0)
        return std::nullopt;
    if (I < S.size() && (S[I] == 'e' || S[I] == 'E')) {
        Plain += 'e';
        ++I;
        if (I < S.size() && (S[I] == '+' || S[I] == '-'))
            Plain += S[I++];
        const std::size_t ExpStart = I;
        while (I < S.size() && IsDigit(S[I]))
            Plain += S[I++];
        if (I == ExpStart)
            return std::nullopt;
    }
    if (I != S.size())
        return std::nullopt;
    double V = 0;
    auto [Ptr, Ec] = std::from_chars(Plain.data(), Plain.data() + Plain.size(), V);
    if (Ec != std::errc() || Ptr != Plain.data() + Plain.size())
        return std::nullopt;
    return V;
}

std::string IniFloatToText(double Value, char Sep) {
    return FormatShortest(Value, Sep);
}

// The result points into the caller's text and must not outlive it. A text of blanks only gives an
// empty view.
std::string_view TrimIniBlanks(std::string_view S) {
    const auto IsBlank = [](char C) { return C == ' ' || C == '\t'; };
    while (!S.empty() && IsBlank(S.front()))
        S.remove_prefix(1);
    while (!S.empty() && IsBlank(S.back()))
        S.remove_suffix(1);
    return S;
}
