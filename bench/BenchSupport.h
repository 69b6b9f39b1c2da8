// Support shared by the benchmark programs: process memory and time figures, the generated
// test programs and the common command line.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using TBenchClock = std::chrono::steady_clock;

// Seconds of wall clock since T0.
double Since(TBenchClock::time_point T0);

// Processor time of this process (user and system, all threads), seconds: steadier than the
// wall clock on a busy machine.
double CpuSeconds();

// Seconds since this process started (to 10 ms).
double SecondsSinceProcessStart();

// A figure of /proc/self/status in bytes, Key with its colon ("VmRSS:", "VmHWM:").
double StatusBytes(const char* Key);

// VmRSS of this process in bytes.
double RssBytes();

// The generated program of Lines lines in Dir, generated when missing and kept for later
// runs: of AKind "mixed" (voxtrel-bench-N.nc, ProgramGenerator.h: short random moves and
// arcs all over the part) or "cam" (voxtrel-cam-N.nc, CamProgram.h: dense finishing passes).
std::string BenchProgram(const std::string& Dir, std::int64_t Lines,
                         const std::string& AKind = "mixed");

// The command line every benchmark shares: --lines N (repeatable, 1 and 10 million lines
// when none is given), --dir DIR and --kind mixed|cam, plus the benchmark's own options.
struct TBenchArgs {
    std::vector<std::int64_t> Lines;
    std::string Dir = "/tmp";
    std::string Kind = "mixed";
};

// An option with a number: --Name K, taken as at least Min.
struct TBenchIntOption {
    const char* Name;
    int* Value;
    int Min;
};

// An option without a value: --Name sets *Value to Set.
struct TBenchFlag {
    const char* Name;
    bool* Value;
    bool Set;
};

// The arguments, or nothing after writing Usage to stderr when one is not understood.
std::optional<TBenchArgs> ParseBenchArgs(int Argc, char** Argv, const char* Usage,
                                         std::initializer_list<TBenchIntOption> Ints = {},
                                         std::initializer_list<TBenchFlag> Flags = {});
