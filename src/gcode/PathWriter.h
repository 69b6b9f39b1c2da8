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

class TPathWriter {
public:
    // Starts a program: the tool at the origin, the entry limit of the machine.
    void Start(TPointsStorage& Points, TMotionPlanner& Planner, TMotionRecord& Record) {
        FPoints = &Points;
        FPlanner = &Planner;
        FRecord = &Record;
        FCurrent = {};
        FEntryLimit = EntryLimit(sizeof(TgCodePoint));
    }
    // Where the tool is, in millimetres of the machine's frame.
    const TFloatPoint& Current() const { return FCurrent; }
    TMotionPlanner& Planner() { return *FPlanner; }

    // Raises EOutOfMemory when N more entries would pass the entry limit.
    void CheckRoom(std::size_t N) const {
        if (static_cast<std::size_t>(FPoints->Count()) + N > FEntryLimit)
            throw EOutOfMemory();
    }

    // A straight move to Target at Speed mm/s (0: not timed).
    void Straight(const TFloatPoint& Target, bool Cutting, double Speed, std::int32_t Line) {
        FPlanner->Move(Target.X - FCurrent.X, Target.Y - FCurrent.Y, Target.Z - FCurrent.Z, Speed,
                       Line);
        CheckRoom(1);
        const std::int32_t Entry =
            FPoints->Add(TgCodePoint(Target.X, Target.Y, Target.Z, Cutting, Line));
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
        const std::int32_t FirstEntry = FPoints->Count();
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
    TFloatPoint FCurrent;
    std::size_t FEntryLimit = 0;
};
