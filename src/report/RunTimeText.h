#pragma once
// The texts of the machining-time estimate: the File tab's "Время:", the Selection tab's
// "Время от начала:" and the lines of voxtrel --info. Standard library only.
#include "RunTime.h"

#include <cstdint>
#include <string>

// "H:MM:SS". Cutting moves before any feed rate are not timed; then the time is a lower bound
// and says what it leaves out: "≥ 0:12:34 (без F: 17,50 мм)", the length with two decimals
// and DecimalSeparator.
std::string RunTimeText(const TRunTime& R, char DecimalSeparator);

// The tool tip of the File tab's time when cutting moves were not timed; empty otherwise.
std::string RunTimeHint(const TRunTime& R);

// The time from the start of the program to the end of Line: "H:MM:SS", "≥ H:MM:SS" when
// untimed cutting moves lie on Line or before it, "?" for a line outside the program.
std::string LineTimeText(const TRunTime& R, std::int32_t Line);

// For voxtrel --info: "run time: H:MM:SS" and "run time seconds: S" (one decimal, "."), and
// when cutting moves had no feed rate "untimed cutting moves: N, L mm before any F" (L with
// two decimals); each line ended by '\n'.
std::string RunTimeReport(const TRunTime& R);
