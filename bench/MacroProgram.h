#pragma once
// A macro-heavy program for the extended dialect and the same moves written out: a
// subroutine of a few hundred lines (a raster with half-circle turns) called in a while loop,
// one pass a depth, against a program that writes every pass out with its depth as a number.
// Both run the same moves; the looped one executes a few control lines more a pass.
#include <cstdint>
#include <string>

struct TMacroPrograms {
    std::int64_t Passes = 0;
    std::int64_t WrittenOutLines = 0; // the lines of the written-out program, all executed
    std::int64_t LoopedLines = 0;     // the lines of the looped program in its file
};

// Writes both programs, so that the written-out one has about ExecutedLines lines.
TMacroPrograms GenerateMacroPrograms(const std::string& Looped, const std::string& WrittenOut,
                                     std::int64_t ExecutedLines);
