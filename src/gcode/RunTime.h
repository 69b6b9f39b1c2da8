#pragma once
// The machining time of an interpreted program: the whole and, per program line, the time
// from the start of the program to the end of that line.
#include "BigMemory.h"

#include <cstdint>
#include <optional>
#include <string>

struct TRunTime {
    // The timed moves, in seconds.
    double Seconds = 0;
    // Cutting moves read before any usable feed rate (no F yet, or F 0) have no speed: they
    // are left out of Seconds and counted here.
    double UntimedLength = 0;           // millimetres
    std::int32_t UntimedMoves = 0;      // segments of the drawn path
    std::int32_t FirstUntimedLine = -1; // -1: every cutting move was timed
    // Per program line, the seconds from the start to the end of that line (one 32-bit float
    // a line). Empty after a failed interpretation.
    TBigArray<float> LineSeconds;

    bool HasUntimed() const { return UntimedMoves > 0; }
    // The seconds to the end of Line, none for a line outside the table.
    std::optional<double> SecondsToLine(std::int32_t Line) const;
    // True when untimed moves lie on Line or before it, so that its time is only a lower bound.
    bool UntimedUpTo(std::int32_t Line) const {
        return FirstUntimedLine >= 0 && Line >= FirstUntimedLine;
    }
    void Clear();
};

// "H:MM:SS", the seconds rounded to the nearest whole second; hours take as many digits as they
// need. A value that is not finite gives "inf", one below zero "0:00:00".
std::string FormatRunTime(double Seconds);
