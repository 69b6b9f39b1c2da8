#pragma once
// The program in the machine's time, for playing it back: for every entry of the point list
// the moment its move ends and the tool's speed at both of its ends, as the planner runs it
// (MotionPlanner.h), so that the tool's position at any moment is found in a few steps: a
// binary search for the entry, then the speed profile of that one move.
// Cutting moves without a feed rate (before the first usable F) have no time of their own:
// they play at UntimedSpeed and are marked as such.
#include "BigMemory.h"
#include "MotionPlanner.h"
#include "MotionRecord.h"
#include "gCodePoint.h"

#include <cstdint>
#include <memory>

class TPlaybackIndex {
public:
    static constexpr double UntimedSpeed = 1000.0 / 60; // mm/s

    // Where the tool is at a moment and the entry it is running (or has just ended).
    struct TMoment {
        double X = 0, Y = 0, Z = 0;
        std::int32_t Entry = -1; // -1: the program has no entries
        bool Untimed = false;    // a cutting move without a feed rate
    };

    // Times Points (which the index keeps) as interpreted with Record under Settings; Tick is
    // called now and then with the entries done.
    void Build(std::shared_ptr<const TPointsStorage> Points, const TMotionRecord& Record,
               const TMotionSettings& Settings, const TReplayTick& Tick = {});
    void Clear();

    bool Empty() const { return Count() == 0; }
    std::int32_t Count() const { return static_cast<std::int32_t>(FEntries.Size()); }
    // The seconds from the start to the end of the program as played.
    double Seconds() const { return Empty() ? 0 : EndOf(Count() - 1); }
    // The moment Entry's move ends, and the one it starts (the end of the entry before).
    double EndOf(std::int32_t Entry) const;
    double StartOf(std::int32_t Entry) const { return Entry > 0 ? EndOf(Entry - 1) : 0; }
    bool Untimed(std::int32_t Entry) const;
    // The entry running at T: the first that ends at T or later (the last one after the end).
    std::int32_t EntryAt(double T) const;
    TMoment At(double T) const;

    // The moments at the end of the next or the previous move (a coordinate entry) and line.
    // Forward from the end stays at the end; back from the start stays at 0.
    double NextMove(double T) const;
    double PreviousMove(double T) const;
    double NextLine(double T) const;
    double PreviousLine(double T) const;

    // The bytes it takes beside the points.
    std::size_t Bytes() const;

private:
    friend class TPlaybackIndexBuilder;
    // Entries are timed from a base every BaseEvery entries, in single precision.
    static constexpr int BaseShift = 10;
    struct TEntry {
        float End; // seconds after the base of its group
        float V0;  // mm/s at the start; below zero: untimed, at UntimedSpeed
        float V1;  // mm/s at the end
    };
    const TgCodePoint& Point(std::int32_t I) const { return FPoints->begin()[I]; }
    // The first entry after I (or before it) with a move that takes time; -1 when none.
    std::int32_t PreviousCoordinate(std::int32_t I) const;

    std::shared_ptr<const TPointsStorage> FPoints;
    TBigArray<TEntry> FEntries;
    TBigArray<double> FBases;
    double FAcceleration = 0;
};
