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

// Line strips of one look. From a simplified level they are ranges [First, First + Count)
// of that level's nodes; at full detail they point into the runs' own node arrays.
struct TRunDrawGroup {
    TRunStyle Style;
    std::vector<std::int32_t> First;
    std::vector<std::int32_t> Count;
    std::vector<const TVector3f*> Data; // full detail only: the first node of each strip
};

struct TRunDrawPlan {
    std::int32_t Level = -1; // the level drawn from; -1: the runs' own nodes
    std::vector<TRunDrawGroup> Groups;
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

// Plans the frame's drawing of the runs ALevels covers among AParent's children. False, with
// APlan left unusable, when the children are no longer the runs the levels were built from.
bool PlanRunDraw(const TGLBaseSceneObject& AParent, const TRunLevels& ALevels,
                 const TRunView& AView, TRunDrawPlan& APlan);

// The style a run is drawn with.
TRunStyle RunStyleOf(const TGLLines& ALines);
