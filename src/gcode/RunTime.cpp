/*
 * Looks up the time to a program line, resets the totals and writes seconds as text.
 */
#include "RunTime.h"

#include <cmath>
#include <cstdio>

std::optional<double> TRunTime::SecondsToLine(std::int32_t Line) const {
    if (Line < 0 || static_cast<std::size_t>(Line) >= LineSeconds.Size())
        return std::nullopt;
    return LineSeconds[static_cast<std::size_t>(Line)];
}

void TRunTime::Clear() {
    Seconds = 0;
    UntimedLength = 0;
    UntimedMoves = 0;
    FirstUntimedLine = -1;
    LineSeconds.Clear();
}

// 3725.6 rounds to 3726 and gives "1:02:06". Rounding comes before the split, so 59.7 becomes
// "0:01:00" and the seconds field never shows 60; NaN gives "inf" too.
std::string FormatRunTime(double Seconds) {
    if (!std::isfinite(Seconds))
        return "inf";
    // Beyond about 10^15 seconds the whole seconds are no longer exact in a double.
    const double Whole = std::round(std::fmin(std::fmax(Seconds, 0.0), 1e15));
    const auto Total = static_cast<unsigned long long>(Whole);
    char Text[48];
    std::snprintf(Text, sizeof Text, "%llu:%02llu:%02llu", Total / 3600, Total / 60 % 60,
                  Total % 60);
    return Text;
}
