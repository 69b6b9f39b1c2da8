/*
 * Turns the camera and the view size into matrices and carries points through them between world
 * and window. PixelSize sets the extent that ProjectionMatrix covers, and both take the size from
 * Viewport, so a zero width or height is not divided by. WorldToScreen applies the product of
 * projection and model matrix, and UnProject applies its inverse. Nothing is cached: a changed
 * camera or size counts from the next call.
 */
#include "GLSceneBuffer.h"

#include <algorithm>

void TGLSceneBuffer::SetSize(std::int32_t AWidth, std::int32_t AHeight) {
    FWidth = AWidth;
    FHeight = AHeight;
}

TViewport TGLSceneBuffer::Viewport() const {
    return {0, 0, std::max(FWidth, 1), std::max(FHeight, 1)};
}

TMatrix4d TGLSceneBuffer::ModelMatrix() const {
    if (!FCamera)
        return IdentityMatrix();
    return LookAtMatrix(FCamera->AbsolutePosition(), FCamera->TargetPosition(),
                        TVector3d(FCamera->Up()));
}

double TGLSceneBuffer::PixelSize() const {
    const TViewport V = Viewport();
    // A focal length of 50 and a scene scale of 1 in an 800 x 600 view give 100 / (800 x 50) =
    // 0.0025 units per pixel, so the width spans 2 units.
    const double Scale =
        FCamera ? double(FCamera->FocalLength()) * double(FCamera->SceneScale()) : 1.0;
    return 100.0 / (std::max(V.Width, V.Height) * Scale);
}

TMatrix4d TGLSceneBuffer::ProjectionMatrix() const {
    const TViewport V = Viewport();
    const double HalfW = PixelSize() * V.Width / 2, HalfH = PixelSize() * V.Height / 2;
    const double Near = TGLCamera::NearPlane;
    const double Far = Near + (FCamera ? FCamera->DepthOfView() : 1000000.0);
    return OrthoMatrix(-HalfW, HalfW, -HalfH, HalfH, Near, Far);
}

bool TGLSceneBuffer::UnProject(double WinX, double WinY, double WinZ, TVector3d& Result) const {
    TMatrix4d Inverse;
    if (!Invert(Multiply(ProjectionMatrix(), ModelMatrix()), Inverse))
        return false;
    const TViewport V = Viewport();
    const TVector3d Ndc{2 * (WinX - V.Left) / V.Width - 1, 2 * (WinY - V.Top) / V.Height - 1,
                        2 * WinZ - 1};
    const auto H = Transform(Inverse, Ndc);
    // A homogeneous W of 0 has no finite point; Result is left as it was.
    if (H[3] == 0)
        return false;
    Result = {H[0] / H[3], H[1] / H[3], H[2] / H[3]};
    return true;
}

TVector3d TGLSceneBuffer::ScreenToWorld(double X, double Y, double Depth) const {
    TVector3d R;
    UnProject(X, Y, Depth, R);
    return R;
}

void TGLSceneBuffer::WorldToScreen(TVector3d* Points, std::size_t Count) const {
    const TMatrix4d M = Multiply(ProjectionMatrix(), ModelMatrix());
    const TViewport V = Viewport();
    for (std::size_t I = 0; I < Count; ++I) {
        const auto H = Transform(M, Points[I]);
        // A W of 0 is replaced by 1 to keep the divisions defined.
        const double W = H[3] != 0 ? H[3] : 1;
        Points[I] = {V.Left + (H[0] / W + 1) * V.Width / 2, V.Top + (H[1] / W + 1) * V.Height / 2,
                     (H[2] / W + 1) / 2};
    }
}

TVector3d TGLSceneBuffer::WorldToScreen(const TVector3d& V) const {
    TVector3d P = V;
    WorldToScreen(&P, 1);
    return P;
}
