// Decimal separators and number formatting for files the user reads.
#include "LocaleFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The language part decides: "ru" alone is enough, and an encoding or a modifier such as "@euro"
// changes nothing. An empty name gives a point, which the next test relies on when no variable is
// set.
TEST(LocaleFormat, SeparatorOfLocaleNames) {
    struct Case {
        const char* Name;
        char Sep;
    } Cases[] = {
        {"", '.'},
        {"C", '.'},
        {"POSIX", '.'},
        {"C.UTF-8", '.'},
        {"ru_RU.UTF-8", ','},
        {"ru_RU", ','},
        {"ru", ','},
        {"uk_UA.KOI8-U", ','},
        {"de_DE@euro", ','},
        {"fr_FR.UTF-8", ','},
        {"en_US.UTF-8", '.'},
        {"en_GB", '.'},
        {"ja_JP.eucJP", '.'},
        {"zh_CN.UTF-8", '.'},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DecimalSeparatorOfLocale(C.Name), C.Sep) << C.Name;
}

// The process's own locale settings are neither used nor changed.
TEST(LocaleFormat, EnvironmentDecidesAndCLocaleStays) {
    // A null second argument only asks for the setting. The answer is copied because a later
    // setlocale call may overwrite the returned text.
    const std::string Before = std::setlocale(LC_NUMERIC, nullptr);
    const char* Names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::string Name;
    // The first variable that is set and not empty wins, in the POSIX order. With LC_ALL empty and
    // LANG set to ru_RU.UTF-8, the loop passes over LC_ALL and ends at LANG if LC_NUMERIC is unset
    // too.
    for (const char* Var : Names)
        if (const char* V = std::getenv(Var); V && *V) {
            Name = V;
            break;
        }
    EXPECT_EQ(LocaleDecimalSeparator(), DecimalSeparatorOfLocale(Name));
    if (Name.starts_with("ru_")) {
        EXPECT_EQ(LocaleDecimalSeparator(), ',');
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), Before);
}

// The sign is dropped only when every printed digit is zero: -0.00004 rounds to "0.0000", while
// -0.00006 rounds to "-0.0001" and keeps it. Infinities and NaN have no separator, so both forms
// are equal.
TEST(LocaleFormat, FixedMatchesPrintfButNeverNegativeZero) {
    struct Case {
        double V;
        const char* Point;
        const char* Comma;
    } Cases[] = {
        {10, "10.0000", "10,0000"},
        {-1, "-1.0000", "-1,0000"},
        {0.123456, "0.1235", "0,1235"},
        {-0.00004, "0.0000", "0,0000"},
        {-0.0, "0.0000", "0,0000"},
        {-0.00006, "-0.0001", "-0,0001"},
        {1e20, "100000000000000000000.0000", "100000000000000000000,0000"},
        {INFINITY, "inf", "inf"},
        {-INFINITY, "-inf", "-inf"},
        {NAN, "nan", "nan"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(FormatFixed(C.V, 4, '.'), C.Point);
        EXPECT_EQ(FormatFixed(C.V, 4, ','), C.Comma);
    }
    std::mt19937_64 Rng(7);
    std::uniform_real_distribution<double> Scale(-8, 6);
    for (int I = 0; I < 20000; ++I) {
        // Magnitudes run from about 1e-9 to 1e8. The last factor can be zero, which with a
        // negative sign gives a negative zero.
        const double V = (Rng() % 2 ? -1 : 1) * std::pow(10.0, Scale(Rng)) * (Rng() % 1000) / 7;
        char Buf[128];
        std::snprintf(Buf, sizeof Buf, "%.4f", V);
        std::string Expected = Buf;
        if (Expected == "-0.0000")
            Expected = "0.0000";
        ASSERT_EQ(FormatFixed(V, 4, '.'), Expected) << V;
    }
    // exact ties round to even like printf; values next to them round by their true value
    for (int K = -4000; K <= 4000; ++K)
        for (double V : {K / 32768.0, std::nextafter(K / 32768.0, 1e9),
                         std::nextafter(K / 32768.0, -1e9), K + 0.99995, K * 1e9 + 0.00015}) {
            // A tie here is K = 1024: 0.03125 lies halfway between 0.0312 and 0.0313 and goes to
            // the even 0.0312. Its neighbour one step above must give 0.0313.
            char Buf[128];
            std::snprintf(Buf, sizeof Buf, "%.4f", V);
            std::string Expected = Buf;
            if (Expected == "-0.0000")
                Expected = "0.0000";
            ASSERT_EQ(FormatFixed(V, 4, '.'), Expected) << V;
            // Two decimals move the point where the sign disappears: -100 / 32768 is about
            // -0.00305, which prints as "-0.0031" with four decimals but as "0.00" with two.
            std::snprintf(Buf, sizeof Buf, "%.2f", V);
            Expected = Buf;
            if (Expected == "-0.00")
                Expected = "0.00";
            ASSERT_EQ(FormatFixed(V, 2, '.'), Expected) << V;
        }
}

// The short form agrees with the exact decimal expansion for every number of decimals it
// takes, across magnitudes that put the binary point on either side of the scaled value, and
// leaves what it does not take to the long form.
TEST(LocaleFormat, ShortFixedFormForOneToNineDecimals) {
    std::mt19937_64 Rng(11);
    std::uniform_real_distribution<double> Exponent(-12, 17);
    for (int Decimals = 1; Decimals <= 9; ++Decimals) {
        // The short form takes values whose scaled size stays below 1e18, which fits a 64-bit
        // integer. With four decimals that means below 1e14, with nine below 1e9.
        const double Limit = 1e18 / std::pow(10.0, Decimals);
        for (int I = 0; I < 20000; ++I) {
            double V = (Rng() % 2 ? -1 : 1) * std::pow(10.0, Exponent(Rng));
            // For example 0.1 * 64 rounds to 6, and with an exponent of -6 this gives 0.09375, an
            // exact tie at four decimals.
            if (I % 4 == 0) // a tie or its neighbour: a multiple of a power of two
                V = std::ldexp(std::round(V * 64), -6 - static_cast<int>(Rng() % 8));
            char Short[CFixedShortMax];
            // The result is the end of the written text, and the text is taken from that pointer
            // rather than from a terminating zero; null means the value was refused.
            char* End = WriteFixedShort(Short, V, Decimals, '.');
            if (!(std::fabs(V) < Limit)) {
                ASSERT_EQ(End, nullptr) << V << " " << Decimals;
                continue;
            }
            char Buf[400];
            char* Last =
                std::to_chars(Buf, Buf + sizeof Buf, V, std::chars_format::fixed, Decimals).ptr;
            std::string Expected(Buf, Last);
            // Without any nonzero digit the value was rounded to zero, so the minus that to_chars
            // writes has to go before comparing.
            if (Expected.find_first_of("123456789") == std::string::npos && Expected[0] == '-')
                Expected.erase(0, 1);
            ASSERT_NE(End, nullptr) << V;
            ASSERT_EQ(std::string(Short, End), Expected) << Decimals;
        }
    }
    char Short[CFixedShortMax];
    // The limit itself is already refused: 1e14 with four decimals reaches 1e18 exactly.
    for (double V : {double(INFINITY), -double(INFINITY), double(NAN), 1e14})
        EXPECT_EQ(WriteFixedShort(Short, V, 4, '.'), nullptr) << V;
    EXPECT_EQ(WriteFixedShort(Short, 1.5, 0, '.'), nullptr);
    EXPECT_EQ(WriteFixedShort(Short, 1.5, 10, '.'), nullptr);
    // Doubles just below 1e14 are 1/64 apart, so this is 99999999999999.984375, the largest value
    // accepted with four decimals.
    char* End = WriteFixedShort(Short, std::nextafter(1e14, 0), 4, ',');
    EXPECT_EQ(std::string(Short, End), "99999999999999,9844");
}

// At most fifteen significant digits are kept and trailing zeros dropped. 123456789012345 still
// fits as plain digits, whereas 1e15 would need sixteen and takes the exponent form; on the small
// side 0.00001 stays plain and 0.0000012345 does not. Infinity and NaN are in capitals here,
// unlike in FormatFixed.
TEST(LocaleFormat, ShortestFormWithFifteenDigits) {
    struct Case {
        double V;
        const char* Text;
    } Cases[] = {
        {0.5, "0,5"},
        {8, "8"},
        {static_cast<double>(0.1f), "0,100000001490116"},
        {-2.5, "-2,5"},
        {0, "0"},
        {100, "100"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {1.5e-7, "1,5E-7"},
        {0.00001, "0,00001"},
        {0.000012345, "0,000012345"},
        {0.0000012345, "1,2345E-6"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {INFINITY, "INF"},
        {NAN, "NAN"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FormatShortest(C.V, ','), C.Text) << C.V;
    EXPECT_EQ(FormatShortest(0.5, '.'), "0.5");
}

} // namespace
