#pragma once
// Turns the reader's point list into the toolpath runs (TToolpathRun, ToolpathStyle.h) under
// scDCMain: one object per run of consecutive moves that look alike (same kind, and with
// layer highlighting the same layer of the start height). In every object node k (k >= 1) carries
// the list index of the entry whose position it holds, and node 0, the run's start, the same index
// as node 1.
//
// The main window's BuildScene is: lock repainting; clear the selection; BuildToolpath; unless
// the camera is kept, SetView (StandardViews.h); AddBoundsBox(scDCExtents, bounds, clGray,
// BoundLinePattern) (Bounds.h); unlock.
#include "ToolpathScene.h"
#include "ToolpathStyle.h"
#include "gCodeReader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Layer highlighting as the layer controls have it.
struct TLayerHighlight {
    bool On = false;                                 // FShowLayers
    std::function<std::int32_t(float)> LayerIndexOf; // layer of a height
    std::function<bool(std::int32_t)> LayerShown;    // FLayersState of a layer
    // The ascending boundaries LayerIndexOf goes by, when known: a height strictly between
    // two of them lies in the layer they bound without asking LayerIndexOf.
    const std::vector<double>* Boundaries = nullptr;
};

// The shared progress bar. Each member may be empty.
struct TBuildProgress {
    std::function<std::int32_t()> Max;        // the bar's current maximum
    std::function<void(std::int32_t)> SetMax; // a new maximum
    std::function<void(std::int32_t)> Step;   // a new position; also pumps pending messages
    std::function<void()> Pump;               // pumps pending messages, the bar unmoved
    std::function<void()> RunsMade;           // the runs are made, their levels not yet
};

struct TBuildResult {
    std::int32_t PointsCount = 0;   // coordinate entries drawn ("Точек:")
    std::int32_t PointsPerLine = 0; // the largest node count of a toolpath object
};

// Frees the line objects under scDCMain and scDCExtents (the arrows and the sphere stay) and
// builds the toolpath from APoints. Unless AKeepCamera, the camera's SceneScale and
// FocalLength are reset to 1 first. Progress: with a = the bar's maximum div 2 the maximum
// becomes Trunc((entry count + a) x 1.05), and the position i + a is reported for entry
// indices below 21 and every (entry count div 20)th after; the simplified levels of the runs
// (RunLevels.h) are built last, after RunsMade, with Pump called now and then. A failure leaves the
// objects built so far in place. The runs borrow their positions from APoints (TGLNodes::
// BorrowPositions), which must outlive them unchanged: a window keeps the list it built from
// in the scene's Entries.
TBuildResult BuildToolpath(TToolpathScene& AScene, const TPointsStorage& APoints,
                           const TToolpathStyle& AStyle, bool AKeepCamera,
                           const TLayerHighlight& ALayers, const TBuildProgress& AProgress);

// The figures of the toolpath BuildToolpath would build from APoints, found by the same walk
// without building it: the objects are counted and their nodes measured, none is stored.
struct TToolpathMeasure {
    TBuildResult Result;
    std::int32_t LinesCount = 0; // the toolpath line objects
    TVector3f Min, Max;          // extents of every node; (+inf, -inf) without any node
};
TToolpathMeasure MeasureToolpath(const TPointsStorage& APoints,
                                 const TLayerHighlight& ALayers = {});

// The same measure taken as the entries come, block by block in list order (a reader's entry
// blocks, TgCodeReader::SetEntryBlocks), without keeping them.
class TToolpathMeasurer {
public:
    explicit TToolpathMeasurer(const TLayerHighlight& ALayers = {});
    ~TToolpathMeasurer();
    TToolpathMeasurer(const TToolpathMeasurer&) = delete;
    TToolpathMeasurer& operator=(const TToolpathMeasurer&) = delete;

    // The entries AFirst[0..ACount), of list indices AFirstIndex on.
    void Add(const TgCodePoint* AFirst, std::int32_t ACount, std::int32_t AFirstIndex);
    TToolpathMeasure Result() const;

private:
    struct TState;
    TLayerHighlight FLayers;
    std::unique_ptr<TState> FState;
};
