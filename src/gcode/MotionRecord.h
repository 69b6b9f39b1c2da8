#pragma once
// What the machining time needs beyond the point list, kept while the interpreter makes the
// list: the feed rate of the cutting moves and the arcs planned as runs of equal segments.
// With the points it gives the planner the very moves the interpreter gave it, so a program
// can be timed again with other motion settings without its text (ReplayMotion), to the same
// figures a new interpretation with those settings gives. It holds a record per change of
// the feed rate and per arc of more than two segments, none per entry.
#include "BigMemory.h"
#include "MotionPlanner.h"

#include <cstdint>
#include <functional>

class TPointsStorage;

class TMotionRecord {
public:
    // The cutting moves from entry Entry on run at Speed mm/s (0: no feed rate).
    struct TFeed {
        double Speed;
        std::int32_t Entry;
    };
    // An arc cut into Segments (more than 2) segments, entries Entry.. on: its first segment
    // is planned as a move, the others as one chain whose joints turn by the angle of cosine
    // TurnCos.
    struct TArcRun {
        double TurnCos;
        std::int32_t Entry;
        std::int32_t Segments;
    };

    // A program of LinesCount lines begins; the record of the one before goes.
    void Start(std::int32_t LinesCount);
    // The cutting move that ends at entry Entry runs at Speed mm/s.
    void CuttingMove(std::int32_t Entry, double Speed) {
        if (Speed != FSpeed)
            AddFeed(Entry, Speed);
    }
    void ArcRun(std::int32_t Entry, std::int32_t Segments, double TurnCos) {
        FArcRuns.PushBack({TurnCos, Entry, Segments});
    }
    // The program has at least LinesCount lines.
    void GrowLines(std::int32_t LinesCount) {
        if (LinesCount > FLinesCount)
            FLinesCount = LinesCount;
    }
    // The whole program was interpreted: only then does the record time it.
    void Finish() { FComplete = true; }

    bool Complete() const { return FComplete; }
    std::int32_t LinesCount() const { return FLinesCount; }
    const TBigArray<TFeed>& Feeds() const { return FFeeds; }
    const TBigArray<TArcRun>& ArcRuns() const { return FArcRuns; }
    // The bytes its records take.
    std::size_t Bytes() const;

private:
    void AddFeed(std::int32_t Entry, double Speed);

    TBigArray<TFeed> FFeeds;
    TBigArray<TArcRun> FArcRuns;
    double FSpeed = 0; // the feed rate of the last record
    std::int32_t FLinesCount = 0;
    bool FComplete = false;
};

// Called now and then while the moves are replayed, with the entries done and their count.
using TReplayTick = std::function<void(std::int32_t Done, std::int32_t Count)>;

// Gives Planner (started for Record.LinesCount() lines) the moves that the interpreter gave
// it while it made Points and Record, in the same order with the same values; the caller
// finishes the planner.
void ReplayMotion(const TPointsStorage& Points, const TMotionRecord& Record,
                  TMotionPlanner& Planner, const TReplayTick& Tick = {});
