/*
 * Finds the decimal separator for a locale and writes doubles as text with a separator that the
 * caller passes in. The separator comes from the system's locale data when that gives one, else
 * from the language part of the name. Fixed-point output tries the FixedFormat templates first and
 * falls back to std::to_chars, while the shortest form is rebuilt from the digits and exponent of
 * a scientific to_chars result. The appending functions add to the string they are given and keep
 * what it already holds.
 */
#include "LocaleFormat.h"

#include "FixedFormat.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace {

// Languages whose usual decimal separator is a comma, for locales the system has no data for.
constexpr std::array<std::string_view, 40> CommaLanguages = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi",
    "fo", "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "ky", "lt", "lv",
    "mk", "nb", "nl", "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq"};
constexpr std::array<std::string_view, 8> MoreCommaLanguages = {"sr", "sv", "tg", "tr",
                                                                "tt", "uk", "uz", "vi"};

bool IsCommaLanguage(std::string_view Lang) {
    for (auto L : CommaLanguages)
        if (L == Lang)
            return true;
    for (auto L : MoreCommaLanguages)
        if (L == Lang)
            return true;
    return false;
}

// Returns 0 when the locale is not installed or its radix is not exactly one byte, since a
// multi-byte separator cannot travel in a char. The caller then goes by the name.
char SeparatorFromSystem(const std::string& Name) {
    locale_t Loc = newlocale(LC_NUMERIC_MASK, Name.c_str(), locale_t(nullptr));
    if (Loc == locale_t(nullptr))
        return 0;
    const char* Radix = nl_langinfo_l(RADIXCHAR, Loc);
    char Sep = 0;
    if (Radix && std::strlen(Radix) == 1)
        Sep = Radix[0];
    // Radix may point into the locale's own data, so the character is copied out before the locale
    // is freed.
    freelocale(Loc);
    return Sep;
}

char SeparatorFromName(std::string_view Name) {
    // "de_AT.UTF-8" is cut to "de". With no delimiter End is npos and the whole name is the
    // language.
    auto End = Name.find_first_of("_.@");
    std::string_view Lang = Name.substr(0, End);
    return IsCommaLanguage(Lang) ? ',' : '.';
}

const char* EnvValue(const char* Var) {
    const char* V = std::getenv(Var);
    // A variable that is set but empty counts as unset, so the search goes on to the next one.
    return (V && *V) ? V : nullptr;
}

} // namespace

char DecimalSeparatorOfLocale(std::string_view LocaleName) {
    if (LocaleName.empty() || LocaleName == "C" || LocaleName == "POSIX" ||
        LocaleName.starts_with("C."))
        return '.';
    if (char Sep = SeparatorFromSystem(std::string(LocaleName)))
        return Sep;
    return SeparatorFromName(LocaleName);
}

char LocaleDecimalSeparator() {
    // Initialised on the first call, even with several threads calling; later changes to the
    // environment have no effect.
    static const char Sep = [] {
        const char* Name = EnvValue("LC_ALL");
        if (!Name)
            Name = EnvValue("LC_NUMERIC");
        if (!Name)
            Name = EnvValue("LANG");
        return DecimalSeparatorOfLocale(Name ? Name : "");
    }();
    return Sep;
}

namespace {

bool AppendNonFinite(std::string& Out, double V, bool Upper) {
    if (std::isnan(V)) {
        Out += Upper ? "NAN" : "nan";
        return true;
    }
    if (std::isinf(V)) {
        Out += V < 0 ? (Upper ? "-INF" : "-inf") : (Upper ? "INF" : "inf");
        return true;
    }
    return false;
}

void ReplaceSeparator(char* First, char* Last, char Sep) {
    for (char* P = First; P != Last; ++P)
        if (*P == '.') {
            *P = Sep;
            return;
        }
}

bool IsAllZeroDigits(const char* First, const char* Last) {
    for (const char* P = First; P != Last; ++P)
        if (*P >= '1' && *P <= '9')
            return false;
    return true;
}

} // namespace

char* WriteFixedShort(char* Out, double V, int Decimals, char Sep) {
    switch (Decimals) {
    case 1:
        return FixedFormat::WriteFixed<1>(Out, V, Sep);
    case 2:
        return FixedFormat::WriteFixed<2>(Out, V, Sep);
    case 3:
        return FixedFormat::WriteFixed<3>(Out, V, Sep);
    case 4:
        return FixedFormat::WriteFixed<4>(Out, V, Sep);
    case 5:
        return FixedFormat::WriteFixed<5>(Out, V, Sep);
    case 6:
        return FixedFormat::WriteFixed<6>(Out, V, Sep);
    case 7:
        return FixedFormat::WriteFixed<7>(Out, V, Sep);
    case 8:
        return FixedFormat::WriteFixed<8>(Out, V, Sep);
    case 9:
        return FixedFormat::WriteFixed<9>(Out, V, Sep);
    default:
        return nullptr;
    }
}

void AppendFixed(std::string& Out, double V, int Decimals, char Sep) {
    char Short[CFixedShortMax];
    if (char* End = WriteFixedShort(Short, V, Decimals, Sep)) {
        Out.append(Short, static_cast<std::size_t>(End - Short));
        return;
    }
    if (AppendNonFinite(Out, V, false))
        return;
    // The largest double has 309 integer digits; with sign and point that leaves room for 89
    // decimals. If the text does not fit, to_chars reports an error and nothing is appended.
    char Buf[400];
    auto [Last, Ec] = std::to_chars(Buf, Buf + sizeof Buf, V, std::chars_format::fixed, Decimals);
    if (Ec != std::errc()) // cannot happen for finite doubles and sane Decimals
        return;
    char* First = Buf;
    // -0.4 with 0 decimals comes out as "-0"; no digit from 1 to 9 follows the sign, so the sign
    // is skipped and "0" remains.
    if (*First == '-' && IsAllZeroDigits(First + 1, Last))
        ++First;
    ReplaceSeparator(First, Last, Sep);
    Out.append(First, Last);
}

void AppendShortest(std::string& Out, double V, char Sep) {
    if (AppendNonFinite(Out, V, true))
        return;
    // Also true for negative zero, which therefore loses its sign.
    if (V == 0) {
        Out += '0';
        return;
    }
    // 15 significant digits in scientific form: d.dddddddddddddde±x
    char Buf[64];
    auto [Last, Ec] = std::to_chars(Buf, Buf + sizeof Buf, V, std::chars_format::scientific, 14);
    if (Ec != std::errc())
        return;
    std::string_view S(Buf, static_cast<std::size_t>(Last - Buf));
    bool Negative = S.front() == '-';
    if (Negative)
        S.remove_prefix(1);
    auto EPos = S.find('e');
    // The exponent text looks like "-05" or "+20"; atoi accepts the sign and the leading zero.
    int Exp = std::atoi(std::string(S.substr(EPos + 1)).c_str());
    std::string Digits;
    for (char C : S.substr(0, EPos))
        if (C != '.')
            Digits += C;
    while (Digits.size() > 1 && Digits.back() == '0')
        Digits.pop_back();
    if (Negative)
        Out += '-';
    const int N = static_cast<int>(Digits.size());
    // Exp is taken after rounding to 15 digits, so 999999999999999.875 has already become
    // 1.00000000000000e+15 and is written "1E15".
    if (Exp < -5 || Exp >= 15) {
        Out += Digits[0];
        if (N > 1) {
            Out += Sep;
            Out.append(Digits, 1);
        }
        Out += 'E';
        Out += std::to_string(Exp);
    } else if (Exp < 0) {
        Out += '0';
        Out += Sep;
        // 0.05 has Digits "5" and Exp -2: one zero goes between the separator and the 5.
        Out.append(static_cast<std::size_t>(-Exp - 1), '0');
        Out += Digits;
    } else if (N <= Exp + 1) {
        Out += Digits;
        // 1200 has Digits "12" and Exp 3, so 3 + 1 - 2 = 2 of the trimmed zeros are put back.
        Out.append(static_cast<std::size_t>(Exp + 1 - N), '0');
    } else {
        // 12.5 has Digits "125" and Exp 1: two digits go before the separator, the rest after it.
        Out.append(Digits, 0, static_cast<std::size_t>(Exp + 1));
        Out += Sep;
        Out.append(Digits, static_cast<std::size_t>(Exp + 1));
    }
}

std::string FormatFixed(double V, int Decimals, char Sep) {
    std::string S;
    AppendFixed(S, V, Decimals, Sep);
    return S;
}

std::string FormatShortest(double V, char Sep) {
    std::string S;
    AppendShortest(S, V, Sep);
    return S;
}
