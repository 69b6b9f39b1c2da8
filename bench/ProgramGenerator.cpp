/*
 * Writes a pseudo-random milling program line by line and returns how many lines and bytes it came
 * to. TGenerator draws each next step from TRandom, tracks the tool position and the motion mode,
 * and formats the text that TWriter ends, counts and stores. Header must come before Body, whose
 * loop goes by the writer's line count, header included.
 */
#include "ProgramGenerator.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace {

// SplitMix64: small, fast and the same on every machine.
class TRandom {
public:
    explicit TRandom(std::uint64_t Seed) : FState(Seed) {}
    std::uint64_t Next() {
        std::uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return Z ^ (Z >> 31);
    }
    // The shift leaves 53 bits, as many as a double holds exactly, so Uniform(0, 1) stays below 1
    // and Chance(1) is always true.
    double Uniform(double Lo, double Hi) { return Lo + (Hi - Lo) * (Next() >> 11) * 0x1p-53; }
    bool Chance(double P) { return Uniform(0, 1) < P; }
    int Below(int N) { return static_cast<int>(Next() % static_cast<std::uint64_t>(N)); }

private:
    std::uint64_t FState;
};

class TWriter {
public:
    TWriter(const std::string& FileName, bool CrLf) : FCrLf(CrLf) {
        FFile = std::fopen(FileName.c_str(), "wb");
        if (!FFile)
            throw std::runtime_error("cannot write " + FileName);
        std::setvbuf(FFile, nullptr, _IOFBF, 1 << 20);
    }
    ~TWriter() {
        if (FFile)
            std::fclose(FFile);
    }
    void Line(const char* Text, int Length) {
        std::fwrite(Text, 1, static_cast<std::size_t>(Length), FFile);
        std::fwrite(FCrLf ? "\r\n" : "\n", 1, FCrLf ? 2 : 1, FFile);
        FBytes += Length + (FCrLf ? 2 : 1);
        ++FLines;
    }
    std::int64_t Lines() const { return FLines; }
    std::int64_t Bytes() const { return FBytes; }

private:
    std::FILE* FFile = nullptr;
    bool FCrLf;
    std::int64_t FLines = 0, FBytes = 0;
};

class TGenerator {
public:
    TGenerator(TWriter& W, std::uint64_t Seed) : FW(W), FRng(Seed) {}

    void Header() {
        Put("%%");
        Put("(Программа: карман и контур, деталь 1024-А)");
        Put("(Постпроцессор: тестовый, фреза D6 R0, Z0 - верх заготовки)");
        Put("(Заготовка 200 x 150 x 30 мм)");
        Put("G21 G90 G17");
        Put("M6 T1");
        Put("M3 S12000");
        Put("G0 Z5.000");
    }

    void Body(std::int64_t Lines) {
        // Two lines are kept for M5 and M30. A step may write three lines: asked for 100, a
        // retract begun at 97 leads to 100 and the end to 102. Header and end alone come to 10
        // lines, whatever is asked.
        while (FW.Lines() < Lines - 2)
            Step();
        Put("M5");
        Put("M30");
    }

private:
    void Put(const char* Format, auto... Args) {
        // A line has to fit here with its terminator, since N is the length of the whole text even
        // when snprintf cuts it short.
        char Buf[256];
        int N = std::snprintf(Buf, sizeof Buf, Format, Args...);
        FW.Line(Buf, N);
    }
    // "N1234 " on part of the lines
    const char* Number() {
        if (!FRng.Chance(0.3))
            return "";
        // The buffer is a member so that the text outlives the call. The next number overwrites
        // it, so one Put can take only one. The numbers run N10, N20 and so on.
        std::snprintf(FNumber, sizeof FNumber, "N%lld ", static_cast<long long>(++FN * 10));
        return FNumber;
    }

    void Step() {
        const double R = FRng.Uniform(0, 1);
        if (R < 0.01)
            Put("");
        else if (R < 0.02)
            Put("; проход %d, глубина %.3f", FRng.Below(100), -FRng.Uniform(0, 10));
        else if (R < 0.025)
            Retract();
        else if (R < 0.0252)
            ToolChange();
        else if (R < 0.055)
            Arc();
        else
            Cut();
    }

    void Cut() {
        // An arc may end outside the part; the next cut pulls the position back to its edge, from
        // X 230 to 200 for example.
        FX = Clamp(FX + FRng.Uniform(-4, 4), 0, 200);
        FY = Clamp(FY + FRng.Uniform(-4, 4), 0, 150);
        if (FRng.Chance(0.15)) {
            FZ = -FRng.Uniform(0, 10);
            Put("%sG1 X%.4f Y%.4f Z%.3f F%d", Number(), FX, FY, FZ, 300 + FRng.Below(8) * 100);
        } else if (FRng.Chance(0.5) && !FArcModal) {
            Put("%sX%.3f Y%.3f", Number(), FX, FY); // the modal G1 goes on
        } else {
            Put("%sG1 X%.4f Y%.4f", Number(), FX, FY);
        }
        FArcModal = false;
    }

    void Retract() {
        Put("%sG0 Z5.000", Number());
        FX = FRng.Uniform(0, 200);
        FY = FRng.Uniform(0, 150);
        Put("%sG0 X%.3f Y%.3f", Number(), FX, FY);
        FZ = -FRng.Uniform(0, 10);
        Put("%sG1 Z%.3f F200", Number(), FZ);
        FArcModal = false;
    }

    // M words leave the motion mode alone, so FArcModal keeps its value here and an arc before the
    // tool change still forces the next cut to name G1.
    void ToolChange() {
        Put("%sM5", Number());
        Put("%sM6 T%d", Number(), 1 + FRng.Below(12));
        Put("%sM3 S%d", Number(), 6000 + FRng.Below(15) * 1000);
    }

    void Arc() {
        const double Radius = FRng.Uniform(0.5, 20);
        const double Start = FRng.Uniform(-std::numbers::pi, std::numbers::pi);
        const bool Full = FRng.Chance(0.1);
        const double Sweep =
            Full ? 2 * std::numbers::pi : FRng.Uniform(0.2, 1.8 * std::numbers::pi);
        const bool Clockwise = FRng.Chance(0.5);
        const double Cx = FX - Radius * std::cos(Start);
        const double Cy = FY - Radius * std::sin(Start);
        const double End = Clockwise ? Start - Sweep : Start + Sweep;
        const double I = Cx - FX, J = Cy - FY;
        // A full circle keeps the position, so that the end written equals the start.
        if (!Full) {
            FX = Cx + Radius * std::cos(End);
            FY = Cy + Radius * std::sin(End);
        }
        Put("%sG%d X%.4f Y%.4f I%.4f J%.4f", Number(), Clockwise ? 2 : 3, FX, FY, I, J);
        // A move after an arc names its G1, as posts write it: coordinates alone would go on
        // with the arc's motion, without a centre.
        FArcModal = true;
    }

    static double Clamp(double V, double Lo, double Hi) { return V < Lo ? Lo : V > Hi ? Hi : V; }

    TWriter& FW;
    TRandom FRng;
    double FX = 0, FY = 0, FZ = 5;
    bool FArcModal = false;
    std::int64_t FN = 0;
    char FNumber[32] = {};
};

} // namespace

TGeneratedProgram GenerateProgram(const std::string& FileName, std::int64_t Lines, bool CrLf,
                                  std::uint64_t Seed) {
    TWriter W(FileName, CrLf);
    TGenerator G(W, Seed);
    G.Header();
    G.Body(Lines);
    return {W.Lines(), W.Bytes()};
}
