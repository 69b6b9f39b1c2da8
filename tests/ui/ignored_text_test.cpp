// The texts about the lines with something ignored.
#include "IgnoredLinesText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Lines are marked in a TIgnoredLines with a bit mask of kinds, then turned into a summary with
// counts or, through a stream, into one message per line. The plural forms of the line count are
// checked apart.
std::string CheckText(const TIgnoredLines& Lines, std::string_view Name) {
    std::ostringstream Out;
    WriteIgnoredLinesCheck(Lines, Name, Out);
    return Out.str();
}

TEST(IgnoredLinesText, LineCountsTakeTheRussianPluralForms) {
    // The last two digits decide first: 11, 12 and 14 take "строк", and so do 111 and 1012.
    // Otherwise the last digit does, as in 21, 22 and 101.
    const std::pair<std::int32_t, const char*> Cases[] = {
        {0, "0 строк"},       {1, "1 строка"},       {2, "2 строки"},          {4, "4 строки"},
        {5, "5 строк"},       {11, "11 строк"},      {12, "12 строк"},         {14, "14 строк"},
        {21, "21 строка"},    {22, "22 строки"},     {111, "111 строк"},       {101, "101 строка"},
        {1012, "1012 строк"}, {2024, "2024 строки"}, {100000, "100000 строк"},
    };
    for (const auto& [N, Text] : Cases)
        EXPECT_EQ(LineCountText(N), Text) << N;
}

TEST(IgnoredLinesText, ReportAndCheckLines) {
    TIgnoredLines L;
    L.Mark(0, KindBit(TIgnoredKind::ArcByRadius));
    // Mark takes a 0-based line, so 41 prints as 42. A line with two kinds counts once in the
    // total but under both kinds: 2 lines, yet 2 + 1 by kind.
    L.Mark(41, KindBit(TIgnoredKind::OtherAxes) | KindBit(TIgnoredKind::ArcByRadius));
    EXPECT_EQ(IgnoredLinesReport(L), "ignored lines: 2\n"
                                     "ignored arc-by-radius: 2 (Дуга по радиусу R не построена)\n"
                                     "ignored other-axes: 1 (Оси A, B, C, U, V, W не показаны)\n");
    EXPECT_EQ(CheckText(L, "dir/part.nc"),
              "dir/part.nc:1: Дуга по радиусу R не построена\n"
              "dir/part.nc:42: Дуга по радиусу R не построена; Оси A, B, C, U, V, W не показаны\n");
    EXPECT_EQ(IgnoredLinesReport(TIgnoredLines()), "ignored lines: 0\n");
    EXPECT_EQ(CheckText(TIgnoredLines(), "x.nc"), "");
}

} // namespace
