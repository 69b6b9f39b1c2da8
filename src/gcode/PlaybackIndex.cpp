/*
 * Times the entries of a point list and answers questions about a moment of playback. Build
 * replays the recorded moves through a planner, whose trace calls come back to the builder, and
 * Add writes the entries in list order, each starting where the one before ended. The binary
 * search in EntryAt rests on those ends not decreasing; At then rebuilds the speed profile of the
 * one move found. Queries by time answer an empty index without reading entries, while those by
 * entry number need a valid one.
 */
#include "PlaybackIndex.h"

#include "MotionRecord.h"
#include "MotionReplay.h"
#include "SpeedProfile.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

// Replays the moves into a planner that tells it how each block runs, and writes the entries'
// times in order. The planner looks ahead, so blocks come back some moves after they went in:
// a queue keeps the entries each block starts at until then.
class TPlaybackIndexBuilder final : public TMotionTrace {
public:
    TPlaybackIndexBuilder(TPlaybackIndex& Index, TMotionPlanner& Planner, double Acceleration)
        : FIndex(Index), FPlanner(Planner), FAcceleration(Acceleration) {}

    double RapidSpeed() const { return FPlanner.RapidSpeed(); }
    void Move(double DX, double DY, double DZ, double Speed, std::int32_t Line,
              std::int32_t Entry) {
        // A move of no length is not queued, since each queued element has to match one traced
        // block. Queuing comes before the planner call, so a block reported during that call finds
        // its entry.
        if (DX != 0 || DY != 0 || DZ != 0)
            FQueue.push_back({Entry, 1});
        FPlanner.Move(DX, DY, DZ, Speed, Line);
    }
    void Chain(double DX, double DY, double DZ, double EndDX, double EndDY, double EndDZ,
               double TurnCos, std::int32_t Segments, double Speed, std::int32_t Line,
               std::int32_t Entry) {
        // A chain is one queue element: its Segments entries from Entry on share a single block.
        if ((DX != 0 || DY != 0 || DZ != 0) && Segments >= 1)
            FQueue.push_back({Entry, Segments});
        FPlanner.Chain(DX, DY, DZ, EndDX, EndDY, EndDZ, TurnCos, Segments, Speed, Line);
    }

    void Timed(const TTracedBlock& B) override {
        const auto [First, N] = FQueue.front();
        FQueue.pop_front();
        // Entries passed over between blocks, such as machine functions, are written first: with
        // FNext 5 and First 7, entries 5 and 6 end at FTime.
        StandStillTo(First);
        const double Segment = B.Length / N;
        if (B.Speed <= 0) { // untimed, or a move to infinity that is not timed at all
            // A 50 mm untimed segment takes 3 s. The minus sign on its V0 is the mark that
            // Untimed() and At() look for.
            const double Seconds = B.Length > 0 ? Segment / TPlaybackIndex::UntimedSpeed : 0;
            const float Speed = B.Length > 0 ? TPlaybackIndex::UntimedSpeed : 0;
            for (std::int32_t K = 0; K < N; ++K)
                Add(FTime + Seconds, B.Length > 0 ? -Speed : 0, Speed);
        } else if (B.JointSqr) {
            TimeJoints(B, Segment, N);
        } else {
            const TSpeedProfile P = TSpeedProfile::Planned(
                B.Length, std::sqrt(B.StartSqr), std::sqrt(B.EndSqr), B.Speed, FAcceleration);
            // The block's own time counts: the profile's times are scaled to it, and the last
            // entry ends at exactly Start + B.Seconds, so differences do not build up over the
            // blocks.
            const double Scale = P.Seconds() > 0 ? B.Seconds / P.Seconds() : 0;
            const double Start = FTime;
            float V0 = static_cast<float>(P.V0);
            for (std::int32_t K = 1; K <= N; ++K) {
                const double S = K == N ? B.Length : Segment * K;
                const float V1 = static_cast<float>(K == N ? P.V1 : P.SpeedAt(S));
                Add(K == N ? Start + B.Seconds : Start + P.TimeAt(S) * Scale, V0, V1);
                V0 = V1;
            }
        }
    }

    // The entries from the next one to be written up to End take no time.
    void StandStillTo(std::int32_t End) {
        while (FNext < End)
            Add(FTime, 0, 0);
    }

private:
    // A chain whose joints slow the tool: each segment from one joint's speed to the next.
    void TimeJoints(const TTracedBlock& B, double Segment, std::int32_t N) {
        if (N != B.Segments) // never so: the planner keeps a chain whole
            return StandStillTo(FNext + N);
        std::vector<double>& Ends = FEnds;
        Ends.resize(static_cast<std::size_t>(N));
        // The ends are summed first and written in a second pass, because the scale to B.Seconds
        // needs the whole sum.
        double Sum = 0;
        for (std::int32_t K = 0; K < N; ++K) {
            const auto P =
                TSpeedProfile::Planned(Segment, std::sqrt(B.JointSqr[K]),
                                       std::sqrt(B.JointSqr[K + 1]), B.Speed, FAcceleration);
            Ends[static_cast<std::size_t>(K)] = Sum += P.Seconds();
        }
        const double Scale = Sum > 0 ? B.Seconds / Sum : 0;
        const double Start = FTime;
        for (std::int32_t K = 0; K < N; ++K)
            Add(K + 1 == N ? Start + B.Seconds : Start + Ends[static_cast<std::size_t>(K)] * Scale,
                static_cast<float>(std::sqrt(B.JointSqr[K])),
                static_cast<float>(std::sqrt(B.JointSqr[K + 1])));
    }

    void Add(double End, float V0, float V1) {
        const std::int32_t I = FNext++;
        // Entry 1024 opens the second group, based on the end of entry 1023 as stored. That end
        // was rounded to a float and can lie slightly above End, hence the clamp at zero below.
        if ((I & ((1 << TPlaybackIndex::BaseShift) - 1)) == 0)
            FIndex.FBases.PushBack(I > 0 ? FIndex.EndOf(I - 1) : 0.0);
        const double Base = FIndex.FBases[FIndex.FBases.Size() - 1];
        FIndex.FEntries[static_cast<std::size_t>(I)] = {
            std::max(0.0f, static_cast<float>(End - Base)), V0, V1};
        FTime = End;
    }

    TPlaybackIndex& FIndex;
    TMotionPlanner& FPlanner;
    double FAcceleration;
    std::deque<std::pair<std::int32_t, std::int32_t>> FQueue; // first entry, entries
    std::int32_t FNext = 0;
    double FTime = 0;
    std::vector<double> FEnds; // the segments' ends within a chain, reused
};

void TPlaybackIndex::Build(std::shared_ptr<const TPointsStorage> Points,
                           const TMotionRecord& Record, const TMotionSettings& Settings,
                           const TReplayTick& Tick) {
    Clear();
    FPoints = std::move(Points);
    if (!FPoints || !Record.Complete())
        return;
    FAcceleration = EffectiveMotionSettings(Settings).Acceleration;
    // The memory is uninitialized, so each entry must be written: Finish() brings out the blocks
    // still held for the look-ahead, and only then may StandStillTo() fill what follows the last
    // one.
    FEntries.ResizeUninitialized(static_cast<std::size_t>(FPoints->Count()));
    TRunTime Time;
    TMotionPlanner Planner;
    TPlaybackIndexBuilder Builder(*this, Planner, FAcceleration);
    Planner.Start(Settings, Record.LinesCount(), Time);
    Planner.SetTrace(&Builder);
    MotionReplay::Replay(*FPoints, Record, Builder, Tick);
    Planner.Finish();
    Builder.StandStillTo(FPoints->Count());
}

void TPlaybackIndex::Clear() {
    FPoints.reset();
    FEntries.Clear();
    FBases.Clear();
    FAcceleration = 0;
}

double TPlaybackIndex::EndOf(std::int32_t Entry) const {
    const auto I = static_cast<std::size_t>(Entry);
    return FBases[I >> BaseShift] + FEntries[I].End;
}

bool TPlaybackIndex::Untimed(std::int32_t Entry) const {
    return FEntries[static_cast<std::size_t>(Entry)].V0 < 0;
}

// With ends 0, 2, 2, 5, T = 2 gives entry 1, the first of the equal ends, and T = 9 gives entry 3.
// An empty index gives 0, which is no entry, so callers check Empty().
std::int32_t TPlaybackIndex::EntryAt(double T) const {
    std::int32_t Low = 0, High = Count() - 1; // the answer lies in Low..High
    while (Low < High) {
        const std::int32_t Mid = Low + (High - Low) / 2;
        if (EndOf(Mid) >= T)
            High = Mid;
        else
            Low = Mid + 1;
    }
    return Low;
}

std::int32_t TPlaybackIndex::PreviousCoordinate(std::int32_t I) const {
    while (--I >= 0 && !Point(I).IsCoordinate()) {
    }
    return I;
}

TPlaybackIndex::TMoment TPlaybackIndex::At(double T) const {
    TMoment M;
    if (Empty())
        return M;
    M.Entry = EntryAt(T);
    // The move starts at the last coordinate entry before it, or at the origin when there is none;
    // machine functions between them hold no position.
    const std::int32_t From = PreviousCoordinate(M.Entry);
    double X0 = 0, Y0 = 0, Z0 = 0;
    if (From >= 0)
        X0 = Point(From).X(), Y0 = Point(From).Y(), Z0 = Point(From).Z();
    M.X = X0, M.Y = Y0, M.Z = Z0;
    const TgCodePoint& E = Point(M.Entry);
    if (!E.IsCoordinate())
        return M;
    const TEntry& R = FEntries[static_cast<std::size_t>(M.Entry)];
    M.Untimed = R.V0 < 0;
    const double Start = StartOf(M.Entry), Seconds = EndOf(M.Entry) - Start;
    const double DX = E.X() - X0, DY = E.Y() - Y0, DZ = E.Z() - Z0;
    const double Length = std::sqrt(DX * DX + DY * DY + DZ * DZ);
    double Part = 1;
    if (Seconds > 0 && Length > 0 && std::isfinite(Length)) {
        // The top speed is not stored, so it is worked out from the entry's time and end speeds.
        // An untimed entry loses its minus sign and runs evenly, without ramps.
        const TSpeedProfile P = TSpeedProfile::Lasting(Length, std::fabs(R.V0), R.V1, Seconds,
                                                       M.Untimed ? 0 : FAcceleration);
        Part = std::clamp(P.DistanceAt(T - Start) / Length, 0.0, 1.0);
    }
    M.X = X0 + DX * Part, M.Y = Y0 + DY * Part, M.Z = Z0 + DZ * Part;
    return M;
}

double TPlaybackIndex::NextMove(double T) const {
    // At T = 2 with ends 2, 2, 5, EntryAt(T) would stay on the first entry; the next larger double
    // finds the one ending at 5.
    const std::int32_t E = EntryAt(std::nextafter(T, INFINITY));
    return Empty() ? 0 : std::max(T, EndOf(E));
}

double TPlaybackIndex::PreviousMove(double T) const {
    const std::int32_t E = Empty() ? -1 : EntryAt(T) - 1;
    if (E < 0 || EndOf(E) >= T)
        return 0;
    return EndOf(E);
}

double TPlaybackIndex::NextLine(double T) const {
    if (Empty())
        return 0;
    std::int32_t E = EntryAt(std::nextafter(T, INFINITY));
    const std::int32_t Line = Point(E).Line();
    while (E + 1 < Count() && Point(E + 1).Line() == Line)
        ++E;
    return std::max(T, EndOf(E));
}

double TPlaybackIndex::PreviousLine(double T) const {
    std::int32_t E = Empty() ? -1 : EntryAt(T) - 1; // the last entry that ends before T
    if (E < 0 || EndOf(E) >= T)
        return 0;
    const std::int32_t Line = Point(E).Line();
    if (E + 1 < Count() && Point(E + 1).Line() == Line) { // its line still runs at T
        while (E > 0 && Point(E - 1).Line() == Line)
            --E;
        return StartOf(E);
    }
    return EndOf(E);
}

std::size_t TPlaybackIndex::Bytes() const {
    return FEntries.Size() * sizeof(TEntry) + FBases.Size() * sizeof(double);
}
