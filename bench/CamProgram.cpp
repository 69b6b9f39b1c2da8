#include "CamProgram.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr double PartX = 200, PartY = 150;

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

// The finished surface of pass APass: gentle waves, a little different in every pass.
double Surface(double X, double Y, int APass) {
    const double Phase = 0.37 * APass;
    return -6 + 3 * std::sin(X / 23 + Phase) * std::cos(Y / 17 - Phase) + 0.4 * std::sin(X / 3.1);
}

class TCamGenerator {
public:
    TCamGenerator(TCamWriter& W, std::int64_t Lines) : FW(W), FEnd(Lines - 2) {}

    void Run() {
        FW.Put("%%");
        FW.Put("(CAM-like program: pockets, helical bores, 3D raster finishing)");
        FW.Put("G21 G90 G17");
        FW.Put("M6 T1");
        FW.Put("M3 S14000");
        for (int Pass = 0; More(); ++Pass) {
            if (Pass % 4 == 0)
                Pocket(-1.0 - Pass % 10);
            if (Pass % 4 == 1)
                Bores(Pass);
            for (int Level = 1; Level <= 4; ++Level)
                Trochoids(-1.5 * Level);
            Raster(Pass);
        }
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

    // Helical bores: full turns of 4 mm radius, 0.5 mm down per turn.
    void Bores(int APass) {
        for (int B = 0; B < 6 && More(); ++B) {
            const double Cx = 20 + 30 * B, Cy = 20 + 10 * (APass % 11);
            Retract(Cx + 4, Cy, 0);
            for (double Z = -0.5; Z >= -8 && More(); Z -= 0.5)
                FW.Put("G3 X%.3f Y%.3f Z%.3f I-4.000 J0.000 F600", Cx + 4, Cy, Z);
        }
    }

    // Trochoidal roughing along the rectangles of a pocket: loops of 3 mm radius, each of two
    // half circles, 0.5 mm further on every loop.
    void Trochoids(double Z) {
        constexpr double R = 3, Step = 0.5;
        for (double Off = 12; Off < 60 && More(); Off += 6) {
            const double X0 = Off, Y0 = Off, X1 = PartX - Off, Y1 = PartY - Off;
            const double Edges[4][4] = {
                {X0, Y0, X1, Y0}, {X1, Y0, X1, Y1}, {X1, Y1, X0, Y1}, {X0, Y1, X0, Y0}};
            Retract(X0, Y0 - R, Z);
            for (const auto& E : Edges) {
                const double Len = std::hypot(E[2] - E[0], E[3] - E[1]);
                const double Dx = (E[2] - E[0]) / Len, Dy = (E[3] - E[1]) / Len;
                const double Ux = Dy, Uy = -Dx; // the loops' side, right of the way
                for (double S = 0; S < Len && More(); S += Step) {
                    const double Cx = E[0] + Dx * S, Cy = E[1] + Dy * S;
                    const double Ax = Cx + R * Ux, Ay = Cy + R * Uy;
                    const double Bx = Cx - R * Ux, By = Cy - R * Uy;
                    FW.Put("G3 X%.4f Y%.4f I%.4f J%.4f F1800", Bx, By, Cx - Ax, Cy - Ay);
                    // back to the side of the next loop, about the midpoint of the two ends
                    const double Nx = Ax + Dx * Step, Ny = Ay + Dy * Step;
                    FW.Put("G3 X%.4f Y%.4f I%.4f J%.4f", Nx, Ny, (Nx - Bx) / 2, (Ny - By) / 2);
                }
            }
        }
    }

    // Zig-zag rows along X (even passes) or Y (odd passes), 0.1 mm steps, 0.5 mm apart.
    void Raster(int APass) {
        const bool AlongX = APass % 2 == 0;
        const double RowLength = AlongX ? PartX : PartY, Across = AlongX ? PartY : PartX;
        bool First = true;
        for (double C = 0; C <= Across && More(); C += 0.5) {
            const bool Back = static_cast<int>(C * 2) % 2 == 1;
            for (int I = 0; I <= static_cast<int>(RowLength * 10) && More(); ++I) {
                const double A = Back ? RowLength - I * 0.1 : I * 0.1;
                const double X = AlongX ? A : C, Y = AlongX ? C : A;
                const double Z = Surface(X, Y, APass);
                if (First) {
                    Retract(X, Y, Z);
                    First = false;
                } else if (I == 0) {
                    FW.Put("G1 X%.3f Y%.3f Z%.4f F2500", X, Y, Z);
                } else {
                    FW.Put("X%.3f Y%.3f Z%.4f", X, Y, Z);
                }
            }
        }
    }

    TCamWriter& FW;
    std::int64_t FEnd;
};

} // namespace

TGeneratedProgram GenerateCamProgram(const std::string& FileName, std::int64_t Lines) {
    TCamWriter W(FileName);
    TCamGenerator(W, Lines).Run();
    return {W.Lines(), W.Bytes()};
}
