// The packed program text hands out exactly the lines it was given, in any order, across its
// blocks; a stopped packing gives nothing; the plain form serves when packing failed.
#include "Errors.h"
#include "ProgramText.h"
#include "TextLines.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <string>
#include <vector>

namespace {

TTextLines LinesOf(const std::string& Bytes) {
    TTextLines Lines;
    Lines.SetBytes(Bytes);
    return Lines;
}

// Every line of AText as the plain lines have it, asked for from the last to the first and
// then from the first on, so that blocks are unpacked again after leaving the cache.
void ExpectSameLines(const TTextLines& ALines, const TProgramText& AText) {
    ASSERT_EQ(AText.Count(), ALines.Count());
    for (std::int32_t I = ALines.Count() - 1; I >= 0; --I)
        ASSERT_EQ(AText[I], ALines[I]) << I;
    for (std::int32_t I = 0; I < ALines.Count(); ++I)
        ASSERT_EQ(AText[I], ALines[I]) << I;
}

std::string ManyLines(int ACount) {
    std::string Bytes;
    for (int I = 0; I < ACount; ++I)
        Bytes += "N" + std::to_string(I) + (I % 7 ? " G1 X" + std::to_string(I * 0.25) : "") +
                 (I % 3 ? "\r\n" : "\n");
    return Bytes;
}

TEST(ProgramText, PackedLinesAreTheLinesGiven) {
    const std::string Long(3 * TProgramText::BlockBytes + 5, 'X');
    const std::string Cases[] = {
        "",
        "M30",
        "G0 X1\r\n\r\n(тест)\n\nM30\n",
        ManyLines(40000),                                    // many blocks
        "G1 X1\n" + Long + "\nG1 X2\n" + Long + Long + "\n", // lines longer than a block
    };
    for (const std::string& Bytes : Cases) {
        SCOPED_TRACE(Bytes.substr(0, 40));
        const TTextLines Lines = LinesOf(Bytes);
        const std::unique_ptr<TProgramText> Text = TProgramText::Pack(Lines);
        ASSERT_NE(Text, nullptr);
        ExpectSameLines(Lines, *Text);
        if (Bytes.size() > 4 * TProgramText::BlockBytes && Bytes.find(Long) == std::string::npos) {
            EXPECT_LT(Text->MemoryBytes(), Bytes.size() / 2);
        }
    }
}

TEST(ProgramText, AskingOutsideTheLinesRaises) {
    const std::unique_ptr<TProgramText> Text = TProgramText::Pack(LinesOf("A\nB\n"));
    EXPECT_THROW((*Text)[2], EListError);
    EXPECT_THROW((*Text)[-1], EListError);
    EXPECT_THROW(TProgramText()[0], EListError);
}

TEST(ProgramText, AStoppedPackingGivesNothing) {
    std::stop_source Stop;
    Stop.request_stop();
    EXPECT_EQ(TProgramText::Pack(LinesOf(ManyLines(100)), Stop.get_token()), nullptr);
}

TEST(ProgramText, PlainTextServesTheSame) {
    const std::string Bytes = ManyLines(1000);
    const std::unique_ptr<TProgramText> Text = TProgramText::Plain(LinesOf(Bytes));
    ExpectSameLines(LinesOf(Bytes), *Text);
}

TEST(ProgramText, KnowsTheCellsOfItsLongestLine) {
    // The longest in bytes is not the longest in cells: Cyrillic letters take two bytes.
    const std::pair<std::string, std::size_t> Cases[] = {
        {"", 0},
        {"G1\n", 2},
        {"G1 X1\nжжжжжжжжж\nXXXXXXXXXX\nG0\n", 10},
        {"XXXXXXXXXX\nжжжжжжжжжжж\n", 11},
        {"G1\n" + std::string(3 * TProgramText::BlockBytes, 'X') + "\nM30",
         3 * TProgramText::BlockBytes},
    };
    for (const auto& [Bytes, Cells] : Cases) {
        EXPECT_EQ(TProgramText::Pack(LinesOf(Bytes))->LongestLineCells(), Cells)
            << Bytes.substr(0, 30);
        EXPECT_EQ(TProgramText::Plain(LinesOf(Bytes))->LongestLineCells(), Cells)
            << Bytes.substr(0, 30);
    }
}

} // namespace
