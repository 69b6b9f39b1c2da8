/*
 * Measures the line objects under a scene node and derives the box that the camera and the extents
 * frame are fitted to. UpdateBounds gets the corners from GetLinesExtents, fills ABounds and
 * centres both dummy cubes on it. AddBoundsBox then draws the edges from those sizes, relative to
 * its parent.
 */
#include "Bounds.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

// Looks at direct children only and skips those that are not lines or give no extents. If none
// counts, the infinities remain and AMin.X > AMax.X, which UpdateBounds tests for.
void GetLinesExtents(const TGLBaseSceneObject& ADummy, TVector3f& AMin, TVector3f& AMax) {
    constexpr float Inf = std::numeric_limits<float>::infinity();
    AMin = {Inf, Inf, Inf};
    AMax = {-Inf, -Inf, -Inf};
    for (std::int32_t I = 0; I < ADummy.Count(); ++I) {
        const auto* Lines = dynamic_cast<const TGLLines*>(ADummy.Children(I));
        TVector3f Lo, Hi;
        if (!Lines || !Lines->Nodes().GetExtents(Lo, Hi))
            continue;
        AMin = {std::min(AMin.X, Lo.X), std::min(AMin.Y, Lo.Y), std::min(AMin.Z, Lo.Z)};
        AMax = {std::max(AMax.X, Hi.X), std::max(AMax.Y, Hi.Y), std::max(AMax.Z, Hi.Z)};
    }
}

void UpdateBounds(const TGLBaseSceneObject& AMain, TGLDummyCube& ACameraDummy,
                  TGLDummyCube& AExtentsDummy, TBounds& ABounds) {
    TVector3f Min, Max;
    GetLinesExtents(AMain, Min, Max);
    // Left infinite, the corners would turn the centre into NaN.
    if (Min.X > Max.X) // no nodes at all
        Min = Max = {};
    ABounds.Width = Max.X - Min.X;
    ABounds.Height = Max.Y - Min.Y;
    ABounds.Depth = Max.Z - Min.Z;
    ABounds.Center = {Min.X + (Max.X - Min.X) * 0.5f, Min.Y + (Max.Y - Min.Y) * 0.5f,
                      Min.Z + (Max.Z - Min.Z) * 0.5f};
    // Half the longest side, not half the diagonal: a box of 10 x 20 x 4 gives radius 10 and cubes
    // of size 20.
    ABounds.Radius = std::max({ABounds.Width, ABounds.Height, ABounds.Depth}) / 2;
    for (TGLDummyCube* D : {&ACameraDummy, &AExtentsDummy}) {
        D->SetPosition(ABounds.Center);
        D->SetCubeSize(2 * ABounds.Radius);
    }
}

// Center is not used, so the box surrounds the origin of AParent, which must itself stand at the
// centre.
void AddBoundsBox(TGLBaseSceneObject& AParent, TBounds ABounds, TColor AColor,
                  std::uint16_t APattern) {
    const float W = ABounds.Width / 2, H = ABounds.Height / 2, D = ABounds.Depth / 2;
    // The first strip draws nine of the twelve edges: the loop at +D, one edge down, and the loop
    // at -D. The three pairs add the remaining edges along Z.
    const std::initializer_list<TVector3f> Edges[] = {{{W, H, D},
                                                       {-W, H, D},
                                                       {-W, -H, D},
                                                       {W, -H, D},
                                                       {W, H, D},
                                                       {W, H, -D},
                                                       {-W, H, -D},
                                                       {-W, -H, -D},
                                                       {W, -H, -D},
                                                       {W, H, -D}},
                                                      {{-W, -H, D}, {-W, -H, -D}},
                                                      {{-W, H, D}, {-W, H, -D}},
                                                      {{W, -H, D}, {W, -H, -D}}};
    for (const auto& Nodes : Edges) {
        auto* Lines = AParent.AddNewChild<TGLLines>();
        Lines->SetLinePattern(APattern);
        Lines->SetLineWidth(1);
        Lines->SetLineColor(AColor);
        Lines->SetNodesAspect(lnaInvisible);
        Lines->Nodes().Reserve(Nodes.size());
        for (const TVector3f& P : Nodes)
            Lines->Nodes().Add(P);
    }
}
