/*
 * Reads this process's time and memory figures from the system clocks and from /proc, keeps
 * generated test programs on disk and parses the benchmarks' shared command line. BenchProgram
 * hands back a file that is already there and otherwise lets one of the two generators write it.
 * ParseBenchArgs tries the shared options first and passes the rest to TakeOwn, which writes
 * straight into the caller's variables. A /proc figure that cannot be read comes back as 0.
 */
#include "BenchSupport.h"

#include "CamProgram.h"
#include "ProgramGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

double Since(TBenchClock::time_point T0) {
    return std::chrono::duration<double>(TBenchClock::now() - T0).count();
}

double CpuSeconds() {
    timespec T;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) + T.tv_nsec * 1e-9;
}

double SecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat: the start time in clock ticks after boot; the command
    // name (field 2) may hold blanks, so the count starts after its closing parenthesis.
    std::FILE* F = std::fopen("/proc/self/stat", "r");
    char Line[1024] = {};
    const bool Read = F && std::fgets(Line, sizeof Line, F);
    if (F)
        std::fclose(F);
    // The last parenthesis counts, since the command name may contain one itself.
    const char* P = Read ? std::strrchr(Line, ')') : nullptr;
    if (!P)
        return 0;
    unsigned long long Start = 0;
    // P starts on the parenthesis that ends field 2, so the first step lands on the blank before
    // field 3 and the twentieth on the blank before field 22.
    for (int Field = 3; Field <= 22 && *P; ++Field) {
        P = std::strchr(P + 1, ' ');
        if (!P)
            return 0;
        if (Field == 22)
            Start = std::strtoull(P + 1, nullptr, 10);
    }
    timespec Now;
    clock_gettime(CLOCK_BOOTTIME, &Now);
    return static_cast<double>(Now.tv_sec) + Now.tv_nsec * 1e-9 -
           static_cast<double>(Start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The file gives kilobytes: "VmRSS:    2048 kB" yields 2048 * 1024 = 2097152, as atof skips the
// blanks and stops at the unit. The result is 0 when no line starts with Key.
double StatusBytes(const char* Key) {
    std::FILE* F = std::fopen("/proc/self/status", "r");
    char Line[256];
    double V = 0;
    const std::size_t KeyLen = std::strlen(Key);
    while (F && std::fgets(Line, sizeof Line, F))
        if (std::strncmp(Line, Key, KeyLen) == 0)
            V = std::atof(Line + KeyLen) * 1024;
    if (F)
        std::fclose(F);
    return V;
}

double RssBytes() {
    return StatusBytes("VmRSS:");
}

std::string BenchProgram(const std::string& Dir, std::int64_t Lines, const std::string& AKind) {
    const bool Cam = AKind == "cam";
    // The name holds only the kind and the line count, so a kept file has to be deleted before a
    // changed generator shows any effect.
    const std::string File =
        Dir + (Cam ? "/voxtrel-cam-" : "/voxtrel-bench-") + std::to_string(Lines) + ".nc";
    struct stat St;
    if (stat(File.c_str(), &St) == 0)
        return File;
    // Written beside and renamed, so a benchmark started meanwhile never reads half a program.
    const std::string Part = File + ".part-" + std::to_string(getpid());
    if (Cam)
        GenerateCamProgram(Part, Lines);
    else
        GenerateProgram(Part, Lines, false);
    std::rename(Part.c_str(), File.c_str());
    return File;
}

namespace {

// Takes Argv[I] (and its value) when it is one of the benchmark's own options.
bool TakeOwn(int Argc, char** Argv, int& I, std::initializer_list<TBenchIntOption> Ints,
             std::initializer_list<TBenchFlag> Flags) {
    const std::string A = Argv[I];
    // atoi reads text that is no number as 0, so with Min 1 both "--repeat 0" and "--repeat x"
    // give 1.
    for (const TBenchIntOption& O : Ints)
        if (A == O.Name && I + 1 < Argc) {
            *O.Value = std::max(O.Min, std::atoi(Argv[++I]));
            return true;
        }
    for (const TBenchFlag& F : Flags)
        if (A == F.Name) {
            *F.Value = F.Set;
            return true;
        }
    return false;
}

} // namespace

std::optional<TBenchArgs> ParseBenchArgs(int Argc, char** Argv, const char* Usage,
                                         std::initializer_list<TBenchIntOption> Ints,
                                         std::initializer_list<TBenchFlag> Flags) {
    TBenchArgs R;
    for (int I = 1; I < Argc; ++I) {
        const std::string A = Argv[I];
        if (A == "--lines" && I + 1 < Argc)
            R.Lines.push_back(std::atoll(Argv[++I]));
        else if (A == "--dir" && I + 1 < Argc)
            R.Dir = Argv[++I];
        else if (A == "--kind" && I + 1 < Argc &&
                 (Argv[I + 1] == std::string("mixed") || Argv[I + 1] == std::string("cam")))
            R.Kind = Argv[++I];
        else if (!TakeOwn(Argc, Argv, I, Ints, Flags)) {
            // Reached as well by a shared option that comes last without its value and by an
            // unknown word after --kind.
            std::fprintf(stderr, "usage: %s\n", Usage);
            return std::nullopt;
        }
    }
    if (R.Lines.empty())
        R.Lines = {1'000'000, 10'000'000};
    return R;
}
