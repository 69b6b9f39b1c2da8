#pragma once
// The machining time of a toolpath, worked out move by move while the interpreter makes it.
// Each straight move runs at its own speed. With an acceleration above 0 a move gets a
// trapezoidal speed profile: the tool speeds up and slows down at that rate, and the speed it
// keeps through a corner is limited by the junction deviation rule of small CNC controllers.
// The planner looks ahead over a window of coming moves, as those controllers do, so that no
// move ends faster than the moves after it can brake; the tool starts and ends at rest.
#include "RunTime.h"

#include <cmath>
#include <cstdint>
#include <vector>

struct TMotionSettings {
    double RapidSpeed = 5000;        // mm/min, the speed of rapid moves
    double Acceleration = 500;       // mm/s²; 0: every move runs at its speed from end to end
    double JunctionDeviation = 0.01; // mm
};

// The slowest speed and the lowest acceleration that are timed. No machine moves a nanometre a
// minute: slower settings give times without meaning (a metre in two thousand years) and, far
// below, times that overflow to infinity or, through 1 / a, to NaN. With these floors every
// time is a finite number: a segment of the path measures less than 1.4e154 mm (a longer one
// overflows and is not timed) and a program has fewer than 2^31 of them (EntryLimit.h), so it
// takes less than 1e172 seconds.
inline constexpr double MinTimedSpeed = 1e-6;        // mm/min
inline constexpr double MinTimedAcceleration = 1e-6; // mm/s²

// Whether a speed in mm/min (a feed rate, the rapid speed) is one that the planner times: a
// finite number of at least MinTimedSpeed.
constexpr bool TimedSpeed(double MmPerMinute) {
    return MmPerMinute >= MinTimedSpeed && MmPerMinute < INFINITY;
}

// The settings as the planner uses them: a rapid speed that is not timed (0, below zero or
// below MinTimedSpeed, not finite) is the default 5000; an acceleration that is not a finite
// number of at least MinTimedAcceleration is 0; a junction deviation that is not a finite
// number of 0 or more is 0.
TMotionSettings EffectiveMotionSettings(const TMotionSettings& Settings);

// How one planned block is traversed, told to a trace (below) in the order of the path.
struct TTracedBlock {
    double Length;           // mm
    double Speed;            // mm/s; 0: not timed
    double StartSqr, EndSqr; // the speed, squared, at its start and its end
    double Seconds;
    std::int32_t Segments; // 1 for a move
    // A chain whose joints slow the tool: the speed, squared, at each of its Segments + 1
    // joints, its ends among them; nullptr when it runs as one straight move.
    const double* JointSqr;
};

// Follows the planner block by block, for those that need the tool's speed along the path and
// not only the time of each line.
class TMotionTrace {
public:
    virtual ~TMotionTrace() = default;
    virtual void Timed(const TTracedBlock& B) = 0;
};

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
    // The program has at least LineCount lines: the line table grows to them.
    void GrowLines(std::int32_t LineCount) {
        if (LineCount > FLineCount)
            GrowLineTable(LineCount);
    }
    // The rapid speed in force, in mm/s.
    double RapidSpeed() const { return FRapidSpeed; }
    // A straight move by (DX, DY, DZ) millimetres at Speed mm/s, made by program line Line
    // (lines come in order). Speed 0: a cutting move without a feed rate, not timed. A move
    // of zero length takes no time and is not planned.
    void Move(double DX, double DY, double DZ, double Speed, std::int32_t Line) {
        if (DX == 0 && DY == 0 && DZ == 0)
            return;
        TBlock& B = FWindow[static_cast<std::size_t>(FCount)];
        B.First = {DX, DY, DZ};
        B.Speed = Speed;
        B.Line = Line;
        B.Segments = 1;
        Added();
    }
    // Segments equal moves at Speed that turn by the same angle, whose cosine is TurnCos, at
    // each joint, planned as one block: (DX, DY, DZ) is the first of them, (EndDX, EndDY,
    // EndDZ) the last. When the joints keep the speed the block runs as one straight move of
    // its whole length; when they slow the tool, its segments between two slowed joints all
    // take the same time.
    void Chain(double DX, double DY, double DZ, double EndDX, double EndDY, double EndDZ,
               double TurnCos, std::int32_t Segments, double Speed, std::int32_t Line);
    // The program ended: the tool stops after the last move. Fills the line table of Out.
    void Finish();
    // Tells Trace (nullptr: none) every block timed from now on.
    void SetTrace(TMotionTrace* Trace) { FTrace = Trace; }

private:
    struct TVector {
        double X, Y, Z;
    };
    // A move or chain as given, then measured and limited by the planning passes.
    struct TBlock {
        TVector First;   // the move, or the first segment of a chain; its direction once measured
        TVector Last;    // the last segment of a chain; the direction of either once measured
        double Speed;    // mm/s; 0: not timed
        double JointSqr; // a chain: the highest speed, squared, at its joints; INFINITY: its speed
        double Length;   // mm, once measured
        double MaxEntrySqr; // the highest speed at its start, squared, once limited
        std::int32_t Line;
        std::int32_t Segments;
    };

    void GrowLineTable(std::int32_t LineCount);
    void Added() {
        if (++FCount == FWindowSize)
            Plan(false);
    }
    void Plan(bool Final);
    void Measure();
    static void MeasureMove(TBlock& B);
    static void MeasureChain(TBlock& B);
    static void Stop(TBlock& B);
    std::int32_t SafeCount() const;
    void GrowWindow();
    void LimitBackward();
    double EntryLimitSqr(const TBlock& Before, const TBlock& B) const;
    void TimeBlocks(std::int32_t Count);
    static bool SlowedChain(const TBlock& B) { return B.Segments > 1 && B.JointSqr < INFINITY; }
    double InnerLimitSqr(const TBlock& B) const;
    double ChainSeconds(const TBlock& B, double StartSqr, double EndSqr) const;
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
    void Trace(const TBlock& B, double StartSqr, double EndSqr, double Seconds);

    TMotionTrace* FTrace = nullptr;
    std::vector<double> FTraceJoints;

    TMotionSettings FSettings;
    double FRapidSpeed = 0; // mm/s
    TRunTime* FOut = nullptr;
    std::int32_t FLineCount = 0;
    TLineClock FClock;
    double FCornerScale = 0; // acceleration x junction deviation, mm²/s²
    std::int32_t FWindowSize = FirstWindow;
    std::vector<TBlock> FWindow = std::vector<TBlock>(FirstWindow);
    std::vector<double> FEntrySqr = std::vector<double>(FirstWindow + 1); // backward limits
    std::int32_t FCount = 0;
    std::int32_t FMeasured = 0; // the blocks measured
    std::int32_t FLimited = 0;  // the blocks whose entry limit is known
    TBlock FBefore{};           // the last block timed: the tool's way into the window
    double FStartSqr = 0;       // the speed, squared, at the start of the first block of the window
    double FFastest = 0;        // the highest speed of the program so far
};
