#pragma once
// Simplified copies of the toolpath runs, for drawing only. The camera is orthographic, so a
// path simplified within a world-space tolerance deviates on screen by at most that
// tolerance times the pixels per unit, from any direction: a frame draws each run from the
// coarsest level whose deviation stays below what a pixel can show. Picking, selection and
// every figure keep using the runs' own nodes.
//
// Every run is cut into pieces of at most PieceSegments segments, so that a view can skip
// the parts of a long run it does not show; pieces of one run share their boundary nodes, so
// neighbouring pieces still draw as one unbroken strip. A run's pieces start every
// PieceSegments nodes, except in levels cut from others (Cut), where a run cut out of a piece
// starts and ends with a shorter one. Levels keep only original nodes, by their index in the
// run (4 bytes, not a copy of the position), so the bounds of a piece hold at every level.
#include "GLLines.h"

#include <cstdint>
#include <functional>
#include <vector>

class TRunLevels {
public:
    static constexpr std::int32_t PieceSegments = 256;

    // One simplified copy of every run: the indices of the nodes it keeps, run after run.
    // Deviation bounds the distance of every original node and segment from the level's path
    // (world units).
    struct TLevel {
        double Deviation = 0;
        std::vector<std::uint32_t, TBigAllocator<std::uint32_t>> Nodes;
        std::vector<std::uint32_t> PieceFirst; // the first node of each piece
        std::vector<std::uint32_t> RunEnd;     // one past each run's last node
        // The level of the runs after this one's (made apart, as the second half) follows.
        void Append(const TLevel& AMore);
    };

    // Builds the levels of the runs AFirstChild, AFirstChild + 1, ... of AParent (every one a
    // line object, in path order). ATick is called now and then, so a window can stay
    // responsive.
    static TRunLevels Build(const TGLBaseSceneObject& AParent, std::int32_t AFirstChild,
                            const std::function<void()>& ATick = {});

    // The levels of the runs that cutting the runs of ABase makes: each of ACuts names a new
    // run, the object of AParent's child FirstChild() + its index, as the nodes First ..
    // Last of run Run of ABase, whose objects are ABaseParent's children from ABaseFirst on.
    // The pieces a new run covers whole keep their nodes at every level; in the pieces it
    // covers in part (at most two a run) the nodes next to a cut end are kept in full where
    // the level's would stray beyond its deviation. Nothing is simplified again: the cost is
    // about a copy of the levels' node indices, the two halves of the cuts made side by side.
    struct TCut {
        std::int32_t Run = 0;
        std::uint32_t First = 0, Last = 0;
    };
    static TRunLevels Cut(const TRunLevels& ABase, const TGLBaseSceneObject& ABaseParent,
                          std::int32_t ABaseFirst, const std::vector<TCut>& ACuts,
                          const TGLBaseSceneObject& AParent);

    std::int32_t FirstChild() const { return FFirstChild; }
    std::int32_t RunCount() const { return static_cast<std::int32_t>(FRunIds.size()); }
    // The run that the object of id AId was when the levels were built, or -1.
    std::int32_t RunOf(std::uint64_t AId) const;
    // True while the runs are still the objects, with the nodes, the levels were built from.
    bool Matches(std::int32_t ARun, const TGLLines& ALines) const {
        return FRunIds[ARun] == ALines.Id() &&
               FRunChanges[ARun] == ALines.Nodes().PositionsChange();
    }

    std::int32_t FirstPiece(std::int32_t ARun) const { return FRunFirstPiece[ARun]; }
    std::int32_t EndPiece(std::int32_t ARun) const { return FRunFirstPiece[ARun + 1]; }
    // The run's node a piece starts with.
    std::uint32_t PieceStart(std::int32_t APiece) const { return FPieceStart[APiece]; }
    const TVector3f& PieceMin(std::int32_t APiece) const { return FPieceMin[APiece]; }
    const TVector3f& PieceMax(std::int32_t APiece) const { return FPieceMax[APiece]; }
    const TVector3f& RunMin(std::int32_t ARun) const { return FRunMin[ARun]; }
    const TVector3f& RunMax(std::int32_t ARun) const { return FRunMax[ARun]; }

    // The simplified levels, finest first; the runs' own nodes are the level before them.
    std::int32_t LevelCount() const { return static_cast<std::int32_t>(FLevels.size()); }
    const TLevel& Level(std::int32_t I) const { return FLevels[I]; }
    // The coarsest level whose deviation is at most AMaxDeviation, or -1 for full detail.
    std::int32_t CoarsestWithin(double AMaxDeviation) const;
    // Nodes of all runs at level I (-1: full detail).
    std::int64_t NodeCount(std::int32_t I) const;

    // Node range [First, End) of the stretch of pieces APiece .. ALastPiece of run ARun at
    // level I; with I = -1 the range indexes the run's own nodes.
    struct TRange {
        std::uint32_t First = 0, End = 0;
    };
    TRange Stretch(std::int32_t I, std::int32_t ARun, std::int32_t APiece,
                   std::int32_t ALastPiece) const;

    // The positions of level I's nodes AFrom .. ATo - 1 (run after run) into AOut, from the
    // runs AParent holds.
    void LevelPositions(const TGLBaseSceneObject& AParent, std::int32_t I, std::uint32_t AFrom,
                        std::uint32_t ATo, TVector3f* AOut) const;

    std::size_t MemoryBytes() const;

private:
    static TRange LevelStretch(const TLevel& ALevel, const TRunLevels& ARuns, std::int32_t ARun,
                               std::int32_t APiece, std::int32_t ALastPiece);
    static void CutPart(const TRunLevels& ABase, const TGLBaseSceneObject& ABaseParent,
                        std::int32_t ABaseFirst, const std::vector<TCut>& ACuts, std::size_t AFrom,
                        std::size_t ATo, const TGLBaseSceneObject& AParent, TRunLevels& AOut);
    void Join(const TRunLevels& ASecond);

    std::int32_t FFirstChild = 0;
    std::vector<std::uint64_t> FRunIds;
    std::vector<std::uint64_t> FRunChanges;
    std::vector<std::uint32_t> FRunNodes;     // node count of each run
    std::vector<std::int32_t> FRunFirstPiece; // one entry more than there are runs
    std::vector<std::uint32_t> FPieceStart;   // the first node of each piece in its run
    std::vector<TVector3f> FPieceMin, FPieceMax;
    std::vector<TVector3f> FRunMin, FRunMax;
    std::vector<TLevel> FLevels;
    std::int64_t FFullNodes = 0;

    friend class TRunLevelsBuilder;
    friend class TRunLevelsCutter;
};
