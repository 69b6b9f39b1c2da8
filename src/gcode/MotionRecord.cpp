/*
 * Stores a program's feed rate changes and arc runs, then feeds them with the points to a planner
 * through an adapter that drops the entry numbers.
 */
#include "MotionRecord.h"

#include "MotionReplay.h"

namespace {

// The planner under the replay, which has no use for the entries.
struct TPlannerSink {
    TMotionPlanner& Planner;
    double RapidSpeed() const { return Planner.RapidSpeed(); }
    void Move(double DX, double DY, double DZ, double Speed, std::int32_t Line, std::int32_t) {
        Planner.Move(DX, DY, DZ, Speed, Line);
    }
    void Chain(double DX, double DY, double DZ, double EndDX, double EndDY, double EndDZ,
               double TurnCos, std::int32_t Segments, double Speed, std::int32_t Line,
               std::int32_t) {
        Planner.Chain(DX, DY, DZ, EndDX, EndDY, EndDZ, TurnCos, Segments, Speed, Line);
    }
};

} // namespace

void TMotionRecord::Start(std::int32_t LinesCount) {
    FFeeds.Clear();
    FArcRuns.Clear();
    // The replay also begins at speed 0, so cutting moves before the first feed rate need no
    // record.
    FSpeed = 0;
    FLinesCount = LinesCount;
    FComplete = false;
}

void TMotionRecord::AddFeed(std::int32_t Entry, double Speed) {
    FFeeds.PushBack({Speed, Entry});
    // CuttingMove compares the next speed with this one: speeds 10, 10, 5 leave two records.
    FSpeed = Speed;
}

// Counts the records held, not capacity reserved beyond them.
std::size_t TMotionRecord::Bytes() const {
    return FFeeds.Size() * sizeof(TFeed) + FArcRuns.Size() * sizeof(TArcRun);
}

void ReplayMotion(const TPointsStorage& Points, const TMotionRecord& Record,
                  TMotionPlanner& Planner, const TReplayTick& Tick) {
    TPlannerSink Sink{Planner};
    MotionReplay::Replay(Points, Record, Sink, Tick);
}
