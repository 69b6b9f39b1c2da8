#pragma once
// What a frame draws of the toolpath runs: the level of detail the view's pixel size allows,
// the stretches of runs inside the view, and these grouped by look, so that runs drawn alike
// share one draw call however many there are.
#include "GLLines.h"
#include "RunLevels.h"
#include "VectorMath.h"

#include <cstdint>
#include <vector>

// The look of a run as a renderer sets it up.
struct TRunStyle {
    TColor Color = clWhite;
    float Width = 1;
    std::uint16_t Pattern = SolidLinePattern;
    bool AntiAliased = false;
    friend bool operator==(const TRunStyle&, const TRunStyle&) = default;
};

// Line strips of one look: ranges [First, First + Count) of the nodes drawn from, a
// simplified level's or, at full detail, the plan's Positions.
struct TRunDrawGroup {
    TRunStyle Style;
    std::vector<std::int32_t> First;
    std::vector<std::int32_t> Count;
};

struct TRunDrawPlan {
    std::int32_t Level = -1; // the level drawn from; -1: the runs' own nodes
    std::vector<TRunDrawGroup> Groups;
    // At full detail, the nodes of the strips in view, gathered from the runs (whose
    // positions may be borrowed from the point list, as doubles).
    std::vector<TVector3f> Positions;
    std::vector<const TGLLines*> Individual; // runs that need drawing on their own
    std::int64_t Nodes = 0;                  // nodes in the strips
};

// The view the plan is made for: world to clip coordinates (an orthographic camera, so w is
// 1), a margin in clip units that keeps lines at the border, and the largest deviation from
// the full path that the picture may show (world units).
struct TRunView {
    TMatrix4d Clip;
    double MarginX = 0, MarginY = 0;
    double MaxDeviation = 0;
};

// What a picture of the runs holds of each run: whether it is drawn from the levels at all,
// its look, and whether the picture has it (a run is left out while it is the only one of its
// look: a highlighted run, drawn over the picture instead).
struct TRunStamp {
    TRunStyle Style;
    bool Shown = false;    // visible, with a segment
    bool OnItsOwn = false; // drawn by itself, not from the levels (own node colours)
    bool Cached = false;
    friend bool operator==(const TRunStamp&, const TRunStamp&) = default;
};

// Plans the frame's drawing of the runs ALevels covers among AParent's children; with
// AInclude, only the runs it marks. False, with APlan left unusable, when the children are no
// longer the runs the levels were built from.
bool PlanRunDraw(const TGLBaseSceneObject& AParent, const TRunLevels& ALevels,
                 const TRunView& AView, TRunDrawPlan& APlan,
                 const std::vector<char>* AInclude = nullptr);

// The runs as they are now, none marked cached yet. False when they no longer match ALevels.
bool StampRuns(const TGLBaseSceneObject& AParent, const TRunLevels& ALevels,
               std::vector<TRunStamp>& AStamps);
// Marks cached every shown run drawn from the levels whose look another such run shares.
void MarkCachedRuns(std::vector<TRunStamp>& AStamps);
// Whether a picture made with ACached still shows the runs as ANow has them once the runs
// listed in AOver (those that changed, or are not in the picture) are drawn over it: a run in
// the picture must still be shown and may only have grown wider or solid, and a run left out
// of it must not have taken the look of runs in it (it belongs in the picture again).
bool PictureStillServes(const std::vector<TRunStamp>& ACached, const std::vector<TRunStamp>& ANow,
                        std::vector<std::int32_t>& AOver);

// The style a run is drawn with.
TRunStyle RunStyleOf(const TGLLines& ALines);
