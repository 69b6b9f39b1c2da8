// The texts of the machining-time estimate for the File and Selection tabs and --info.
#include "RunTimeText.h"

#include <gtest/gtest.h>

namespace {

// Lines holds running totals from the program start, not each line's own duration, so a line that
// takes no time repeats the value before it. The defaults describe a program with nothing untimed,
// where -1 stands for no such line.
TRunTime Time(double Seconds, std::vector<float> Lines, std::int32_t Untimed = 0,
              double UntimedLength = 0, std::int32_t FirstUntimedLine = -1) {
    TRunTime R;
    R.Seconds = Seconds;
    for (float S : Lines)
        R.LineSeconds.PushBack(S);
    R.UntimedMoves = Untimed;
    R.UntimedLength = UntimedLength;
    R.FirstUntimedLine = FirstUntimedLine;
    return R;
}

TEST(RunTimeText, TheWholeTimeAndWhatItLeavesOut) {
    // 3725.4 s is 1 h, 2 min and 5.4 s: the clock form shows whole seconds, the report's second
    // row keeps a tenth.
    const TRunTime Timed = Time(3725.4, {5, 3725.4f});
    EXPECT_EQ(RunTimeText(Timed, ','), "1:02:05");
    EXPECT_EQ(RunTimeHint(Timed), "");
    EXPECT_EQ(RunTimeReport(Timed), "run time: 1:02:05\nrun time seconds: 3725.4\n");

    const TRunTime Untimed = Time(754.04, {0, 0, 754.04f}, 33, 17.5, 1);
    EXPECT_EQ(RunTimeText(Untimed, ','), "≥ 0:12:34 (без F: 17,50 мм)");
    EXPECT_EQ(RunTimeText(Untimed, '.'), "≥ 0:12:34 (без F: 17.50 мм)");
    EXPECT_EQ(RunTimeHint(Untimed),
              "Рабочие ходы до первой подачи F не учтены: 33 сегм., начиная со строки 1");
    // The report takes no separator and writes a point.
    EXPECT_EQ(RunTimeReport(Untimed), "run time: 0:12:34\nrun time seconds: 754.0\n"
                                      "untimed cutting moves: 33, 17.50 mm before any F\n");
}

TEST(RunTimeText, ALinesTimeIsALowerBoundFromTheFirstUntimedLineOn) {
    const TRunTime R = Time(70, {10, 10, 70}, 2, 5, 1);
    struct Case {
        std::int32_t Line;
        const char* Text;
    } Cases[] = {{0, "0:00:10"}, {1, "≥ 0:00:10"}, {2, "≥ 0:01:10"}, {3, "?"}, {-1, "?"}};
    for (const Case& C : Cases)
        EXPECT_EQ(LineTimeText(R, C.Line), C.Text) << C.Line;
    EXPECT_EQ(LineTimeText(Time(70, {10, 10, 70}), 2), "0:01:10");
}

} // namespace
