// Line preparation, letter values and number conversions.
#include "Errors.h"
#include "LinePrepReference.h"
#include "gCodeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Each raw line goes through both PrepareLine and the step-by-step reference, so a wrong
// expectation in the table shows up as two failures. The table pins the order of the rules:
// parentheses are resolved before the semicolon cuts the rest, a lone closing one stays in the
// text, and control characters vanish at the ends but \x01 survives in the middle, where only
// blanks and tabs go.
TEST(PrepareLine, RemovesCommentsAndBlanks) {
    struct Case {
        const char* Raw;
        const char* Prepared;
    } Cases[] = {
        {"  g01 x 10.5 y-3 (approach) ; fast", "g01x10.5y-3"},
        {"G1 (a (b) c) X5", "G1X5"},
        {"G1 X5 ; note )", "G1X5"},
        {"G1 X5 )", "G1X5)"},
        {"  / G0 X0", "/G0X0"},
        {"N5 /G0", "N5/G0"},
        {"(only a comment)", ""},
        {" \t  \r", ""},
        {"G1\tX1 (x;y) Y2 ; (z)", "G1X1Y2"},
        {"\x01G1 X5\x02", "G1X5"},
        {"G1\x01 X5 ;c", "G1\x01X5"},
        {"Фреза (Ø6) G0", "ФрезаG0"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(PrepareLine(C.Raw, 0), C.Prepared) << C.Raw;
        EXPECT_EQ(PrepareLineStepByStep(C.Raw, 0), C.Prepared) << C.Raw;
    }
    std::string Buffer;
    EXPECT_EQ(PrepareLineUpper("  g01 x 10.5 y-3 (approach) ; fast", 0, Buffer), "G01X10.5Y-3");
    // A short line after a long one shows that nothing of the earlier, longer result remains in
    // the buffer.
    EXPECT_EQ(PrepareLineUpper("x1", 0, Buffer), "X1"); // the buffer is reused
    EXPECT_EQ(PrepareLineUpper("", 0, Buffer), "");
}

TEST(PrepareLine, UnbalancedParenthesisNamesTheLine) {
    // Parentheses are matched before the semicolon is looked at, so an open one inside a trailing
    // comment is rejected too. In "((a)" the depth reaches two and falls back only to one, which
    // also counts as open.
    struct Case {
        const char* Raw;
        std::int32_t Index;
        const char* Message;
    } Cases[] = {
        {"G1 X5 (open", 7, "Не парные круглые скобки в строке 7"},
        {"G1 X5 ; note (", 0, "Не парные круглые скобки в строке 0"},
        {"G01 X5 (cut", 123456, "Не парные круглые скобки в строке 123456"},
        {"((a)", 3, "Не парные круглые скобки в строке 3"},
    };
    for (const auto& C : Cases) {
        try {
            PrepareLine(C.Raw, C.Index);
            // Reached only if nothing was thrown; the try block is used instead of EXPECT_THROW
            // because the message has to be compared as well.
            ADD_FAILURE() << C.Raw;
        } catch (const EgCodeError& E) {
            EXPECT_STREQ(E.what(), C.Message);
        }
        std::string Out;
        EXPECT_THROW(PrepareLineUpper(C.Raw, C.Index, Out), EgCodeError);
    }
}

// The one-pass preparation agrees with the step-by-step rules on random lines made of the
// characters that matter, including in what it rejects.
TEST(PrepareLine, AgreesWithTheStepByStepRules) {
    // short lines and lines long enough for the sixteen-character steps, few and many specials
    const std::string Alphabets[] = {"((()));; \t\x01G1X5.-/a",
                                     "gxyz0123456789.-  \t(;)ABC\xD0\xA4"};
    // The fixed seed makes a failing line come back on every run.
    std::mt19937 Rng(12345);
    for (int N = 0; N < 40000; ++N) {
        // Even rounds take the alphabet dense in specials with 0 to 13 characters, odd rounds the
        // sparse one with 0 to 69, enough for four full steps of sixteen and a remainder. The
        // bytes of the Cyrillic letter are drawn one at a time, so half a letter can occur.
        const std::string& Alphabet = Alphabets[N % 2];
        std::string Line;
        const auto Len = N % 2 ? Rng() % 70 : Rng() % 14;
        for (unsigned I = 0; I < Len; ++I)
            Line += Alphabet[Rng() % Alphabet.size()];
        std::string Fast, Slow;
        bool FastFailed = false, SlowFailed = false;
        try {
            Fast = PrepareLine(Line, 1);
        } catch (const EgCodeError&) {
            FastFailed = true;
        }
        try {
            Slow = PrepareLineStepByStep(Line, 1);
        } catch (const EgCodeError&) {
            SlowFailed = true;
        }
        ASSERT_EQ(FastFailed, SlowFailed) << '"' << Line << '"';
        // After a rejection both strings are still empty, so this comparison says something only
        // about accepted lines.
        ASSERT_EQ(Fast, Slow) << '"' << Line << '"';
        if (!FastFailed) {
            // Only ASCII letters are raised here, so bytes of multibyte characters must pass
            // through PrepareLineUpper unchanged.
            std::string Buffer, Upper = Slow;
            for (char& C : Upper)
                C = (C >= 'a' && C <= 'z') ? static_cast<char>(C - 32) : C;
            TLetterPositions Letters;
            ASSERT_EQ(PrepareLineUpper(Line, 1, Buffer, Letters), Upper);
            // Slots 0 to 25 stand for A to Z and hold the zero-based place of the first such
            // letter in the prepared text. For "G1X5" slot 6 is 0, slot 23 is 2 and the others are
            // NoLetter.
            for (char L = 'A'; L <= 'Z'; ++L) {
                const auto P = Upper.find(L);
                ASSERT_EQ(Letters[static_cast<std::size_t>(L - 'A')],
                          P == std::string::npos ? NoLetter : static_cast<std::uint32_t>(P));
            }
            // the line followed by bytes that may be read: blanks, specials and plain ones
            const std::string Padded = Line + Alphabet.substr(N % 7) + std::string(16, 'x');
            // The output gets sixteen bytes more than the line, the room this overload is given
            // beyond the longest possible result.
            std::string Out(Line.size() + 16, '\0');
            TLetterPositions PaddedLetters;
            TLetterSet Set;
            ASSERT_EQ(PrepareLineUpper(std::string_view(Padded).substr(0, Line.size()), 1,
                                       Out.data(), PaddedLetters, Set, true),
                      Upper)
                << '"' << Line << '"';
            ASSERT_EQ(PaddedLetters, Letters);
        }
    }
}

// The position is one-based and names the opening parenthesis; only that comment goes, which is
// why the reference calls this in a loop. Nested pairs are counted: "(b(c)d)" goes as a whole,
// while "(b(c)d" ends one level deep and throws.
TEST(CutParenComment, CutsOneCommentAtPosition) {
    EXPECT_EQ(CutParenComment("A(b)C(d)", 2, 0), "AC(d)");
    EXPECT_EQ(CutParenComment("A(b(c)d)E", 2, 0), "AE");
    EXPECT_THROW(CutParenComment("A(b(c)d", 2, 4), EgCodeError);
}

// Zero can mean "not found" because positions start at one. Searching "G1X5X6" from 4 passes over
// the X at 3 and gives 5.
TEST(FindLetter, PositionsAreOneBased) {
    EXPECT_EQ(FindLetter('X', "G1X5X6", 1), 3);
    EXPECT_EQ(FindLetter('X', "G1X5X6", 4), 5);
    EXPECT_EQ(FindLetter('Z', "G1X5", 1), 0);
    EXPECT_EQ(FindLetter('G', "G1X5", 5), 0); // beyond the end
    EXPECT_EQ(FindLetter('G', "", 1), 0);
}

// The position is both input and output: it enters just after the letter and leaves on the first
// character outside the run of digits, signs and points. "10.5" read from 2 leaves it at 6, on the
// Y; an empty run leaves it where it was. Malformed runs such as "+-.9" are still collected whole.
TEST(ReadNumberText, ReadsTheRunAndAdvances) {
    struct Case {
        const char* Line;
        std::int32_t From;
        const char* Text;
        std::int32_t After;
    } Cases[] = {
        {"X10.5Y-3", 2, "10.5", 6}, {"X1,5", 2, "1", 3}, {"XY", 2, "", 2}, {"X", 2, "", 2},
        {"X+-.9E3", 2, "+-.9", 6},
    };
    for (const auto& C : Cases) {
        std::int32_t Pos = C.From;
        EXPECT_EQ(ReadNumberText(C.Line, Pos), C.Text) << C.Line;
        EXPECT_EQ(Pos, C.After) << C.Line;
    }
}

// Conversion takes the longest sensible beginning and ignores the rest, so "1.2.3" gives 1.2 and
// "--1", with no digit after its first sign, gives 0. The comparison is exact, not within a
// tolerance, so each result must be the same double as the literal.
TEST(NumberTextToReal, ValidAndMalformedTexts) {
    struct Case {
        const char* Text;
        double Value;
    } Cases[] = {
        {"10.5", 10.5},
        {"-3", -3},
        {"+2", 2},
        {"-.5", -0.5},
        {"5.", 5},
        {".", 0},
        {"", 0},
        {"+", 0},
        {"-", 0},
        {"-.", 0},
        {"1.2.3", 1.2},
        {"1-2", 1},
        {"--1", 0},
        {"+-1", 0},
        {"007", 7},
        {".25", 0.25},
        {"-0.0001", -0.0001},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(NumberTextToReal(C.Text), C.Value) << C.Text;
    // Four hundred nines exceed the largest double and give infinity with the sign kept; a one
    // after four hundred zeros is below the smallest and gives zero.
    EXPECT_EQ(NumberTextToReal(std::string(400, '9')), HUGE_VAL);
    EXPECT_EQ(NumberTextToReal("-" + std::string(400, '9')), -HUGE_VAL);
    EXPECT_EQ(NumberTextToReal("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(StrToInt, StrictAndDefaultConversions) {
    EXPECT_EQ(StrToInt("01"), 1);
    EXPECT_EQ(StrToInt("+5"), 5);
    EXPECT_EQ(StrToInt("-2147483648"), -2147483648LL);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    // 2147483648 is one above the 32-bit maximum and fails with the same message as malformed
    // text. StrToIntDef must return its default for exactly the inputs StrToInt rejects.
    for (const char* Bad : {"", "1.5", "+", "-", "2147483648", "1-2", "99999999999999999999"}) {
        try {
            StrToInt(Bad);
            ADD_FAILURE() << Bad;
        } catch (const EConvertError& E) {
            EXPECT_EQ(std::string(E.what()),
                      "'" + std::string(Bad) + "' is not a valid integer value");
        }
        EXPECT_EQ(StrToIntDef(Bad, 42), 42);
    }
    EXPECT_EQ(StrToIntDef("12000", 0), 12000);
}

} // namespace
