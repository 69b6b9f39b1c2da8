// Throughput of reading and interpreting programs, of timing them again with other motion
// settings and of the exports, each against the floor:
// streaming the file and converting every number after X, Y, Z, I and J with std::from_chars.
// Every measurement runs in a fresh process of its own, so that its peak memory and its first
// touches of memory are those a user's load would see.
//
//   gcode_bench [--lines N]... [--dir DIR] [--repeat R] [--lf] [--keep] [--macro]
// --macro measures instead the extended dialect on a program of about N executed lines made by
// a loop over a subroutine of a few hundred lines, against the same lines written out.
// --keep leaves the generated program in DIR (voxtrel-bench-N.nc). One measurement of a program
// of your own: gcode_bench --child load|load-extended|floor|cor|dxf FILE.
#include "BenchSupport.h"
#include "Dialect.h"
#include "FilePaths.h"
#include "LineEntries.h"
#include "MacroProgram.h"
#include "PlaybackIndex.h"
#include "ProgramGenerator.h"
#include "gCodeDxfOut.h"
#include "gCodeReader.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using TClock = TBenchClock;
using TResult = std::map<std::string, double>;

// ---- the measurements, each run in a child process ------------------------------------------

void NumbersOfLine(const char* P, const char* End, double& Sum, long& Count) {
    // Sum and Count carry on over all calls for one file. After a number, P goes back to its last
    // character because the loop adds one: in "X12.5Y3" the number ends before the Y, P is set to
    // the 5 and the next round sees the Y.
    for (; P < End; ++P) {
        const char C = *P;
        if (C == 'X' || C == 'Y' || C == 'Z' || C == 'I' || C == 'J') {
            double V;
            auto R = std::from_chars(P + 1, End, V);
            // from_chars takes no plus sign and no macro expression, so after such a letter
            // nothing is counted and the scan goes on with the next character.
            if (R.ec == std::errc()) {
                Sum += V;
                ++Count;
                P = R.ptr - 1;
            }
        }
    }
}

// Streams the file in blocks of up to 1 MiB, converts the numbers in the whole lines of each block
// and carries the cut-off rest over to the next.
TResult MeasureFloor(const std::string& File) {
    const double C0 = CpuSeconds();
    const auto T0 = TClock::now();
    const int Fd = ::open(File.c_str(), O_RDONLY);
    std::vector<char> Buf(1 << 20);
    std::size_t Have = 0;
    double Sum = 0;
    long Count = 0;
    for (;;) {
        const ssize_t N = ::read(Fd, Buf.data() + Have, Buf.size() - Have);
        if (N <= 0)
            break;
        Have += static_cast<std::size_t>(N);
        // Only text up to the last newline is converted, as a number at the end of a block may be
        // cut in two. With "X1\nX2" in the buffer Done is 3, "X2" moves to the front and the next
        // read appends after it.
        const char* Last = static_cast<const char*>(memrchr(Buf.data(), '\n', Have));
        const std::size_t Done = Last ? static_cast<std::size_t>(Last - Buf.data()) + 1 : 0;
        NumbersOfLine(Buf.data(), Buf.data() + Done, Sum, Count);
        std::memmove(Buf.data(), Buf.data() + Done, Have - Done);
        Have -= Done;
    }
    // The last line of a file need not end in a newline; what is left of it is converted here, and
    // with Have at 0 the call does nothing.
    NumbersOfLine(Buf.data(), Buf.data() + Have, Sum, Count);
    ::close(Fd);
    return {{"seconds", Since(T0)},
            {"cpu", CpuSeconds() - C0},
            {"numbers", double(Count)},
            {"checksum", Sum}};
}

TResult MeasureLoad(const std::string& File, TDialect Dialect) {
    // Taken before the reader exists, so that the peak below leaves out what the process itself
    // occupies from the start.
    const double Baseline = StatusBytes("VmRSS:");
    const double C0 = CpuSeconds();
    const auto T0 = TClock::now();
    TgCodeReader R;
    UseDialect(R, Dialect);
    R.LoadFormFile(File);
    const double ReadCpu = CpuSeconds() - C0;
    const double Lines = R.LinesCount();
    R.Recognize();
    R.Clear();
    const double Seconds = Since(T0);
    const double Cpu = CpuSeconds() - C0;
    double Coordinates = 0;
    // A negative MCode marks an entry that holds a coordinate; PathBounds goes by the same test.
    for (const auto& P : R.Points())
        Coordinates += P.MCode() < 0;
    // VmHWM is the highest resident size so far and does not fall when memory is freed, so it is
    // read before the index below adds memory of its own. A second load in the same process could
    // not be measured this way.
    const double Peak = StatusBytes("VmHWM:") - Baseline;
    // The program list's lookup from a row to its segments: the index, and the row of the
    // middle entry, which in a looped program ran in every pass.
    auto T1 = TClock::now();
    const TLineEntries Index(R.Points(), R.LinesCount());
    const double IndexSeconds = Since(T1);
    const std::int32_t Row = R.Points().Count() ? R.Points()[R.Points().Count() / 2].Line() : 0;
    T1 = TClock::now();
    const double Stretches = double(Index.StretchesOf(Row).size());
    const double LookupSeconds = Since(T1);
    return {{"seconds", Seconds},
            {"cpu", Cpu},
            {"readcpu", ReadCpu},
            {"lines", Lines},
            {"entries", double(R.Points().Count())},
            {"coordinates", Coordinates},
            {"peak", Peak},
            {"indexseconds", IndexSeconds},
            {"lookupseconds", LookupSeconds},
            {"stretches", Stretches}};
}

// Timing the loaded program again with other motion settings, against interpreting its text
// again (the text held in memory, the points' memory reused), and what the record of the
// moves that makes it possible takes.
TResult MeasureRetime(const std::string& File) {
    TgCodeReader R;
    R.LoadFormFile(File);
    R.Recognize();
    auto T0 = TClock::now();
    R.Recognize();
    const double Reinterpret = Since(T0);
    R.Clear();
    const double C0 = CpuSeconds();
    T0 = TClock::now();
    R.Retime({3000, 800, 0.02});
    const double Seconds = Since(T0);
    const TMotionRecord& M = R.MotionRecord();
    return {{"seconds", Seconds},
            {"cpu", CpuSeconds() - C0},
            {"reinterpret", Reinterpret},
            {"entries", double(R.Points().Count())},
            {"feeds", double(M.Feeds().Size())},
            {"arcs", double(M.ArcRuns().Size())},
            {"recordbytes", double(M.Bytes())},
            {"runtime", R.RunTime().Seconds}};
}

// The index that plays the program back in the machine's time: building it, and the slowest of
// many seeks to moments spread over the run (the position there and the next line's end).
TResult MeasurePlayback(const std::string& File) {
    // Loading, interpreting and Clear stay outside the time; only Build is measured as "seconds",
    // the figure by which Best picks a run. The seek times therefore come from the run with the
    // fastest build, not from the one with the fastest seeks.
    TgCodeReader R;
    R.LoadFormFile(File);
    R.Recognize();
    R.Clear();
    TPlaybackIndex Index;
    const double C0 = CpuSeconds();
    auto T0 = TClock::now();
    Index.Build(R.SharedPoints(), R.MotionRecord(), R.MotionSettings());
    const double Seconds = Since(T0), Cpu = CpuSeconds() - C0;
    double Worst = 0, Sum = 0, Check = 0;
    const int Seeks = 2000;
    // A fixed seed gives the same moments in each run. It must not be 0, since the shifts and xors
    // below would keep it at 0 for ever.
    std::uint64_t Seed = 88172645463325252ull;
    for (int I = 0; I < Seeks; ++I) {
        Seed ^= Seed << 13, Seed ^= Seed >> 7, Seed ^= Seed << 17;
        // The remainder lies in 0 to 1000002, so the factor stays below 1: a remainder of 250000
        // gives a moment about a quarter into the run.
        const double T = Index.Seconds() * static_cast<double>(Seed % 1000003) / 1000003;
        T0 = TClock::now();
        const auto M = Index.At(T);
        // One seek is all three queries together. Adding up their results keeps the calls from
        // being optimised away.
        Check += M.X + Index.NextLine(T) + Index.PreviousMove(T);
        const double S = Since(T0);
        Worst = std::max(Worst, S);
        Sum += S;
    }
    return {{"seconds", Seconds},
            {"cpu", Cpu},
            {"bytes", double(Index.Bytes())},
            {"worstseek", Worst},
            {"meanseek", Sum / Seeks},
            {"played", Index.Seconds()},
            {"check", Check}};
}

// The box spans the origin and the coordinate entries. Points 10, 5, -2 and 30, 20, -1 give Lo 0,
// 0, -2 and Hi 30, 20, 0, so Width is 30, Height 20, Depth 2 and Center 15, 10, -1. Radius is half
// the longest side, here 15, and not half the diagonal. Without coordinates everything is 0.
TBounds PathBounds(const TPointsStorage& Points) {
    TVector3f Lo{}, Hi{}; // the path starts at the origin
    for (const auto& P : Points)
        if (P.MCode() < 0) {
            const TVector3f V = P.AsVector();
            Lo = {std::min(Lo.X, V.X), std::min(Lo.Y, V.Y), std::min(Lo.Z, V.Z)};
            Hi = {std::max(Hi.X, V.X), std::max(Hi.Y, V.Y), std::max(Hi.Z, V.Z)};
        }
    TBounds B;
    B.Width = Hi.X - Lo.X;
    B.Height = Hi.Y - Lo.Y;
    B.Depth = Hi.Z - Lo.Z;
    B.Center = {(Lo.X + Hi.X) / 2, (Lo.Y + Hi.Y) / 2, (Lo.Z + Hi.Z) / 2};
    B.Radius = std::max({B.Width, B.Height, B.Depth}) / 2;
    return B;
}

// Any Kind but "cor" is exported as DXF, and RunChild sends the modes it does not know here as
// well. The DXF time includes PathBounds, which is worked out within the timed part.
TResult MeasureExport(const std::string& File, const std::string& Kind) {
    TgCodeReader R;
    R.LoadFormFile(File);
    R.Recognize();
    R.Clear();
    const std::string Out = File + ".out." + Kind;
    const double C0 = CpuSeconds();
    const auto T0 = TClock::now();
    if (Kind == "cor")
        R.SaveToFile(Out);
    else
        ExportToDxf(R, Out, PathBounds(R.Points()));
    const double Seconds = Since(T0);
    const double Cpu = CpuSeconds() - C0;
    std::FILE* F = std::fopen(Out.c_str(), "rb");
    std::fseek(F, 0, SEEK_END);
    const double Bytes = static_cast<double>(std::ftell(F));
    std::fclose(F);
    std::remove(Out.c_str());
    return {{"seconds", Seconds}, {"cpu", Cpu}, {"bytes", Bytes}};
}

// The child's half of the exchange with Spawn: the results go to stdout as key=value lines, while
// messages go to stderr, where they do not mix with them. An exit code other than 0 makes Spawn
// end the whole benchmark.
int RunChild(const std::string& Mode, const std::string& File) {
    TResult R;
    try {
        if (Mode == "floor")
            R = MeasureFloor(File);
        else if (Mode == "load" || Mode == "load-extended")
            R = MeasureLoad(File, Mode == "load" ? TDialect::Base : TDialect::Extended);
        else if (Mode == "retime")
            R = MeasureRetime(File);
        else if (Mode == "playback")
            R = MeasurePlayback(File);
        else
            R = MeasureExport(File, Mode);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s: %s\n", Mode.c_str(), E.what());
        // An exception under the extended dialect counts as a result, not as an error. Report
        // looks for "failed", and "seconds" is there because Best compares it.
        if (Mode != "load-extended")
            return 1;
        R = {{"failed", 1}, {"seconds", 0}}; // a program that is no RS274/NGC
    }
    // Seventeen significant digits bring a double through text and back unchanged.
    for (const auto& [K, V] : R)
        std::printf("%s=%.17g\n", K.c_str(), V);
    return 0;
}

// ---- the driver -------------------------------------------------------------------------------

TResult Spawn(const char* Self, const std::string& Mode, const std::string& File) {
    // Runs one measurement in a fresh process: forks, lets the child start this same program with
    // --child and its stdout on the pipe, and collects the text until the child has closed it.
    int Pipe[2];
    if (pipe(Pipe) != 0)
        std::exit(1);
    const pid_t Pid = fork();
    if (Pid == 0) {
        dup2(Pipe[1], 1);
        close(Pipe[0]);
        execl(Self, Self, "--child", Mode.c_str(), File.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves out the exit handlers and the stdio buffers
        // copied from the parent, whose pending output would otherwise appear twice.
        _exit(127);
    }
    // The parent's own write end has to go, or the read loop below would never see the end of the
    // text.
    close(Pipe[1]);
    std::string Text;
    char Buf[4096];
    for (ssize_t N; (N = read(Pipe[0], Buf, sizeof Buf)) > 0;)
        Text.append(Buf, static_cast<std::size_t>(N));
    close(Pipe[0]);
    int Status = 0;
    // Waiting comes after reading; a child blocked on a full pipe would never exit.
    waitpid(Pid, &Status, 0);
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
        std::fprintf(stderr, "measurement %s failed\n", Mode.c_str());
        std::exit(1);
    }
    TResult R;
    // For "seconds=1.5" Eq is 7, so the key is the first seven characters and atof starts at index
    // 8.
    for (std::size_t P = 0, E; (E = Text.find('\n', P)) != std::string::npos; P = E + 1) {
        const std::string L = Text.substr(P, E - P);
        const auto Eq = L.find('=');
        R[L.substr(0, Eq)] = std::atof(L.c_str() + Eq + 1);
    }
    return R;
}

// The best of Repeat runs (the machines are shared: the fastest run is the least disturbed).
TResult Best(const char* Self, const std::string& Mode, const std::string& File, int Repeat) {
    TResult Best;
    for (int I = 0; I < Repeat; ++I) {
        TResult R = Spawn(Self, Mode, File);
        // The first run is always taken, and a faster one replaces it as a whole, so that all
        // figures of a result belong to one run.
        if (Best.empty() || R["seconds"] < Best["seconds"])
            Best = R;
    }
    return Best;
}

void Report(const char* Self, const std::string& Dir, long Lines, int Repeat, bool CrLf,
            bool Keep) {
    const std::string File = Dir + "/voxtrel-bench-" + std::to_string(Lines) + ".nc";
    std::printf("\n== %ld lines (%s), %s\n", Lines, CrLf ? "CR LF" : "LF", File.c_str());
    const auto T0 = TClock::now();
    // The name does not tell LF from CR LF, so a file left by an earlier run is written anew.
    const TGeneratedProgram G = GenerateProgram(File, Lines, CrLf);
    std::printf("generated %lld lines, %.1f MB in %.2f s\n", static_cast<long long>(G.Lines),
                G.Bytes / 1e6, Since(T0));
    const double MB = G.Bytes / 1e6;

    TResult Floor = Best(Self, "floor", File, Repeat);
    TResult Load = Best(Self, "load", File, Repeat);
    TResult Extended = Best(Self, "load-extended", File, Repeat);
    TResult Cor = Best(Self, "cor", File, Repeat);
    TResult Dxf = Best(Self, "dxf", File, Repeat);
    const double F = Floor["seconds"];
    const double Entries = Load["entries"];
    const double FC = Floor["cpu"];
    std::printf("floor (read + from_chars of %.0f numbers): %.3f s (cpu %.3f s), %.0f MB/s, "
                "%.2f M lines/s\n",
                Floor["numbers"], F, FC, MB / F, Lines / F / 1e6);
    const double L = Load["seconds"];
    std::printf("load + interpret: %.3f s = %.2f x floor (cpu %.3f s = %.2f x); %.0f MB/s, "
                "%.2f M lines/s, %.2f M entries/s\n",
                L, L / F, Load["cpu"], Load["cpu"] / FC, MB / L, Load["lines"] / L / 1e6,
                Entries / L / 1e6);
    std::printf("  entries %.0f (%.0f coordinate), %.2f per line\n", Entries, Load["coordinates"],
                Entries / Load["lines"]);
    if (Extended.count("failed"))
        std::printf("  extended dialect: the program does not read as RS274/NGC\n");
    else
        std::printf("  extended dialect: %.3f s = %.2f x the load above (cpu %.3f s = %.2f x), "
                    "%.0f entries\n",
                    Extended["seconds"], Extended["seconds"] / L, Extended["cpu"],
                    Extended["cpu"] / Load["cpu"], Extended["entries"]);
    const double Peak = Load["peak"];
    // A file of 250 MB with 10 million entries has a budget of 375 + 320 = 695 MB, and a peak of
    // 500 MB would be shown as 72% used.
    const double Budget = 1.5 * G.Bytes + 32 * Entries;
    std::printf("  peak memory %.1f MB = %.1f bytes per entry; budget 1.5 B/byte + 32 B/entry "
                "= %.1f MB (%.0f%% used)\n",
                Peak / 1e6, Peak / Entries, Budget / 1e6, 100 * Peak / Budget);
    TResult Retime = Best(Self, "retime", File, Repeat);
    std::printf("re-timing with other motion settings: %.3f s (cpu %.3f s), %.2f M entries/s; "
                "interpreting again: %.3f s\n",
                Retime["seconds"], Retime["cpu"], Entries / Retime["seconds"] / 1e6,
                Retime["reinterpret"]);
    std::printf("  record of the moves: %.0f feed changes, %.0f arcs, %.1f MB = %.2f bytes per "
                "entry\n",
                Retime["feeds"], Retime["arcs"], Retime["recordbytes"] / 1e6,
                Retime["recordbytes"] / Entries);
    TResult Play = Best(Self, "playback", File, Repeat);
    std::printf("playback index: built in %.3f s (cpu %.3f s), %.1f MB = %.2f bytes per entry; "
                "seek: worst %.3f ms, mean %.4f ms\n",
                Play["seconds"], Play["cpu"], Play["bytes"] / 1e6, Play["bytes"] / Entries,
                Play["worstseek"] * 1e3, Play["meanseek"] * 1e3);
    for (auto* E : {&Cor, &Dxf}) {
        const double S = (*E)["seconds"];
        std::printf("%s export: %.3f s = %.2f x floor (cpu %.3f s = %.2f x); %.0f MB written "
                    "at %.0f MB/s, %.2f M entries/s\n",
                    E == &Cor ? ".cor" : "DXF", S, S / F, (*E)["cpu"], (*E)["cpu"] / FC,
                    (*E)["bytes"] / 1e6, (*E)["bytes"] / 1e6 / S, Entries / S / 1e6);
    }
    if (!Keep)
        std::remove(File.c_str());
}

void ReportMacro(const char* Self, const std::string& Dir, long Lines, int Repeat, bool Keep) {
    const std::string Base = Dir + "/voxtrel-macro-" + std::to_string(Lines);
    const std::string Looped = Base + "-loop.ngc", WrittenOut = Base + "-flat.ngc";
    const TMacroPrograms P = GenerateMacroPrograms(Looped, WrittenOut, Lines);
    std::printf("\n== macro-heavy: %lld passes of a loop body; %lld lines written out, %lld "
                "lines looped (%s)\n",
                static_cast<long long>(P.Passes), static_cast<long long>(P.WrittenOutLines),
                static_cast<long long>(P.LoopedLines), Base.c_str());
    // Both files are read in the extended dialect, so the ratio printed below shows the cost of
    // the loop and the calls and not that of another dialect.
    TResult Flat = Best(Self, "load-extended", WrittenOut, Repeat);
    TResult Loop = Best(Self, "load-extended", Looped, Repeat);
    for (auto* R : {&Flat, &Loop})
        std::printf("%s: %.3f s (cpu %.3f s), %.0f entries, peak %.1f MB = %.1f bytes per "
                    "entry\n",
                    R == &Flat ? "written out" : "looped     ", (*R)["seconds"], (*R)["cpu"],
                    (*R)["entries"], (*R)["peak"] / 1e6, (*R)["peak"] / (*R)["entries"]);
    std::printf("looped / written out: %.2f x (cpu %.2f x)\n", Loop["seconds"] / Flat["seconds"],
                Loop["cpu"] / Flat["cpu"]);
    std::printf("row to segments in the looped program: index %.3f s, then %.0f stretches of one "
                "row in %.3f ms\n",
                Loop["indexseconds"], Loop["stretches"], Loop["lookupseconds"] * 1e3);
    if (!Keep) {
        std::remove(Looped.c_str());
        std::remove(WrittenOut.c_str());
    }
}

} // namespace

// With exactly --child, a mode and a file the program is one measurement and prints its result;
// otherwise it is the driver, which generates the programs for each size and spawns itself for the
// measurements. The test for --child comes first because ParseBenchArgs would reject the word.
int main(int Argc, char** Argv) {
    if (Argc == 4 && std::strcmp(Argv[1], "--child") == 0)
        return RunChild(Argv[2], Argv[3]);
    int Repeat = 2;
    bool CrLf = true;
    bool Keep = false;
    bool Macro = false;
    const auto Args = ParseBenchArgs(
        Argc, Argv, "gcode_bench [--lines N]... [--dir DIR] [--repeat R] [--lf] [--keep] [--macro]",
        {{"--repeat", &Repeat, 1}},
        {{"--lf", &CrLf, false}, {"--keep", &Keep, true}, {"--macro", &Macro, true}});
    if (!Args)
        return 2;
    // execl searches no PATH, so a bare command name from Argv[0] would not be enough to start the
    // child.
    const std::string Self = ExecutablePath();
    for (std::int64_t S : Args->Lines)
        if (Macro)
            ReportMacro(Self.c_str(), Args->Dir, S, Repeat, Keep);
        else
            Report(Self.c_str(), Args->Dir, S, Repeat, CrLf, Keep);
    return 0;
}
