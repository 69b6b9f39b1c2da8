/*
 * Puts a fixed little path through the steps from points to a styled scene with a camera view and
 * a bounds box, then hands the objects to the viewer's WarmUp. Points, scene and buffer are locals
 * that end with the call.
 */
#include "ViewerWarmUp.h"

#include "Bounds.h"
#include "GLSceneViewer.h"
#include "OptionStyles.h"
#include "StandardViews.h"
#include "ToolpathBuilder.h"
#include "ToolpathScene.h"
#include "VoxtrelOptions.h"
#include "gCodePoint.h"

void WarmUpViewer(TGLSceneViewer& AViewer, const TVoxtrelOptions& AOptions) {
    // Two passes of cutting moves at two heights, joined by rapid moves.
    struct TMove {
        double X, Y, Z;
        bool Cutting;
    };
    // The cutting points lie at Z 0 and Z -2, the others at Z 5, so the path has both kinds of
    // move and some depth.
    static constexpr TMove Moves[] = {{0, 0, 5, false},   {0, 0, 0, true},   {10, 0, 0, true},
                                      {10, 10, 0, true},  {0, 10, 0, true},  {0, 10, 5, false},
                                      {5, 5, 5, false},   {5, 5, -2, true},  {15, 5, -2, true},
                                      {15, 15, -2, true}, {15, 15, 5, false}};
    TPointsStorage Points;
    for (const TMove& M : Moves)
        Points.Add(TgCodePoint(M.X, M.Y, M.Z, M.Cutting, Points.Count()));
    TToolpathScene Scene;
    BuildToolpath(Scene, Points, ToolpathStyleOf(AOptions), false, {}, {});
    TGLSceneBuffer Buffer(AViewer.Width(), AViewer.Height(), Scene.scCamera);
    Buffer.SetBackgroundColor(AOptions.BackColor());
    TBounds Bounds;
    // Bounds goes through SetView first, because AddBoundsBox takes the lengths of its edges from
    // it.
    SetView(Scene, Buffer, T3DView::tdSWIso, AOptions.ArrowsSize(), Bounds);
    AddBoundsBox(*Scene.scDCExtents, Bounds, clGray, AOptions.BoundLinePattern());
    AViewer.WarmUp(Scene.Objects, Buffer);
}
