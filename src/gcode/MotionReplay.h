#pragma once
// The walk over the point list that gives a planner the moves the interpreter gave it, in the
// same order with the same values (MotionRecord.h). Sink takes them with the entry each one
// starts at: Move(DX, DY, DZ, Speed, Line, Entry), Chain(DX, DY, DZ, EndDX, EndDY, EndDZ,
// TurnCos, Segments, Speed, Line, FirstEntry) and RapidSpeed().
#include "MotionRecord.h"
#include "gCodePoint.h"
#include "gCodeUtils.h"

namespace MotionReplay {

// The entries between two ticks of the replay.
inline constexpr std::int32_t TickEntries = 1 << 18;

// The move from From to the entry To, as the interpreter worked it out: the difference of the
// two positions it stored.
struct TStep {
    double X, Y, Z;
};

inline TStep Between(const TFloatPoint& From, const TgCodePoint& To) {
    return {To.X() - From.X, To.Y() - From.Y, To.Z() - From.Z};
}

inline TStep Between(const TgCodePoint& From, const TgCodePoint& To) {
    return {To.X() - From.X(), To.Y() - From.Y(), To.Z() - From.Z()};
}

inline TFloatPoint At(const TgCodePoint& P) {
    return {P.X(), P.Y(), P.Z()};
}

template <class TSink>
void Replay(const TPointsStorage& Points, const TMotionRecord& Record, TSink& Sink,
            const TReplayTick& Tick) {
    const TgCodePoint* P = Points.begin();
    const std::int32_t Count = Points.Count();
    const TMotionRecord::TFeed* Feed = Record.Feeds().begin();
    const TMotionRecord::TFeed* FeedsEnd = Record.Feeds().end();
    const TMotionRecord::TArcRun* Arc = Record.ArcRuns().begin();
    const TMotionRecord::TArcRun* ArcsEnd = Record.ArcRuns().end();
    TFloatPoint Current; // the program starts at the origin
    double FeedSpeed = 0;
    std::int32_t NextTick = TickEntries;
    for (std::int32_t I = 0; I < Count;) {
        if (Tick && I >= NextTick) {
            Tick(I, Count);
            NextTick = I + TickEntries;
        }
        const TgCodePoint& E = P[I];
        if (!E.IsCoordinate()) {
            ++I;
            continue;
        }
        for (; Feed != FeedsEnd && Feed->Entry <= I; ++Feed)
            FeedSpeed = Feed->Speed;
        if (Arc != ArcsEnd && Arc->Entry == I) {
            // The first segment takes the change of Z; the others run as one chain.
            const std::int32_t N = Arc->Segments;
            const TgCodePoint &Second = P[I + 1], &BeforeLast = P[I + N - 2], &Last = P[I + N - 1];
            const TStep Lead = Between(Current, E), Inner = Between(E, Second),
                        Final = Between(BeforeLast, Last);
            Sink.Move(Lead.X, Lead.Y, Lead.Z, FeedSpeed, E.Line(), I);
            Sink.Chain(Inner.X, Inner.Y, Inner.Z, Final.X, Final.Y, Final.Z, Arc->TurnCos, N - 1,
                       FeedSpeed, E.Line(), I + 1);
            Current = At(Last);
            I += N;
            ++Arc;
            continue;
        }
        const TStep S = Between(Current, E);
        Sink.Move(S.X, S.Y, S.Z, E.Cutting() ? FeedSpeed : Sink.RapidSpeed(), E.Line(), I);
        Current = At(E);
        ++I;
    }
}

} // namespace MotionReplay
