// libFuzzer target: the coordinates file and the DXF drawing of interpreted programs. Every
// output must parse back to the numbers of the point list (to their four decimals) with the
// right flags and layers, or, for a coordinate that is not a finite number, be refused with
// EFileError and leave no file.
#include "EntryLimit.h"
#include "Errors.h"
#include "gCodeDxfOut.h"
#include "gCodeReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string ScratchFile() {
    const char* Base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(Base) + "/voxtrel-export-fuzz-" + std::to_string(getpid()) + ".cor";
}

// A written number against its value: four decimals, and what a double holds of a large one.
void CheckNumber(const std::string& Text, double Value) {
    char* End = nullptr;
    const double Back = std::strtod(Text.c_str(), &End);
    if (End != Text.c_str() + Text.size() || Text.find('.') != Text.size() - 5)
        std::abort();
    if (std::fabs(Back - Value) > 0.5e-4 + std::fabs(Value) * 1e-15)
        std::abort();
}

std::vector<const TgCodePoint*> Coordinates(const TgCodeReader& R) {
    std::vector<const TgCodePoint*> Out;
    for (const TgCodePoint& P : R.Points())
        if (P.IsCoordinate())
            Out.push_back(&P);
    return Out;
}

bool AllFinite(const std::vector<const TgCodePoint*>& Points) {
    for (const TgCodePoint* P : Points)
        if (!std::isfinite(P->X()) || !std::isfinite(P->Y()) || !std::isfinite(P->Z()))
            return false;
    return true;
}

void CheckCoordinatesFile(const TgCodeReader& R, const std::vector<const TgCodePoint*>& Points) {
    static const std::string File = ScratchFile();
    unlink(File.c_str());
    try {
        R.SaveToFile(File, '.');
    } catch (const EFileError&) {
        if (AllFinite(Points) || access(File.c_str(), F_OK) == 0)
            std::abort();
        return;
    }
    if (!AllFinite(Points))
        std::abort();
    std::ifstream In(File, std::ios::binary);
    const std::string Text{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    std::size_t Pos = 0;
    for (const TgCodePoint* P : Points) {
        const auto Eol = Text.find("\r\n", Pos);
        if (Eol == std::string::npos)
            std::abort();
        std::istringstream Line(Text.substr(Pos, Eol - Pos));
        std::string X, Y, Z, Cutting;
        Line >> X >> Y >> Z >> Cutting;
        CheckNumber(X, P->X());
        CheckNumber(Y, P->Y());
        CheckNumber(Z, P->Z());
        if (Cutting != (P->Cutting() ? "1" : "0"))
            std::abort();
        Pos = Eol + 2;
    }
    if (Pos != Text.size())
        std::abort();
}

void CheckDxf(const TgCodeReader& R, const std::vector<const TgCodePoint*>& Points) {
    std::string Text;
    TgCodeDxfOut Writer("fuzz.dxf", R, TBounds{});
    try {
        Writer.WriteDocument([&Text](std::string_view Block) { Text += Block; });
    } catch (const EFileError&) {
        if (AllFinite(Points))
            std::abort();
        return;
    }
    if (!AllFinite(Points))
        std::abort();
    // Group code and value lines; the LINEs of ENTITIES in order.
    std::vector<std::string> Lines;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        const auto Eol = Text.find("\r\n", Pos);
        if (Eol == std::string::npos)
            std::abort();
        Lines.push_back(Text.substr(Pos, Eol - Pos));
        Pos = Eol + 2;
    }
    std::size_t I = 0;
    while (I + 1 < Lines.size() && !(Lines[I] == "2" && Lines[I + 1] == "ENTITIES"))
        I += 2;
    I += 2;
    double PX = 0, PY = 0, PZ = 0;
    for (const TgCodePoint* P : Points) {
        if (I + 1 >= Lines.size() || Lines[I] != "0" || Lines[I + 1] != "LINE")
            std::abort();
        I += 2;
        if (Lines[I] != "8" || Lines[I + 1] != (P->Cutting() ? "CUT" : "FEED"))
            std::abort();
        I += 2;
        const double Expect[] = {PX, PY, PZ, P->X(), P->Y(), P->Z()};
        const char* Codes[] = {"10", "20", "30", "11", "21", "31"};
        for (int K = 0; K < 6; ++K, I += 2) {
            if (Lines[I] != Codes[K])
                std::abort();
            CheckNumber(Lines[I + 1], Expect[K]);
        }
        if (!P->Cutting())
            I += 4; // line type and its scale
        PX = P->X(), PY = P->Y(), PZ = P->Z();
    }
    if (Lines.size() < I + 4 || Lines[I + 1] != "ENDSEC" || Lines.back() != "EOF")
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    SetEntryLimit(20000); // the writers' checks, not huge arcs, are the point here
    static const double Sizes[] = {0.5, 1, 0.05, 5};
    TgCodeReader R;
    R.SetArcSegmentSize(Sizes[Data[0] % 4]);
    R.SetSmoothSmallArcs(Data[0] & 4);
    R.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(Data) + 1, Size - 1));
    try {
        R.Recognize();
    } catch (const std::runtime_error&) {
        // the entries before the failing line are exported all the same
    }
    const auto Points = Coordinates(R);
    CheckCoordinatesFile(R, Points);
    CheckDxf(R, Points);
    return 0;
}
