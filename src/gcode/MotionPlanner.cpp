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
// moves takes the acceleration; a is the angle between the moves' directions, Cos = -cos(a)
// (1: the tool turns back, -1: it goes straight on).
double JunctionSpeedSqr(double Cos, double AccelerationTimesDeviation) {
    if (Cos > StraightCosine)
        return 0; // the tool turns back
    if (Cos < -StraightCosine)
        return INFINITY;
    // Single precision is ample for a speed limit and halves the cost of the root and division.
    const float SinHalf = std::sqrt(0.5f * static_cast<float>(1 - Cos));
    return static_cast<float>(AccelerationTimesDeviation) * SinHalf / (1 - SinHalf);
}

} // namespace

TMotionSettings EffectiveMotionSettings(const TMotionSettings& S) {
    TMotionSettings E;
    E.RapidSpeed = IsPositive(S.RapidSpeed) ? S.RapidSpeed : TMotionSettings().RapidSpeed;
    E.Acceleration = IsPositive(S.Acceleration) ? S.Acceleration : 0;
    E.JunctionDeviation =
        std::isfinite(S.JunctionDeviation) && S.JunctionDeviation > 0 ? S.JunctionDeviation : 0;
    return E;
}

void TMotionPlanner::Start(const TMotionSettings& Settings, std::int32_t LineCount, TRunTime& Out) {
    FSettings = EffectiveMotionSettings(Settings);
    FRapidSpeed = FSettings.RapidSpeed / 60;
    FOut = &Out;
    FOut->Clear();
    FOut->LineSeconds.ResizeUninitialized(static_cast<std::size_t>(std::max(LineCount, 0)));
    FClock = {FOut->LineSeconds.Data(), 0, 0};
    FLineCount = LineCount;
    FCount = FMeasured = 0;
    FWindowSize = FirstWindow; // the vectors keep their size
    FStartSqr = 0;
    FPrevX = FPrevY = FPrevZ = FPrevSpeed = 0;
    FFastest = 0;
}

void TMotionPlanner::Finish() {
    Plan(true);
    FClock.EndLinesBefore(static_cast<std::size_t>(std::max(FLineCount, 0)), FClock.Seconds);
    FOut->Seconds = FClock.Seconds;
}

// A chain: the directions of its first and last segment and its length.
void TMotionPlanner::MeasureChain(TBlock& B) const {
    const double Segment = std::sqrt(B.X * B.X + B.Y * B.Y + B.Z * B.Z);
    const double End = std::sqrt(B.EndX * B.EndX + B.EndY * B.EndY + B.EndZ * B.EndZ);
    B.Length = Segment * B.Segments;
    if (!IsPositive(B.Length) || !IsPositive(End)) {
        B = {0, 0, 0, 0, 0, 0, 0, 0, 0, B.Line, 1};
        return;
    }
    B.X /= Segment;
    B.Y /= Segment;
    B.Z /= Segment;
    B.EndX /= End;
    B.EndY /= End;
    B.EndZ /= End;
}

bool TMotionPlanner::KeepsSpeedThrough(double TurnCos, double Speed) const {
    return FSettings.Acceleration <= 0 || !(Speed > 0) ||
           JunctionSpeedSqr(-TurnCos, FSettings.Acceleration * FSettings.JunctionDeviation) >=
               Speed * Speed;
}

// Each new block's length and direction and, with acceleration, the highest speed (squared)
// at its start: its own speed, the speed of the block before and the junction speed of the
// corner between them. No block waits for the square roots and divisions of the one before,
// so those of neighbouring blocks overlap.
void TMotionPlanner::Measure() {
    if (FMeasured == FCount)
        return;
    const bool Ramps = FSettings.Acceleration > 0;
    const double Deviation = FSettings.Acceleration * FSettings.JunctionDeviation;
    double PX = FPrevX, PY = FPrevY, PZ = FPrevZ, PSpeed = FPrevSpeed, Fastest = FFastest;
    for (std::int32_t I = FMeasured; I < FCount; ++I) {
        TBlock& B = FWindow[static_cast<std::size_t>(I)];
        if (B.Segments > 1) {
            MeasureChain(B);
        } else {
            const double Length = std::sqrt(B.X * B.X + B.Y * B.Y + B.Z * B.Z);
            if (IsPositive(Length)) {
                const double Inverse = 1 / Length;
                B.X = B.EndX = B.X * Inverse;
                B.Y = B.EndY = B.Y * Inverse;
                B.Z = B.EndZ = B.Z * Inverse;
                B.Length = Length;
            } else { // a move to or from infinity: it has no direction and is not timed
                B = {0, 0, 0, 0, 0, 0, 0, 0, 0, B.Line, 1};
            }
        }
        if (Ramps) {
            const double Limit = std::min(B.Speed, PSpeed);
            const double Cos = -(PX * B.X + PY * B.Y + PZ * B.Z);
            B.MaxEntrySqr =
                Limit > 0 ? std::min(Limit * Limit, JunctionSpeedSqr(Cos, Deviation)) : 0;
        }
        PX = B.EndX;
        PY = B.EndY;
        PZ = B.EndZ;
        PSpeed = B.Speed;
        Fastest = std::max(Fastest, B.Speed);
    }
    FPrevX = PX;
    FPrevY = PY;
    FPrevZ = PZ;
    FPrevSpeed = PSpeed;
    FFastest = Fastest;
    FMeasured = FCount;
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
            Clock.Add(B.Line, B.Speed > 0 ? B.Length / B.Speed : 0);
        }
        FClock = Clock;
        FCount = FMeasured = 0;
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
    // Backward: the highest speed at the start of each block from which the tool can still
    // brake for every later corner and stop at the window's end.
    const double TwoA = 2 * Acceleration;
    FEntrySqr[static_cast<std::size_t>(FCount)] = 0;
    for (std::int32_t I = FCount - 1; I >= 0; --I) {
        const TBlock& B = FWindow[static_cast<std::size_t>(I)];
        FEntrySqr[static_cast<std::size_t>(I)] =
            std::min(B.MaxEntrySqr, FEntrySqr[static_cast<std::size_t>(I) + 1] + TwoA * B.Length);
    }
    TimeBlocks(Count);
    const std::int32_t Kept = FCount - Count;
    std::memmove(FWindow.data(), FWindow.data() + Count,
                 static_cast<std::size_t>(Kept) * sizeof(TBlock));
    FCount = FMeasured = Kept;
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
// speed that both its acceleration and the backward limit allow. The block speeds up, cruises
// when it is long enough and slows down, or peaks where the two ramps meet.
void TMotionPlanner::TimeBlocks(std::int32_t Count) {
    const double Acceleration = FSettings.Acceleration;
    const double InverseA = 1 / Acceleration, HalfInverseA = 0.5 / Acceleration;
    const double* EntrySqr = FEntrySqr.data();
    TLineClock Clock = FClock;
    double StartSqr = std::min(FStartSqr, EntrySqr[0]);
    double Start = std::sqrt(StartSqr);
    double SpeedOfInverse = 0, InverseSpeed = 0; // 1 / speed, kept while the speed stays
    for (std::int32_t I = 0; I < Count; ++I) {
        const TBlock& B = FWindow[static_cast<std::size_t>(I)];
        const double EndSqr = std::min(EntrySqr[I + 1], StartSqr + 2 * Acceleration * B.Length);
        const double End = std::sqrt(EndSqr);
        double Seconds = 0;
        if (B.Speed > 0) {
            if (B.Speed != SpeedOfInverse) {
                SpeedOfInverse = B.Speed;
                InverseSpeed = 1 / B.Speed;
            }
            const double Ramps = (2 * B.Speed * B.Speed - StartSqr - EndSqr) * HalfInverseA;
            if (Ramps <= B.Length) {
                Seconds =
                    (2 * B.Speed - Start - End) * InverseA + (B.Length - Ramps) * InverseSpeed;
            } else {
                const double Peak = std::sqrt(0.5 * (StartSqr + EndSqr) + Acceleration * B.Length);
                Seconds = (2 * Peak - Start - End) * InverseA;
            }
        } else if (B.Length > 0) {
            CountUntimed(B);
        }
        Clock.Add(B.Line, Seconds);
        StartSqr = EndSqr;
        Start = End;
    }
    FClock = Clock;
    FStartSqr = StartSqr;
}

void TMotionPlanner::CountUntimed(const TBlock& B) {
    FOut->UntimedMoves += B.Segments;
    FOut->UntimedLength += B.Length;
    if (FOut->FirstUntimedLine < 0)
        FOut->FirstUntimedLine = B.Line;
}
