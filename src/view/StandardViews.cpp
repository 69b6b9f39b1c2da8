/*
 * Turns view choices, wheel steps and drags into camera changes. Zoom is held in the camera's
 * focal length: ZoomToFit resets it to 1 before fitting, RefitAfterResize only borrows that value,
 * and SetView fits at whatever zoom is current. Where bounds are refreshed, that comes before the
 * fit that reads them, and axis arrows are resized last, once the view has its new scale.
 */
#include "StandardViews.h"

#include "Bounds.h"
#include "ViewMath.h"

#include <algorithm>
#include <cmath>

// By these offsets tdFront looks from +Z and tdTop from -Y; ViewMode pairs the latter with
// tmFront.
TVector3d ViewOffset(T3DView AView, float B) {
    const double b = B;
    switch (AView) {
    case tdFront:
        return {0, 0, b};
    case tdTop:
        return {0, -b, 0};
    case tdLeft:
        return {-b, 0, 0};
    case tdRight:
        return {b, 0, 0};
    case tdSWIso:
        return {-b, -b, b};
    case tdSEIso:
        return {b, -b, b};
    case tdNEIso:
        return {b, b, b};
    case tdNWIso:
        return {-b, b, b};
    }
    return {-b, -b, b};
}

T3DMode ViewMode(T3DView AView) {
    switch (AView) {
    case tdTop:
        return tmFront;
    case tdLeft:
    case tdRight:
        return tmSide;
    default:
        return tmFree;
    }
}

T3DMode SetView(TToolpathScene& AScene, const TGLSceneBuffer& ABuffer, T3DView AView,
                std::int32_t AArrowsSize, TBounds& ABounds) {
    UpdateBounds(*AScene.scDCMain, *AScene.scDCCamera, *AScene.scDCExtents, ABounds);
    float B = 2 * ABounds.Radius;
    // The negated comparison also catches NaN, which would otherwise spread into the camera
    // position.
    if (!(B > 0) || !std::isfinite(B)) // only the direction matters below
        B = 1;
    TGLCamera& Camera = *AScene.scCamera;
    Camera.SetPosition(ViewOffset(AView, B).ToFloat());
    if (AView == tdFront) // the orbit's clamp tilts the view from above toward -Y
        Camera.MoveAroundTarget(0, 0);
    const TVector3d P(Camera.Position());
    const double M = std::max({std::fabs(P.X), std::fabs(P.Y), std::fabs(P.Z)});
    // Scales the largest coordinate to half the depth of view, which cancels B. With B = 100 and a
    // depth of 1000, (-100, -100, 100) becomes (-500, -500, 500).
    Camera.SetPosition((P * (Camera.DepthOfView() / 2 / M)).ToFloat());
    FitToView(ABuffer, *AScene.scDCExtents, ABounds);
    ResizeAxisArrows(ABuffer, *AScene.scXArrow, *AScene.scYArrow, AArrowsSize,
                     *AScene.scArrowSphere, *AScene.scZArrow);
    return ViewMode(AView);
}

float ZoomedFocalLength(float AFocalLength, double AFactor) {
    return std::clamp(static_cast<float>(AFocalLength * AFactor), MinFocalLength, MaxFocalLength);
}

// Only the sign of ADelta counts. The factors are reciprocal, so a step in and a step out cancel
// unless ZoomedFocalLength clamps one.
double WheelZoomFactor(std::int32_t ADelta) {
    return ADelta > 0 ? 1.25 : ADelta < 0 ? 1 / 1.25 : 1.0;
}

void ZoomView(TToolpathScene& AScene, const TGLSceneBuffer& ABuffer, double AFactor,
              std::int32_t AArrowsSize) {
    AScene.scCamera->SetFocalLength(ZoomedFocalLength(AScene.scCamera->FocalLength(), AFactor));
    ResizeAxisArrows(ABuffer, *AScene.scXArrow, *AScene.scYArrow, AArrowsSize,
                     *AScene.scArrowSphere, *AScene.scZArrow);
}

void ZoomToFit(TToolpathScene& AScene, const TGLSceneBuffer& ABuffer, std::int32_t AArrowsSize,
               TBounds& ABounds) {
    AScene.scCamera->SetFocalLength(1);
    UpdateBounds(*AScene.scDCMain, *AScene.scDCCamera, *AScene.scDCExtents, ABounds);
    FitToView(ABuffer, *AScene.scDCExtents, ABounds);
    ResizeAxisArrows(ABuffer, *AScene.scXArrow, *AScene.scYArrow, AArrowsSize,
                     *AScene.scArrowSphere, *AScene.scZArrow);
}

// Reuses ABounds as last measured and puts the user's zoom back after fitting at 1.
void RefitAfterResize(TToolpathScene& AScene, const TGLSceneBuffer& ABuffer,
                      const TBounds& ABounds) {
    TGLCamera& Camera = *AScene.scCamera;
    const float Zoom = Camera.FocalLength();
    Camera.SetFocalLength(1);
    FitToView(ABuffer, *AScene.scDCExtents, ABounds);
    Camera.SetFocalLength(Zoom);
}

void TurnView(TGLCamera& ACamera, std::int32_t Dx, std::int32_t Dy) {
    ACamera.MoveAroundTarget(Dy, Dx);
}

// PixelSize turns pixels into world units: at 0.5, a drag of (10, 4) moves the target by (0, 5,
// -2).
void PanView(const TGLSceneBuffer& ABuffer, std::int32_t Dx, std::int32_t Dy) {
    if (TGLCamera* Camera = ABuffer.Camera()) {
        const double K = ABuffer.PixelSize();
        Camera->MoveTargetInEyeSpace(0, Dx * K, -Dy * K);
    }
}
