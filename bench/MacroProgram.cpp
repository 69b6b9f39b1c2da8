/*
 * Writes two G-code files that run the same cutting moves, one through a subroutine called in a
 * while loop and one with every pass spelled out. Body builds the lines of one pass once, and both
 * files copy them from that list, so the moves cannot drift apart. The line counts in the result
 * grow inside Put, with each line written.
 */
#include "MacroProgram.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int BodyLines = 300;

using TFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

TFile OpenForWriting(const std::string& Name) {
    TFile F(std::fopen(Name.c_str(), "wb"), &std::fclose);
    if (!F)
        throw std::runtime_error("cannot write " + Name);
    std::setvbuf(F.get(), nullptr, _IOFBF, 1 << 20);
    return F;
}

// The raster of one pass, at the depth set before it: strokes along Y half a millimetre
// apart, every tenth move a half circle of radius 1 to the right, then back to the start.
std::vector<std::string> Body() {
    std::vector<std::string> Lines;
    double X = 10;
    bool Up = true;
    char Buf[96];
    // Gives 299 moves, 270 strokes and 29 arcs, and the return below makes up BodyLines. After
    // nine strokes X is 14.5 and Y is 60, so the first arc reads G3 X16.500 Y60.000 I1.000 J0.000.
    for (int K = 0; K + 1 < BodyLines; ++K) {
        if (K % 10 == 9) {
            std::snprintf(Buf, sizeof Buf, "G3 X%.3f Y%.3f I1.000 J0.000", X + 2, Up ? 10.0 : 60.0);
            X += 2;
        } else {
            X += 0.5;
            Up = !Up;
            std::snprintf(Buf, sizeof Buf, "G1 X%.3f Y%.3f", X, Up ? 10.0 : 60.0);
        }
        Lines.emplace_back(Buf);
    }
    Lines.emplace_back("G0 X10.000 Y10.000");
    return Lines;
}

void Put(std::FILE* F, const std::string& Line, std::int64_t& Count) {
    std::fputs(Line.c_str(), F);
    std::fputc('\n', F);
    ++Count;
}

} // namespace

TMacroPrograms GenerateMacroPrograms(const std::string& Looped, const std::string& WrittenOut,
                                     std::int64_t ExecutedLines) {
    const std::vector<std::string> Lines = Body();
    TMacroPrograms P;
    // The 5 lines outside the passes are the four of Head and M30, and a pass is its depth line
    // plus the body. For 1,000,000 lines, 999995 / 301 gives 3322 passes and 999,927 lines; a
    // request too small for one pass still gets one.
    P.Passes = std::max<std::int64_t>(1, (ExecutedLines - 5) / (BodyLines + 1));
    const std::vector<std::string> Head = {"G21 G90 G17", "G0 Z5.000", "G0 X10.000 Y10.000",
                                           "F1000"};
    {
        TFile F = OpenForWriting(Looped);
        for (const std::string& L : Head)
            Put(F.get(), L, P.LoopedLines);
        Put(F.get(), "o<pass> sub", P.LoopedLines);
        Put(F.get(), "G1 Z#1", P.LoopedLines);
        for (const std::string& L : Lines)
            Put(F.get(), L, P.LoopedLines);
        Put(F.get(), "o<pass> endsub", P.LoopedLines);
        Put(F.get(), "#<i>=0", P.LoopedLines);
        Put(F.get(), "o100 while [#<i> LT " + std::to_string(P.Passes) + "]", P.LoopedLines);
        Put(F.get(), "o<pass> call [#<i>*-0.001]", P.LoopedLines);
        Put(F.get(), "#<i>=[#<i>+1]", P.LoopedLines);
        Put(F.get(), "o100 endwhile", P.LoopedLines);
        Put(F.get(), "M30", P.LoopedLines);
    }
    TFile F = OpenForWriting(WrittenOut);
    for (const std::string& L : Head)
        Put(F.get(), L, P.WrittenOutLines);
    char Depth[48];
    for (std::int64_t Pass = 0; Pass < P.Passes; ++Pass) {
        // Pass 12 gets Z-0.012, the number the looped program hands to the subroutine as #1 when
        // #<i> is 12.
        std::snprintf(Depth, sizeof Depth, "G1 Z%.3f", Pass * -0.001);
        Put(F.get(), Depth, P.WrittenOutLines);
        for (const std::string& L : Lines)
            Put(F.get(), L, P.WrittenOutLines);
    }
    Put(F.get(), "M30", P.WrittenOutLines);
    if (std::ferror(F.get()))
        throw std::runtime_error("cannot write " + WrittenOut);
    return P;
}
