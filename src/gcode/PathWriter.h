#pragma once
// Writes the moves of an interpreter into the point list and the run-time planner: straight
// moves, the segments of arcs (planned as one run) and machine-function entries, and keeps the
// record that times the list again with other motion settings. Every dialect writes its path
// through it, so their entries and timings agree. Moves that do not cut run at the planner's
// rapid speed, as the record's replay takes them.
#include "EntryLimit.h"
#include "MotionPlanner.h"
#include "MotionRecord.h"
#include "gCodePoint.h"
#include "gCodeUtils.h"

#include <cmath>
#include <cstdint>
#include <functional>

// A taker of the entries as they are made, in blocks: the entries and the list index of the
// first of them.
using TEntryBlocks =
    std::function<void(const TgCodePoint* First, std::int32_t Count, std::int32_t FirstIndex)>;

class TPathWriter {
public:
    // The entries a block holds at least before it is handed on (2 MiB).
    static constexpr std::int32_t BlockEntries = 1 << 16;

    // Starts a program: the tool at the origin, the entry limit of the machine. With Blocks,
    // Points holds only the block in the making: the entries go on to Blocks, a block at a
    // time between moves, and the rest at Finish.
    void Start(TPointsStorage& Points, TMotionPlanner& Planner, TMotionRecord& Record,
               const TEntryBlocks* Blocks = nullptr) {
        FPoints = &Points;
        FPlanner = &Planner;
        FRecord = &Record;
        FBlocks = Blocks && *Blocks ? Blocks : nullptr;
        FHandedOn = 0;
        FCurrent = {};
        FEntryLimit = EntryLimit(sizeof(TgCodePoint));
    }
    // Hands the last block on (with Blocks).
    void Finish() {
        if (FBlocks)
            HandOn();
    }
    // The entries made so far, those handed on included.
    std::int32_t Count() const { return FHandedOn + FPoints->Count(); }
    // Where the tool is, in millimetres of the machine's frame.
    const TFloatPoint& Current() const { return FCurrent; }
    TMotionPlanner& Planner() { return *FPlanner; }

    // Raises EOutOfMemory when N more entries would pass the entry limit.
    void CheckRoom(std::size_t N) {
        if (FBlocks && FPoints->Count() >= BlockEntries)
            HandOn();
        if (static_cast<std::size_t>(Count()) + N > FEntryLimit)
            throw EOutOfMemory();
    }

    // A straight move to Target at Speed mm/s (0: not timed).
    void Straight(const TFloatPoint& Target, bool Cutting, double Speed, std::int32_t Line) {
        FPlanner->Move(Target.X - FCurrent.X, Target.Y - FCurrent.Y, Target.Z - FCurrent.Z, Speed,
                       Line);
        CheckRoom(1);
        const std::int32_t Entry =
            FHandedOn + FPoints->Add(TgCodePoint(Target.X, Target.Y, Target.Z, Cutting, Line));
        if (Cutting)
            FRecord->CuttingMove(Entry, Speed);
        FCurrent = Target;
    }

    void MachineFunction(std::int8_t MCode, std::int32_t Speed, std::uint8_t Tool,
                         std::int32_t Line) {
        CheckRoom(1);
        FPoints->Add(TgCodePoint(MCode, Speed, Tool, Line));
    }

    // The N cutting segments of an arc, whose ends Next() gives in order (room for them must
    // have been checked). Segments after the first are equal and turn by the same angle, whose
    // cosine is TurnCos: from three segments on they are planned as one run after the first,
    // which takes what differs (a change of Z drawn at once).
    template <class TNext>
    void Arc(std::int32_t N, double TurnCos, double Speed, std::int32_t Line, TNext&& Next) {
        const bool Run = N > 2;
        const std::int32_t FirstEntry = Count();
        if (N > 0)
            FRecord->CuttingMove(FirstEntry, Speed);
        if (Run)
            FRecord->ArcRun(FirstEntry, N, TurnCos);
        const TFloatPoint Start = FCurrent;
        TFloatPoint First, Second, BeforeLast;
        for (std::int32_t S = 1; S <= N; ++S) {
            const TFloatPoint Target = Next();
            FPoints->Add(TgCodePoint(Target.X, Target.Y, Target.Z, true, Line));
            if (!Run)
                FPlanner->Move(Target.X - FCurrent.X, Target.Y - FCurrent.Y, Target.Z - FCurrent.Z,
                               Speed, Line);
            else if (S <= 2)
                (S == 1 ? First : Second) = Target;
            BeforeLast = FCurrent;
            FCurrent = Target;
        }
        if (Run)
            PlanRun(Start, First, Second, BeforeLast, N, TurnCos, Speed, Line);
    }

private:
    void HandOn() {
        if (FPoints->Count() > 0)
            (*FBlocks)(FPoints->begin(), FPoints->Count(), FHandedOn);
        FHandedOn += FPoints->Count();
        FPoints->Clear();
    }
    void PlanRun(const TFloatPoint& Start, const TFloatPoint& First, const TFloatPoint& Second,
                 const TFloatPoint& BeforeLast, std::int32_t N, double TurnCos, double Speed,
                 std::int32_t Line) {
        const TFloatPoint& Last = FCurrent;
        FPlanner->Move(First.X - Start.X, First.Y - Start.Y, First.Z - Start.Z, Speed, Line);
        FPlanner->Chain(Second.X - First.X, Second.Y - First.Y, Second.Z - First.Z,
                        Last.X - BeforeLast.X, Last.Y - BeforeLast.Y, Last.Z - BeforeLast.Z,
                        TurnCos, N - 1, Speed, Line);
    }

    TPointsStorage* FPoints = nullptr;
    TMotionPlanner* FPlanner = nullptr;
    TMotionRecord* FRecord = nullptr;
    const TEntryBlocks* FBlocks = nullptr;
    std::int32_t FHandedOn = 0; // entries handed on to FBlocks
    TFloatPoint FCurrent;
    std::size_t FEntryLimit = 0;
};
