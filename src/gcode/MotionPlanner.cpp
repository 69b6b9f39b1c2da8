#include "MotionPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool IsPositive(double V) {
    return V > 0 && std::isfinite(V);
}

// Corners sharper or flatter than this (the cosine of the angle between the moves) count as a
// reversal or as a straight line.
constexpr double StraightCosine = 0.999999;

// The highest speed, squared, kept through a corner by the junction deviation rule: the speed
// at which a circle of radius JunctionDeviation x sin(a/2) / (1 - sin(a/2)) tangent to both
// moves takes the acceleration; a is the angle between the way in and the way out (180° when
// the tool goes straight on), TurnCos the cosine of the angle the tool turns by.
double JunctionSpeedSqr(double TurnCos, double AccelerationTimesDeviation) {
    if (TurnCos > StraightCosine)
        return INFINITY; // the tool goes straight on
    if (TurnCos < -StraightCosine)
        return 0; // the tool turns back
    // Single precision is ample for a speed limit and halves the cost of the root and division.
    const float SinHalf = std::sqrt(0.5f * static_cast<float>(1 + TurnCos));
    return static_cast<float>(AccelerationTimesDeviation) * SinHalf / (1 - SinHalf);
}

// A speed and its square.
struct TSpeed {
    double Sqr, Root;
};

// Trapezoidal speed profiles at one acceleration.
struct TRamps {
    explicit TRamps(double Acceleration)
        : Acceleration(Acceleration), InverseA(1 / Acceleration), HalfInverseA(0.5 / Acceleration) {
    }
    // A move of Length at Speed (InverseSpeed = 1 / Speed) from Start to End: it speeds up,
    // cruises when it is long enough and slows down, or peaks where the two ramps meet.
    double Seconds(TSpeed Start, TSpeed End, double Length, double Speed,
                   double InverseSpeed) const {
        const double Ramps = (2 * Speed * Speed - Start.Sqr - End.Sqr) * HalfInverseA;
        if (Ramps <= Length)
            return (2 * Speed - Start.Root - End.Root) * InverseA + (Length - Ramps) * InverseSpeed;
        const double Peak = std::sqrt(0.5 * (Start.Sqr + End.Sqr) + Acceleration * Length);
        return (2 * Peak - Start.Root - End.Root) * InverseA;
    }
    double Acceleration, InverseA, HalfInverseA;
};

// The segments (at least 1, at most N) after which the speed squared has grown by Gain, Step
// a segment.
std::int32_t SegmentsToReach(double Gain, double Step, std::int32_t N) {
    const double Segments = std::ceil(Gain / Step);
    return Segments >= N ? N : Segments > 1 ? static_cast<std::int32_t>(Segments) : 1;
}

} // namespace

TMotionSettings EffectiveMotionSettings(const TMotionSettings& S) {
    TMotionSettings E;
    E.RapidSpeed = TimedSpeed(S.RapidSpeed) ? S.RapidSpeed : TMotionSettings().RapidSpeed;
    E.Acceleration =
        S.Acceleration >= MinTimedAcceleration && S.Acceleration < INFINITY ? S.Acceleration : 0;
    E.JunctionDeviation =
        std::isfinite(S.JunctionDeviation) && S.JunctionDeviation > 0 ? S.JunctionDeviation : 0;
    return E;
}

void TMotionPlanner::Start(const TMotionSettings& Settings, std::int32_t LineCount, TRunTime& Out) {
    FSettings = EffectiveMotionSettings(Settings);
    FRapidSpeed = FSettings.RapidSpeed / 60;
    FCornerScale = FSettings.Acceleration * FSettings.JunctionDeviation;
    FOut = &Out;
    FOut->Clear();
    FOut->LineSeconds.ResizeUninitialized(static_cast<std::size_t>(std::max(LineCount, 0)));
    FClock = {FOut->LineSeconds.Data(), 0, 0};
    FLineCount = LineCount;
    FCount = FMeasured = FLimited = 0;
    FWindowSize = FirstWindow; // the vectors keep their size
    FStartSqr = 0;
    FBefore = {}; // at rest
    FFastest = 0;
}

void TMotionPlanner::GrowLineTable(std::int32_t LineCount) {
    TBigArray<float>& Table = FOut->LineSeconds;
    const auto N = static_cast<std::size_t>(LineCount);
    if (N > Table.Capacity())
        Table.Reserve(std::max(N, 2 * Table.Capacity()));
    Table.ResizeUninitialized(N);
    FClock.Table = Table.Data();
    FLineCount = LineCount;
}

void TMotionPlanner::Finish() {
    Plan(true);
    FClock.EndLinesBefore(static_cast<std::size_t>(std::max(FLineCount, 0)), FClock.Seconds);
    FOut->Seconds = FClock.Seconds;
}

void TMotionPlanner::Chain(double DX, double DY, double DZ, double EndDX, double EndDY,
                           double EndDZ, double TurnCos, std::int32_t Segments, double Speed,
                           std::int32_t Line) {
    if ((DX == 0 && DY == 0 && DZ == 0) || Segments < 1)
        return;
    double JointSqr = INFINITY;
    if (FSettings.Acceleration > 0 && Speed > 0)
        JointSqr = JunctionSpeedSqr(TurnCos, FCornerScale);
    if (!(JointSqr < Speed * Speed))
        JointSqr = INFINITY; // the joints keep the speed: one straight move
    FWindow[static_cast<std::size_t>(FCount)] = {
        {DX, DY, DZ}, {EndDX, EndDY, EndDZ}, Speed, JointSqr, 0, 0, Line, Segments};
    Added();
}

// A move's length; its vector becomes its direction.
inline void TMotionPlanner::MeasureMove(TBlock& B) {
    TVector& V = B.First;
    B.Length = std::sqrt(V.X * V.X + V.Y * V.Y + V.Z * V.Z);
    const double Inverse = 1 / B.Length;
    V = {V.X * Inverse, V.Y * Inverse, V.Z * Inverse};
    B.Last = V;
    if (!IsPositive(B.Length))
        Stop(B);
}

// A chain's length; its first and last segments become their directions.
void TMotionPlanner::MeasureChain(TBlock& B) {
    TVector &V = B.First, &E = B.Last;
    const double Segment = std::sqrt(V.X * V.X + V.Y * V.Y + V.Z * V.Z);
    const double End = std::sqrt(E.X * E.X + E.Y * E.Y + E.Z * E.Z);
    B.Length = Segment * B.Segments;
    if (!IsPositive(B.Length) || !IsPositive(End))
        return Stop(B);
    V = {V.X / Segment, V.Y / Segment, V.Z / Segment};
    E = {E.X / End, E.Y / End, E.Z / End};
}

// A move to or from infinity has no direction and is not timed: the tool stops there.
inline void TMotionPlanner::Stop(TBlock& B) {
    B.First = B.Last = {0, 0, 0};
    B.Length = B.Speed = 0;
    B.Segments = 1;
}

// Each new block's length and direction. No block waits for the root and division of the one
// before, so those of neighbouring blocks overlap.
void TMotionPlanner::Measure() {
    double Fastest = FFastest;
    for (std::int32_t I = FMeasured; I < FCount; ++I) {
        TBlock& B = FWindow[static_cast<std::size_t>(I)];
        if (B.Segments > 1)
            MeasureChain(B);
        else
            MeasureMove(B);
        Fastest = std::max(Fastest, B.Speed);
    }
    FFastest = Fastest;
    FMeasured = FCount;
}

// The highest speed (squared) at the start of B after Before: the lower of their speeds and
// the junction speed of the corner between them.
inline double TMotionPlanner::EntryLimitSqr(const TBlock& Before, const TBlock& B) const {
    const double Limit = std::min(Before.Speed, B.Speed);
    const TVector &In = Before.Last, &Out = B.First;
    const double TurnCos = In.X * Out.X + In.Y * Out.Y + In.Z * Out.Z;
    double Entry = Limit > 0 ? std::min(Limit * Limit, JunctionSpeedSqr(TurnCos, FCornerScale)) : 0;
    if (B.Segments > 1)
        Entry = std::min(Entry, InnerLimitSqr(B));
    return Entry;
}

// A chain whose joints slow the tool can start or end at most one segment of speeding up away
// from the speed at its joints.
double TMotionPlanner::InnerLimitSqr(const TBlock& B) const {
    if (!SlowedChain(B))
        return INFINITY;
    return B.JointSqr + 2 * FSettings.Acceleration * (B.Length / B.Segments);
}

// Backward: the highest speed at the start of each block from which the tool can still brake
// for every later corner and stop at the window's end. New blocks get their entry limits on
// the way, whose roots and divisions overlap the pass's chain of minima.
void TMotionPlanner::LimitBackward() {
    const double TwoA = 2 * FSettings.Acceleration;
    double* EntrySqr = FEntrySqr.data();
    double After = 0;
    EntrySqr[FCount] = After;
    std::int32_t I = FCount - 1;
    for (; I >= FLimited; --I) {
        TBlock& B = FWindow[static_cast<std::size_t>(I)];
        B.MaxEntrySqr =
            EntryLimitSqr(I > 0 ? FWindow[static_cast<std::size_t>(I) - 1] : FBefore, B);
        After = EntrySqr[I] = std::min(B.MaxEntrySqr, After + TwoA * B.Length);
    }
    for (; I >= 0; --I) {
        const TBlock& B = FWindow[static_cast<std::size_t>(I)];
        After = EntrySqr[I] = std::min(B.MaxEntrySqr, After + TwoA * B.Length);
    }
    FLimited = FCount;
}

void TMotionPlanner::Plan(bool Final) {
    Measure();
    const double Acceleration = FSettings.Acceleration;
    if (Acceleration <= 0) {
        TLineClock Clock = FClock;
        for (std::int32_t I = 0; I < FCount; ++I) {
            const TBlock& B = FWindow[static_cast<std::size_t>(I)];
            if (B.Speed <= 0 && B.Length > 0)
                CountUntimed(B);
            const double Seconds = B.Speed > 0 ? B.Length / B.Speed : 0;
            if (FTrace)
                Trace(B, B.Speed * B.Speed, B.Speed * B.Speed, Seconds);
            Clock.Add(B.Line, Seconds);
        }
        FClock = Clock;
        FCount = FMeasured = FLimited = 0;
        return;
    }
    std::int32_t Count = FCount;
    if (!Final) {
        Count = SafeCount();
        if (Count < FCount / 2 && FWindowSize < MaxWindow) {
            GrowWindow();
            return;
        }
        Count = std::max(Count, FCount / 2);
    }
    LimitBackward();
    TimeBlocks(Count);
    if (Count > 0)
        FBefore = FWindow[static_cast<std::size_t>(Count) - 1];
    const std::int32_t Kept = FCount - Count;
    std::memmove(FWindow.data(), FWindow.data() + Count,
                 static_cast<std::size_t>(Kept) * sizeof(TBlock));
    FCount = FMeasured = FLimited = Kept;
}

// The blocks whose end speed the window's end cannot limit: those ending at least the braking
// distance from the highest speed so far before it.
std::int32_t TMotionPlanner::SafeCount() const {
    const double Braking = FFastest * FFastest / (2 * FSettings.Acceleration);
    double Distance = 0;
    std::int32_t I = FCount;
    while (I > 0 && Distance < Braking)
        Distance += FWindow[static_cast<std::size_t>(--I)].Length;
    return I;
}

void TMotionPlanner::GrowWindow() {
    FWindowSize *= 2;
    FWindow.resize(static_cast<std::size_t>(FWindowSize));
    FEntrySqr.resize(static_cast<std::size_t>(FWindowSize) + 1);
}

// Forward: each block starts at the speed the one before ended with and ends at the highest
// speed that both its acceleration and the backward limit allow.
void TMotionPlanner::TimeBlocks(std::int32_t Count) {
    const TRamps Ramps(FSettings.Acceleration);
    const double TwoA = 2 * FSettings.Acceleration;
    const double* EntrySqr = FEntrySqr.data();
    TLineClock Clock = FClock;
    double StartSqr = std::min(FStartSqr, EntrySqr[0]);
    double Start = std::sqrt(StartSqr);
    for (std::int32_t I = 0; I < Count; ++I) {
        const TBlock& B = FWindow[static_cast<std::size_t>(I)];
        double EndSqr = std::min(EntrySqr[I + 1], StartSqr + TwoA * B.Length);
        if (B.Segments > 1)
            EndSqr = std::min(EndSqr, InnerLimitSqr(B));
        const double End = std::sqrt(EndSqr);
        double Seconds = 0;
        if (B.Speed > 0) {
            Seconds = SlowedChain(B) ? ChainSeconds(B, StartSqr, EndSqr)
                                     : Ramps.Seconds({StartSqr, Start}, {EndSqr, End}, B.Length,
                                                     B.Speed, 1 / B.Speed);
        } else if (B.Length > 0) {
            CountUntimed(B);
        }
        if (FTrace)
            Trace(B, StartSqr, EndSqr, Seconds);
        Clock.Add(B.Line, Seconds);
        StartSqr = EndSqr;
        Start = End;
    }
    FClock = Clock;
    FStartSqr = StartSqr;
}

// A chain whose joints slow the tool: each joint runs at the highest speed its own limit, the
// speed-up from the chain's start and the braking for its end allow. Away from the chain's
// ends the joints run at their limit, and every segment between two of them takes as long.
double TMotionPlanner::ChainSeconds(const TBlock& B, double StartSqr, double EndSqr) const {
    const TRamps Ramps(FSettings.Acceleration);
    const std::int32_t N = B.Segments;
    const double Segment = B.Length / N;
    const double Step = 2 * FSettings.Acceleration * Segment; // speed squared gained per segment
    const double InverseSpeed = 1 / B.Speed;
    const auto JointSqr = [&](std::int32_t K) {
        return K == 0   ? StartSqr
               : K == N ? EndSqr
                        : std::min({B.JointSqr, StartSqr + Step * K, EndSqr + Step * (N - K)});
    };
    const auto SegmentSeconds = [&](std::int32_t K) {
        const double From = JointSqr(K), To = JointSqr(K + 1);
        return Ramps.Seconds({From, std::sqrt(From)}, {To, std::sqrt(To)}, Segment, B.Speed,
                             InverseSpeed);
    };
    // The joints from First to Last run at their limit.
    const std::int32_t First = SegmentsToReach(B.JointSqr - StartSqr, Step, N);
    const std::int32_t Last = N - SegmentsToReach(B.JointSqr - EndSqr, Step, N);
    double Seconds = 0;
    if (First >= Last) { // the ramps meet below the limit
        for (std::int32_t K = 0; K < N; ++K)
            Seconds += SegmentSeconds(K);
        return Seconds;
    }
    for (std::int32_t K = 0; K < First; ++K)
        Seconds += SegmentSeconds(K);
    const TSpeed Joint{B.JointSqr, std::sqrt(B.JointSqr)};
    Seconds += (Last - First) * Ramps.Seconds(Joint, Joint, Segment, B.Speed, InverseSpeed);
    for (std::int32_t K = Last; K < N; ++K)
        Seconds += SegmentSeconds(K);
    return Seconds;
}

void TMotionPlanner::Trace(const TBlock& B, double StartSqr, double EndSqr, double Seconds) {
    TTracedBlock T{B.Length, B.Speed, StartSqr, EndSqr, Seconds, B.Segments, nullptr};
    if (SlowedChain(B) && B.Speed > 0) {
        // The joints as ChainSeconds runs them.
        const std::int32_t N = B.Segments;
        const double Step = 2 * FSettings.Acceleration * (B.Length / N);
        FTraceJoints.resize(static_cast<std::size_t>(N) + 1);
        for (std::int32_t K = 0; K <= N; ++K)
            FTraceJoints[static_cast<std::size_t>(K)] =
                K == 0   ? StartSqr
                : K == N ? EndSqr
                         : std::min({B.JointSqr, StartSqr + Step * K, EndSqr + Step * (N - K)});
        T.JointSqr = FTraceJoints.data();
    }
    FTrace->Timed(T);
}

void TMotionPlanner::CountUntimed(const TBlock& B) {
    FOut->UntimedMoves += B.Segments;
    FOut->UntimedLength += B.Length;
    if (FOut->FirstUntimedLine < 0)
        FOut->FirstUntimedLine = B.Line;
}
