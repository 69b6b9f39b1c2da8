// libFuzzer target: the command-line parser. The input is the argument list, arguments
// separated by NUL bytes. A command line either parses or raises EUsageError; one that parses
// must parse the same again when written out in its plain form (every option once, the
// program after "--").
#include "CommandLine.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Seventeen significant digits bring a double back exactly when parsed, which the == on
// ArcSegmentSize in Same relies on.
std::string Real(double V) {
    char Buf[64];
    std::snprintf(Buf, sizeof Buf, "%.17g", V);
    return Buf;
}

// Help and Version return at once, dropping whatever else C holds; Same ignores those fields for
// the same reason.
std::vector<std::string> PlainForm(const TCommandLine& C) {
    std::vector<std::string> Args;
    switch (C.Command) {
    case TCliCommand::Help:
        return {"--help"};
    case TCliCommand::Version:
        return {"--version"};
    case TCliCommand::Export:
        Args = {"--export", C.Output};
        // The length test keeps the pointer inside the string for names under four characters.
        // Case is ignored, so "a.BMP" compares equal from offset 1 and gets its size and view
        // written.
        if (C.Output.size() >= 4 && strcasecmp(C.Output.c_str() + C.Output.size() - 4, ".bmp") == 0)
            Args.insert(Args.end(),
                        {"--size", std::to_string(C.ViewWidth) + "x" + std::to_string(C.ViewHeight),
                         "--view", C.View});
        break;
    case TCliCommand::Info:
        Args = {"--info"};
        break;
    case TCliCommand::Check:
        Args = {"--check"};
        break;
    case TCliCommand::Gui:
        break;
    }
    if (!C.IniFile.empty())
        Args.insert(Args.end(), {"--ini", C.IniFile});
    if (C.ArcSegmentSize)
        Args.insert(Args.end(), {"--arc-segment-size", Real(*C.ArcSegmentSize)});
    // Unset writes neither switch, so that "not given" stays distinct from an explicit false.
    if (C.SmoothSmallArcs)
        Args.push_back(*C.SmoothSmallArcs ? "--smooth-small-arcs" : "--no-smooth-small-arcs");
    // Only the Gui command with an empty name leaves this out, so its plain form can be an empty
    // list.
    if (C.Command != TCliCommand::Gui || !C.Input.empty()) // an empty name is a name too
        Args.insert(Args.end(), {"--", C.Input});
    return Args;
}

bool Same(const TCommandLine& A, const TCommandLine& B) {
    if (A.Command == TCliCommand::Help || A.Command == TCliCommand::Version)
        return A.Command == B.Command;
    return A.Command == B.Command && A.IniFile == B.IniFile && A.Input == B.Input &&
           A.Output == B.Output && A.ArcSegmentSize == B.ArcSegmentSize &&
           A.SmoothSmallArcs == B.SmoothSmallArcs && A.ViewWidth == B.ViewWidth &&
           A.ViewHeight == B.ViewHeight && A.View == B.View;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const std::vector<TExportFormat> Formats = [] {
        auto F = StandardExportFormats();
        F.push_back({".bmp", {}});
        return F;
    }();
    std::vector<std::string> Args;
    const std::string Input(reinterpret_cast<const char*>(Data), Size);
    // The <= keeps a trailing empty argument: "a" and a NUL give "a" and "", and empty input gives
    // one empty argument. Without a further NUL, Pos becomes size + 1 and ends the loop. Anything
    // after the 32nd argument is dropped.
    for (std::size_t Pos = 0; Pos <= Input.size() && Args.size() < 32;) {
        const auto Nul = Input.find('\0', Pos);
        const auto End = Nul == std::string::npos ? Input.size() : Nul;
        Args.push_back(Input.substr(Pos, End - Pos));
        Pos = End + 1;
    }
    TCommandLine C;
    try {
        // Only EUsageError is an accepted refusal; another exception type escapes and counts as a
        // crash.
        C = ParseCommandLine(Args, Formats);
    } catch (const EUsageError&) {
        return 0;
    }
    // Negating the comparison makes NaN abort too, which a plain <= 0 would let through.
    if (C.ArcSegmentSize && !(*C.ArcSegmentSize > 0))
        std::abort();
    if (C.Command == TCliCommand::Export && C.Output.empty())
        std::abort();
    if (C.ViewWidth < 1 || C.ViewWidth > 100000 || C.ViewHeight < 1 || C.ViewHeight > 100000)
        std::abort();
    TCommandLine Again;
    try {
        Again = ParseCommandLine(PlainForm(C), Formats);
    } catch (const EUsageError&) {
        std::abort();
    }
    if (!Same(C, Again))
        std::abort();
    return 0;
}
