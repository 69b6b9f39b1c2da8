#include "ViewMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// One fit: measures the projected box (corners rounded to whole pixels) and scales it to 98 %
// of the view. Returns the share of the view the box covered before, 0 when it was a point.
double FitOnce(const TGLSceneBuffer& ABuffer, const TGLBaseSceneObject& AExtentsDummy,
               const TBounds& ABounds) {
    TGLCamera* Camera = ABuffer.Camera();
    double XMin = std::numeric_limits<double>::infinity(), XMax = -XMin;
    double YMin = XMin, YMax = XMax;
    for (int I = 0; I < 8; ++I) {
        const TVector3d Corner{(I & 1 ? 0.5 : -0.5) * ABounds.Width,
                               (I & 2 ? 0.5 : -0.5) * ABounds.Height,
                               (I & 4 ? 0.5 : -0.5) * ABounds.Depth};
        const TVector3d P = ABuffer.WorldToScreen(AExtentsDummy.LocalToAbsolute(Corner));
        // rounded to the nearest pixel, a half to the even neighbour
        const double X = std::nearbyint(P.X), Y = std::nearbyint(P.Y);
        XMin = std::min(XMin, X), XMax = std::max(XMax, X);
        YMin = std::min(YMin, Y), YMax = std::max(YMax, Y);
    }
    const double Dx = XMax - XMin, Dy = YMax - YMin;
    if (!(Dx > 0 || Dy > 0)) // nothing to fit: a point, or no finite corner
        return 0;
    const TViewport V = ABuffer.Viewport();
    const double Inf = std::numeric_limits<double>::infinity();
    const double Ratio = std::min(Dx > 0 ? V.Width / Dx : Inf, Dy > 0 ? V.Height / Dy : Inf);
    Camera->SetSceneScale(static_cast<float>(Camera->SceneScale() * 0.98 * Ratio));
    return 1 / Ratio;
}

} // namespace

void FitToView(const TGLSceneBuffer& ABuffer, const TGLBaseSceneObject& AExtentsDummy,
               const TBounds& ABounds) {
    if (!ABuffer.Camera())
        return;
    // A box that covered only a few pixels was measured coarsely (its corners are rounded
    // to whole pixels): fit again at the new size, so the path neither overflows the view
    // nor stays small.
    for (int Pass = 0; Pass < 3; ++Pass) {
        const double Covered = FitOnce(ABuffer, AExtentsDummy, ABounds);
        if (Covered == 0 || Covered >= 0.5)
            break;
    }
}

void GetViewSize(const TGLSceneBuffer& ABuffer, double& AWidth, double& AHeight) {
    const TViewport V = ABuffer.Viewport();
    const TVector3d A = ABuffer.ScreenToWorld(V.Left + 1, V.Height - 1, 0);
    const TVector3d B = ABuffer.ScreenToWorld(V.Width - 1, 1, 0);
    const double Focal = ABuffer.Camera() ? ABuffer.Camera()->FocalLength() : 1.0;
    AWidth = std::fabs(B.X - A.X) * Focal;
    AHeight = std::fabs(B.Y - A.Y) * Focal;
}

float AxisArrowsLength(const TGLSceneBuffer& ABuffer, std::int32_t APercent) {
    double W, H;
    GetViewSize(ABuffer, W, H);
    const double Focal = ABuffer.Camera() ? ABuffer.Camera()->FocalLength() : 1.0;
    const double M = std::min(W / Focal, H / Focal);
    return static_cast<float>(APercent * M / 100);
}

namespace {
void SizeArrow(TGLArrowLine& A, float L, int Axis) {
    A.SetHeight(L);
    TVector3f P = A.Position();
    (Axis == 0 ? P.X : Axis == 1 ? P.Y : P.Z) = L / 2;
    A.SetPosition(P);
    A.SetTopRadius(L / 20);
    A.SetBottomRadius(L / 20);
    A.SetTopArrowHeadHeight(L / 2);
    A.SetBottomArrowHeadHeight(L / 2);
    A.SetTopArrowHeadRadius(L / 5);
    A.SetBottomArrowHeadRadius(L / 5);
}

void SizeArrows(float L, TGLArrowLine& AXArrow, TGLArrowLine& AYArrow, TGLSphere& ASphere,
                TGLArrowLine& AZArrow) {
    SizeArrow(AXArrow, L, 0);
    SizeArrow(AYArrow, L, 1);
    SizeArrow(AZArrow, L, 2);
    ASphere.SetRadius(L / 5);
}
} // namespace

void ResizeAxisArrows(const TGLSceneBuffer& ABuffer, TGLArrowLine& AXArrow, TGLArrowLine& AYArrow,
                      std::int32_t APercent, TGLSphere& ASphere, TGLArrowLine& AZArrow) {
    SizeArrows(AxisArrowsLength(ABuffer, APercent), AXArrow, AYArrow, ASphere, AZArrow);
}

void ResizeAxisArrowsAtLeast(const TGLSceneBuffer& ABuffer, TGLArrowLine& AXArrow,
                             TGLArrowLine& AYArrow, std::int32_t APercent, TGLSphere& ASphere,
                             TGLArrowLine& AZArrow, double AMinPixels) {
    // An axis seen at an angle shows shorter than it is: an isometric view shows each at
    // sqrt(2/3) of its length. Axes that point almost at the viewer do not count.
    const TVector3d Origin = ABuffer.WorldToScreen({0, 0, 0});
    double Shortest = 1;
    for (const TVector3d Axis : {TVector3d(1, 0, 0), TVector3d(0, 1, 0), TVector3d(0, 0, 1)}) {
        const TVector3d S = ABuffer.WorldToScreen(Axis) - Origin;
        const double Shown = std::hypot(S.X, S.Y) * ABuffer.PixelSize();
        if (Shown > 0.3 && Shown < Shortest)
            Shortest = Shown;
    }
    const double Least = AMinPixels * ABuffer.PixelSize() / Shortest;
    const float L = AxisArrowsLength(ABuffer, APercent);
    SizeArrows(std::max(L, static_cast<float>(Least)), AXArrow, AYArrow, ASphere, AZArrow);
}

void ShowAxisArrows(TGLArrowLine& AXArrow, TGLArrowLine& AYArrow, bool AVisible, TGLSphere& ASphere,
                    TGLArrowLine& AZArrow) {
    AXArrow.SetVisible(AVisible);
    AYArrow.SetVisible(AVisible);
    AZArrow.SetVisible(AVisible);
    ASphere.SetVisible(AVisible);
}

TVector3d PlaneNormal(T3DMode AMode) {
    switch (AMode) {
    case tmFront:
        return {0, 1, 0};
    case tmSide:
        return {1, 0, 0};
    case tmFree:
        break;
    }
    return {0, 0, 1};
}

bool ScreenToPlane(const TGLSceneBuffer& ABuffer, T3DMode AMode, std::int32_t X, std::int32_t Y,
                   TVector4f& APoint) {
    const double WinY = ABuffer.Height() - Y;
    const TVector3d Near = ABuffer.ScreenToWorld(X, WinY, 0);
    const TVector3d Far = ABuffer.ScreenToWorld(X, WinY, 1);
    const TVector3d Dir = Normalize(Far - Near);
    const TVector3d Normal = PlaneNormal(AMode);
    const double D = Dot(Dir, Normal);
    if (std::fabs(D) <= 1e-30)
        return false;
    const double T = Dot(TVector3d{} - Near, Normal) / D;
    if (!(T > 0))
        return false;
    const TVector3d P = Near + Dir * T;
    APoint = {static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z), 1};
    return true;
}
