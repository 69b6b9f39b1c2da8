#include "CamProgram.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr double PartX = 200, PartY = 150;
constexpr int RowSteps = 2000;               // 0.1 mm steps along X, 0.075 mm along Y
constexpr int BoreColumns = 6, BoreRows = 4; // helical bores, 20 mm deep, 50 points a turn
constexpr int BoreTurns = 40;                // 0.5 mm down per turn
constexpr double BoreRadius = 4;

class TCamWriter {
public:
    explicit TCamWriter(const std::string& FileName) : FFile(std::fopen(FileName.c_str(), "wb")) {
        if (!FFile)
            throw std::runtime_error("cannot write " + FileName);
        std::setvbuf(FFile, nullptr, _IOFBF, 1 << 20);
    }
    ~TCamWriter() { std::fclose(FFile); }
    TCamWriter(const TCamWriter&) = delete;
    TCamWriter& operator=(const TCamWriter&) = delete;

    template <class... TArgs> void Put(const char* Format, TArgs... Args) {
        const int N = std::fprintf(FFile, Format, Args...);
        std::fputc('\n', FFile);
        FBytes += N + 1;
        ++FLines;
    }
    std::int64_t Lines() const { return FLines; }
    std::int64_t Bytes() const { return FBytes; }

private:
    std::FILE* FFile;
    std::int64_t FLines = 0, FBytes = 0;
};

// The finished surface: gentle waves with a finer ripple.
double Surface(double X, double Y) {
    return -6 + 3 * std::sin(X / 23) * std::cos(Y / 17) + 0.4 * std::sin(X / 3.1);
}

// A big program is a finer one, not the same passes again: the finishing rows come closer
// together as the program grows, so that two raster passes (along X, then along Y) and the
// bores fill the lines asked for.
class TCamGenerator {
public:
    TCamGenerator(TCamWriter& W, std::int64_t Lines) : FW(W), FEnd(Lines - 2) {
        const double RasterLines =
            std::max(1.0, double(Lines) - BoreColumns * BoreRows * (BoreTurns + 3) - 700);
        FRows = std::max<std::int64_t>(2, std::int64_t(RasterLines / (RowSteps + 1) / 2));
    }

    void Run() {
        FW.Put("%%");
        FW.Put("(CAM-like program: pockets, helical bores, 3D raster finishing)");
        FW.Put("G21 G90 G17");
        FW.Put("M6 T1");
        FW.Put("M3 S14000");
        for (double Z = -1; Z >= -4 && More(); Z -= 1)
            Pocket(Z);
        Bores();
        Raster(true);
        Raster(false);
        FW.Put("M5");
        FW.Put("M30");
    }

private:
    bool More() const { return FW.Lines() < FEnd; }

    void Retract(double X, double Y, double Z) {
        FW.Put("G0 Z5.000");
        FW.Put("G0 X%.3f Y%.3f", X, Y);
        FW.Put("G1 Z%.3f F300", Z);
    }

    // Concentric rectangles 2 mm apart at depth Z.
    void Pocket(double Z) {
        Retract(10, 10, Z);
        for (double Off = 10; Off < 70 && More(); Off += 2) {
            FW.Put("G1 X%.3f Y%.3f F1200", Off, Off);
            FW.Put("X%.3f", PartX - Off);
            FW.Put("Y%.3f", PartY - Off);
            FW.Put("X%.3f", Off);
            FW.Put("Y%.3f", Off);
        }
    }

    // Helical bores on a grid over the part: full turns down to 20 mm.
    void Bores() {
        for (int B = 0; B < BoreColumns * BoreRows && More(); ++B) {
            const double Cx = 20 + (PartX - 40) * (B % BoreColumns) / (BoreColumns - 1);
            const double Cy = 20 + (PartY - 40) * (B / BoreColumns) / (BoreRows - 1);
            Retract(Cx + BoreRadius, Cy, 0);
            for (int T = 1; T <= BoreTurns && More(); ++T)
                FW.Put("G3 X%.3f Y%.3f Z%.3f I%.3f J0.000 F600", Cx + BoreRadius, Cy, -0.5 * T,
                       -BoreRadius);
        }
    }

    // Zig-zag rows along X or along Y, RowSteps steps each, FRows rows over the part.
    void Raster(bool AAlongX) {
        const double RowLength = AAlongX ? PartX : PartY, Across = AAlongX ? PartY : PartX;
        for (std::int64_t Row = 0; Row < FRows && More(); ++Row) {
            const double C = Across * double(Row) / double(FRows - 1);
            for (int I = 0; I <= RowSteps && More(); ++I) {
                const double A = RowLength * (Row % 2 ? RowSteps - I : I) / RowSteps;
                const double X = AAlongX ? A : C, Y = AAlongX ? C : A;
                if (Row == 0 && I == 0)
                    Retract(X, Y, Surface(X, Y));
                else if (I == 0)
                    FW.Put("G1 X%.3f Y%.3f Z%.4f F2500", X, Y, Surface(X, Y));
                else
                    FW.Put("X%.3f Y%.3f Z%.4f", X, Y, Surface(X, Y));
            }
        }
    }

    TCamWriter& FW;
    std::int64_t FEnd;
    std::int64_t FRows = 2;
};

} // namespace

TGeneratedProgram GenerateCamProgram(const std::string& FileName, std::int64_t Lines) {
    TCamWriter W(FileName);
    TCamGenerator(W, Lines).Run();
    return {W.Lines(), W.Bytes()};
}
