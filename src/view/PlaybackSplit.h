#pragma once
// Playback's picture of the path: the runs already run in their own look, those still to run
// dimmed, hidden or as they are, and the part of the run in progress up to the tool drawn
// over it. Only the runs that change sides between two moments are restyled; the runs' nodes
// and their simplified levels stay as built.
#include "GLLines.h"
#include "ToolpathStyle.h"

#include <cstdint>
#include <functional>

class TGLDummyCube;

class TPlaybackSplit {
public:
    enum class TRest { Dimmed = 0, Hidden = 1, AsIs = 2 };
    // A run's own look and visibility, as the window has them.
    using TRestore = std::function<void(TToolpathRun&)>;

    // Starts splitting the runs under AMain (after the arrows), all of them still to run.
    // ABackground is the colour dimmed runs fade towards.
    void Attach(TGLDummyCube& AMain, TRest ARest, TColor ABackground, TRestore ARestore);
    // Puts every run back as it was and removes the drawing of the run in progress. Also
    // before the runs are freed: it then touches none of them (AFreed).
    void Detach(bool AFreed = false);
    bool Attached() const { return FMain != nullptr; }

    // The tool is at ATool running entry AEntry, or at its end when AEntryDone. The part of
    // the run in progress already run is drawn from the coarsest simplified level of the runs
    // within AMaxDeviation (world units), as the picture of the runs draws them; 0: at full
    // detail.
    void Show(std::int32_t AEntry, bool AEntryDone, const TVector3f& ATool,
              double AMaxDeviation = 0);

    // The runs wholly run, and the run in progress (-1: none).
    std::int32_t DoneRuns() const { return FDone; }
    const TGLLines* Progress() const { return FProgress; }

private:
    std::int32_t RunCount() const;
    TToolpathRun* Run(std::int32_t I) const;
    // The first run whose first move is entry AEntry or later.
    std::int32_t RunAfter(std::int32_t AEntry) const;
    void MarkDone(TToolpathRun& R);
    void MarkToDo(TToolpathRun& R);
    // The run ARun (-1: none) up to the moves before entry AEnd, then to the tool.
    void DrawProgress(std::int32_t ARun, std::int32_t AEnd, const TVector3f& ATool,
                      double AMaxDeviation);
    // The first ANodes nodes of run ARun into AOut: those of its whole pieces from a simplified
    // level within AMaxDeviation (when the levels still match the runs), the rest at full detail.
    void AddRunStart(const TToolpathRun& ARun, std::int32_t AIndex, std::int32_t ANodes,
                     double AMaxDeviation, TGLNodes& AOut) const;

    TGLDummyCube* FMain = nullptr;
    TRest FRest = TRest::Dimmed;
    TColor FBackground = clBlack;
    TRestore FRestore;
    std::int32_t FDone = 0; // runs 0 .. FDone - 1 are marked done, the others to do
    TGLLines* FProgress = nullptr;
};

// AColor a quarter of the way from ABackground to it.
TColor DimmedColor(TColor AColor, TColor ABackground);
