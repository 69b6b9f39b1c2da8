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
// 1), a margin in clip units that keeps lines at the border, the largest deviation from the
// full path that the picture may show (world units), and the share of the pieces drawn (below
// 1 only in frames drawn while the view moves, PieceInShare).
struct TRunView {
    TMatrix4d Clip;
    double MarginX = 0, MarginY = 0;
    double MaxDeviation = 0;
    double Share = 1;
    std::int32_t ShareBlock = 1; // pieces taken or left together
    bool CountOnly = false;      // the plan only counts its nodes: no strips, no positions
};

// Whether piece APiece belongs to the share AShare (0 .. 1) of all pieces. The pieces are
// spread over the path by the golden ratio's fractional multiples, so any share takes about
// that part of every stretch of the path, with no pattern a program's own repetition could
// line up with; a smaller share keeps a subset of a larger one's pieces, so a share that
// changes from frame to frame only adds or removes pieces.
inline bool PieceInShare(std::int32_t APiece, double AShare) {
    if (AShare >= 1)
        return true;
    const double Spread = double(APiece) * 0.6180339887498949;
    return Spread - static_cast<double>(static_cast<std::int64_t>(Spread)) < AShare;
}

// What a picture of the runs holds of each run: whether it is drawn from the levels at all,
// its look, and whether the picture has it (a run is left out while it is the only one of its
// look: a highlighted run, drawn over the picture instead; unless it has more than
// LoneRunPictureNodes nodes, as the one run of a program that only cuts, which would cost
// every frame its whole drawing).
struct TRunStamp {
    TRunStyle Style;
    bool Shown = false;    // visible, with a segment
    bool OnItsOwn = false; // drawn by itself, not from the levels (own node colours)
    bool Cached = false;
    std::int32_t Nodes = 0;
    friend bool operator==(const TRunStamp&, const TRunStamp&) = default;
};
constexpr std::int32_t LoneRunPictureNodes = 100000;

// Plans the frame's drawing of the runs ALevels covers among AParent's children; with
// AInclude, only the runs it marks. False, with APlan left unusable, when the children are no
// longer the runs the levels were built from.
bool PlanRunDraw(const TGLBaseSceneObject& AParent, const TRunLevels& ALevels,
                 const TRunView& AView, TRunDrawPlan& APlan,
                 const std::vector<char>* AInclude = nullptr);

// The runs as they are now, none marked cached yet. False when they no longer match ALevels.
bool StampRuns(const TGLBaseSceneObject& AParent, const TRunLevels& ALevels,
               std::vector<TRunStamp>& AStamps);
// Marks cached every shown run drawn from the levels whose look another such run shares, or
// that has more than LoneRunPictureNodes nodes.
void MarkCachedRuns(std::vector<TRunStamp>& AStamps);
// Whether a picture made with ACached still shows the runs as ANow has them once the runs
// listed in AOver (those that changed, or are not in the picture) are drawn over it: a run in
// the picture must still be shown and may only have grown wider or solid, and a run left out
// of it must not have taken the look of runs in it (it belongs in the picture again).
bool PictureStillServes(const std::vector<TRunStamp>& ACached, const std::vector<TRunStamp>& ANow,
                        std::vector<std::int32_t>& AOver);

// The style a run is drawn with.
TRunStyle RunStyleOf(const TGLLines& ALines);
