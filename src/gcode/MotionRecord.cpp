#include "MotionRecord.h"

#include "gCodeReader.h"

namespace {

// The entries between two ticks of the replay.
constexpr std::int32_t TickEntries = 1 << 18;

// The move from From to the entry To, as the interpreter worked it out: the difference of the
// two positions it stored.
struct TStep {
    double X, Y, Z;
};

TStep Between(const TFloatPoint& From, const TgCodePoint& To) {
    return {To.X() - From.X, To.Y() - From.Y, To.Z() - From.Z};
}

TStep Between(const TgCodePoint& From, const TgCodePoint& To) {
    return {To.X() - From.X(), To.Y() - From.Y(), To.Z() - From.Z()};
}

TFloatPoint At(const TgCodePoint& P) {
    return {P.X(), P.Y(), P.Z()};
}

} // namespace

void TMotionRecord::Start(std::int32_t LinesCount) {
    FFeeds.Clear();
    FArcRuns.Clear();
    FSpeed = 0;
    FLinesCount = LinesCount;
    FComplete = false;
}

void TMotionRecord::AddFeed(std::int32_t Entry, double Speed) {
    FFeeds.PushBack({Speed, Entry});
    FSpeed = Speed;
}

std::size_t TMotionRecord::Bytes() const {
    return FFeeds.Size() * sizeof(TFeed) + FArcRuns.Size() * sizeof(TArcRun);
}

void ReplayMotion(const TPointsStorage& Points, const TMotionRecord& Record,
                  TMotionPlanner& Planner, const TReplayTick& Tick) {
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
            Planner.Move(Lead.X, Lead.Y, Lead.Z, FeedSpeed, E.Line());
            Planner.Chain(Inner.X, Inner.Y, Inner.Z, Final.X, Final.Y, Final.Z, Arc->TurnCos, N - 1,
                          FeedSpeed, E.Line());
            Current = At(Last);
            I += N;
            ++Arc;
            continue;
        }
        const TStep S = Between(Current, E);
        Planner.Move(S.X, S.Y, S.Z, E.Cutting() ? FeedSpeed : Planner.RapidSpeed(), E.Line());
        Current = At(E);
        ++I;
    }
}
