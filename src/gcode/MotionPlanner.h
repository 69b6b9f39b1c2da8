#pragma once
// The machining time of a toolpath, worked out move by move while the interpreter makes it.
// Each straight move runs at its own speed. With an acceleration above 0 a move gets a
// trapezoidal speed profile: the tool speeds up and slows down at that rate, and the speed it
// keeps through a corner is limited by the junction deviation rule of small CNC controllers.
// The planner looks ahead over a window of coming moves, as those controllers do, so that no
// move ends faster than the moves after it can brake; the tool starts and ends at rest.
#include "RunTime.h"

#include <cstdint>
#include <vector>

struct TMotionSettings {
    double RapidSpeed = 5000;        // mm/min, the speed of rapid moves
    double Acceleration = 500;       // mm/s²; 0: every move runs at its speed from end to end
    double JunctionDeviation = 0.01; // mm
};

// The settings as the planner uses them: a rapid speed that is not a positive finite number
// is the default 5000; an acceleration that is not one is 0; a junction deviation that is not
// a finite number of 0 or more is 0.
TMotionSettings EffectiveMotionSettings(const TMotionSettings& Settings);

class TMotionPlanner {
public:
    // The moves planned at once: the window starts small, so that it stays in the processor's
    // cache, and doubles whenever the braking distance (at the program's highest speed so
    // far) spans more than half of it, up to MaxWindow moves. Once full, the window keeps the
    // moves within braking distance of its end and times the rest, which the moves to come
    // can no longer change. A window of MaxWindow moves shorter than the braking distance
    // (over 32,000 tiny moves at a high speed) times its first half as if the tool stopped at
    // its end, which can only make the estimate longer.
    static constexpr std::int32_t FirstWindow = 256;
    static constexpr std::int32_t MaxWindow = 1 << 16;

    // Starts a program of LineCount lines whose figures go to Out (cleared here).
    void Start(const TMotionSettings& Settings, std::int32_t LineCount, TRunTime& Out);
    // The rapid speed in force, in mm/s.
    double RapidSpeed() const { return FRapidSpeed; }
    // A straight move by (DX, DY, DZ) millimetres at Speed mm/s, made by program line Line
    // (lines come in order). Speed 0: a cutting move without a feed rate, not timed. A move
    // of zero length takes no time and is not planned.
    void Move(double DX, double DY, double DZ, double Speed, std::int32_t Line) {
        if (DX == 0 && DY == 0 && DZ == 0)
            return;
        TBlock& B = FWindow[static_cast<std::size_t>(FCount)];
        B.X = DX;
        B.Y = DY;
        B.Z = DZ;
        B.Speed = Speed;
        B.Line = Line;
        B.Segments = 1;
        Added();
    }
    // True when joints that turn by the angle whose cosine is TurnCos keep the speed Speed:
    // then a run of such moves takes as long as one straight move of its whole length.
    bool KeepsSpeedThrough(double TurnCos, double Speed) const;
    // Segments equal moves at Speed that turn by the same angle at each joint, one the joints
    // do not slow (KeepsSpeedThrough), planned as one move of their whole length: (DX, DY, DZ)
    // is the first of them, (EndDX, EndDY, EndDZ) the last.
    void Chain(double DX, double DY, double DZ, double EndDX, double EndDY, double EndDZ,
               std::int32_t Segments, double Speed, std::int32_t Line) {
        if ((DX == 0 && DY == 0 && DZ == 0) || Segments < 1)
            return;
        FWindow[static_cast<std::size_t>(FCount)] = {DX, DY,    DZ, EndDX, EndDY,   EndDZ,
                                                     0,  Speed, 0,  Line,  Segments};
        Added();
    }
    // The program ended: the tool stops after the last move. Fills the line table of Out.
    void Finish();

private:
    struct TBlock {
        double X, Y, Z;          // the (first) move, then its direction once measured
        double EndX, EndY, EndZ; // the last move of a chain, then its direction
        double Length;           // mm
        double Speed;            // mm/s; 0: not timed
        double MaxEntrySqr;      // the highest speed at its start, squared
        std::int32_t Line;
        std::int32_t Segments;
    };

    void Added() {
        if (++FCount == FWindowSize)
            Plan(false);
    }
    void Measure();
    void MeasureChain(TBlock& B) const;
    void Plan(bool Final);
    std::int32_t SafeCount() const;
    void GrowWindow();
    void TimeBlocks(std::int32_t Count);
    // The time so far and the line table it fills, line by line in order. Loops take a copy
    // of it, which the compiler keeps in registers.
    struct TLineClock {
        float* Table = nullptr;
        std::size_t Next = 0; // the first line not yet written
        double Seconds = 0;
        void Add(std::int32_t Line, double S) {
            const double Before = Seconds;
            Seconds += S;
            const auto L = static_cast<std::size_t>(Line);
            if (L >= Next)
                EndLinesBefore(L, Before);
            Table[L] = static_cast<float>(Seconds);
        }
        // The lines not yet written before L end at Before, the time before L's first block.
        void EndLinesBefore(std::size_t L, double Before) {
            for (; Next < L; ++Next)
                Table[Next] = static_cast<float>(Before);
            Next = L + 1;
        }
    };
    void CountUntimed(const TBlock& B);

    TMotionSettings FSettings;
    double FRapidSpeed = 0; // mm/s
    TRunTime* FOut = nullptr;
    std::int32_t FLineCount = 0;
    TLineClock FClock;
    std::int32_t FWindowSize = FirstWindow;
    std::vector<TBlock> FWindow = std::vector<TBlock>(FirstWindow);
    std::vector<double> FEntrySqr = std::vector<double>(FirstWindow + 1); // backward limits
    std::int32_t FCount = 0;
    std::int32_t FMeasured = 0;
    double FStartSqr = 0; // the speed, squared, at the start of the first block of the window
    double FPrevX = 0, FPrevY = 0, FPrevZ = 0, FPrevSpeed = 0; // the block before the newest
    double FFastest = 0; // the highest speed of the program so far
};
