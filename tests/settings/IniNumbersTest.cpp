/*
 * Checks the conversions between ini text and numbers without any file. A text that is not wholly
 * a number in range gives an empty optional, so a caller can tell "no value" from zero. The
 * decimal separator is an argument, so both separators are tested whatever the locale.
 */
#include "IniNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

TEST(IniNumbersTest, IntegerTexts) {
    // Decimal must fit the signed range, while hexadecimal is taken as a 32-bit pattern:
    // 0xFFFFFFFF is -1, and $100000000, with a 33rd bit, is refused. A sign may stand before the
    // prefix but not after it.
    struct Case {
        const char* Text;
        std::optional<std::int32_t> Expected;
    } Cases[] = {
        {"0", 0},
        {" 12 ", 12},
        {"+12", 12},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$1F", 31},
        {"-$1F", -31},
        {"$FF00000F", -16777201},
        {"0xFFFFFFFF", -1},
        {"$100000000", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"0x-1", std::nullopt},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(IniTextToInt(C.Text), C.Expected) << "'" << C.Text << "'";
}

TEST(IniNumbersTest, FloatTextsFollowTheGivenSeparator) {
    // Only the given separator counts; the other one makes the text unreadable. One side of the
    // separator may be empty but not both, and 1e999 is refused rather than read as infinity.
    struct Case {
        const char* Text;
        char Sep;
        std::optional<double> Expected;
    } Cases[] = {
        {"0.5", '.', 0.5},
        {"0,5", ',', 0.5},
        {"0,5", '.', std::nullopt},
        {"0.5", ',', std::nullopt},
        {"1e-2", '.', 0.01},
        {"1E-2", ',', 0.01},
        {"-1,5E3", ',', -1500.0},
        {" 8 ", '.', 8.0},
        {"+.5", '.', 0.5},
        {"5.", '.', 5.0},
        {"", '.', std::nullopt},
        {".", '.', std::nullopt},
        {"e5", '.', std::nullopt},
        {"1e", '.', std::nullopt},
        {"1.2.3", '.', std::nullopt},
        {"inf", '.', std::nullopt},
        {"nan", '.', std::nullopt},
        {"1e999", '.', std::nullopt},
        {"1 000", '.', std::nullopt},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(IniTextToFloat(C.Text, C.Sep), C.Expected) << "'" << C.Text << "' " << C.Sep;
}

TEST(IniNumbersTest, FloatsAreWrittenShortestWithin15Digits) {
    // 0.1f widened to double is 0.10000000149011612, which 15 significant digits cut to
    // 0.100000001490116.
    struct Case {
        double Value;
        char Sep;
        const char* Expected;
    } Cases[] = {
        {0.5, '.', "0.5"},
        {0.5, ',', "0,5"},
        {8.0, '.', "8"},
        {static_cast<double>(0.1f), '.', "0.100000001490116"},
        {static_cast<double>(0.1f), ',', "0,100000001490116"},
        {-2.25, '.', "-2.25"},
        {0.0, ',', "0"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(IniFloatToText(C.Value, C.Sep), C.Expected);
        // What is written reads back as the same 32- or 64-bit value within 15 digits.
        const auto Back = IniTextToFloat(IniFloatToText(C.Value, C.Sep), C.Sep);
        // Must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(Back.has_value()) << C.Expected;
        // The tolerance is relative, so for 0.0 it is zero and the value must come back exactly.
        EXPECT_NEAR(*Back, C.Value, std::fabs(C.Value) * 1e-14);
    }
}

} // namespace
