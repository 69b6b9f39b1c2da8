#pragma once
// What a viewer knows without drawing: its size in pixels, its camera and colours, and from
// these the model-view and projection matrices with the conversions between window and
// world coordinates. Window coordinates count x from the left and y from the bottom, in
// pixels; depth 0 is the near plane and 1 the far plane.
#include "Colors.h"
#include "GLCamera.h"
#include "GLShapes.h"
#include "VectorMath.h"

#include <array>
#include <cstdint>

struct TViewport {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

class TGLSceneBuffer {
public:
    TGLSceneBuffer() = default;
    TGLSceneBuffer(std::int32_t AWidth, std::int32_t AHeight, TGLCamera* ACamera)
        : FWidth(AWidth), FHeight(AHeight), FCamera(ACamera) {}

    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    void SetSize(std::int32_t AWidth, std::int32_t AHeight);
    TGLCamera* Camera() const { return FCamera; }
    void SetCamera(TGLCamera* V) { FCamera = V; }
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor V) { FBackgroundColor = V; }
    const TColorVector& AmbientColor() const { return FAmbientColor; }
    void SetAmbientColor(const TColorVector& V) { FAmbientColor = V; }

    // (0, 0, Width, Height); an empty view counts as one pixel.
    TViewport Viewport() const;
    // World to eye space of the camera.
    TMatrix4d ModelMatrix() const;
    // Eye space to clip space: orthogonal, the longer side spanning
    // 100 / (FocalLength x SceneScale) world units.
    TMatrix4d ProjectionMatrix() const;
    // World size of one pixel: 100 / (max(W, H) x FocalLength x SceneScale).
    double PixelSize() const;

    // The world point at window position (X, Y) and Depth.
    TVector3d ScreenToWorld(double X, double Y, double Depth) const;
    // Window x, y and depth of a world point.
    TVector3d WorldToScreen(const TVector3d& V) const;
    // Projects Count points in place (world in, window x, y, depth out).
    void WorldToScreen(TVector3d* Points, std::size_t Count) const;
    // gluUnProject with the buffer's matrices and viewport; false for singular matrices.
    bool UnProject(double WinX, double WinY, double WinZ, TVector3d& Result) const;

private:
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    TGLCamera* FCamera = nullptr;
    TColor FBackgroundColor = clBlack;
    TColorVector FAmbientColor{0, 0, 0, 0};
};
