#pragma once
// The eight standard views, zooming, turning and panning of the main window's camera.
#include "GLSceneBuffer.h"
#include "Geometry.h"
#include "ToolpathScene.h"
#include "ViewTypes.h"

#include <cstdint>

constexpr float MinFocalLength = 0.025f;
constexpr float MaxFocalLength = 100.0f;
constexpr double ZoomInFactor = 1.1;
constexpr double ZoomOutFactor = 0.9;

// The camera's offset from its target for AView before it is moved out (b = 2 x Radius).
TVector3d ViewOffset(T3DView AView, float B);
// The reference plane that AView sets for the mouse readout.
T3DMode ViewMode(T3DView AView);

// Measures the path into ABounds, places the camera for AView far out along the view
// direction (largest offset component DepthOfView / 2), fits the path into the view and
// sizes the arrows to AArrowsSize percent; returns the mode the view sets. FocalLength is
// kept. A path of zero size is looked at from the same direction as any other.
T3DMode SetView(TToolpathScene& AScene, const TGLSceneBuffer& ABuffer, T3DView AView,
                std::int32_t AArrowsSize, TBounds& ABounds);

// FocalLength x AFactor, kept within [MinFocalLength, MaxFocalLength].
float ZoomedFocalLength(float AFocalLength, double AFactor);
// 1.25 for a positive wheel delta, 1 / 1.25 for a negative one, 1 for 0.
double WheelZoomFactor(std::int32_t ADelta);
// Zooms by AFactor (clamped) and resizes the arrows.
void ZoomView(TToolpathScene& AScene, const TGLSceneBuffer& ABuffer, double AFactor,
              std::int32_t AArrowsSize);
// FocalLength 1, the target back on the path centre, the path fitted and the arrows resized;
// the direction of view stays.
void ZoomToFit(TToolpathScene& AScene, const TGLSceneBuffer& ABuffer, std::int32_t AArrowsSize,
               TBounds& ABounds);

// The viewer was resized: the path is fitted to the new size again, as the view was set up,
// while the user's zoom (FocalLength), the direction of view and the panning stay; so the view
// keeps its centre and its scale relative to the path, and a narrower view does not cut the
// path off.
void RefitAfterResize(TToolpathScene& AScene, const TGLSceneBuffer& ABuffer,
                      const TBounds& ABounds);

// Orbits the camera: Dy degrees of pitch and Dx degrees of turn (Dx = X0 - X, Dy = Y0 - Y in
// pixels since the last mouse event).
void TurnView(TGLCamera& ACamera, std::int32_t Dx, std::int32_t Dy);
// Moves the target with the mouse (Dx = X0 - X, Dy = Y0 - Y), so that the picture follows
// the mouse pixel for pixel.
void PanView(const TGLSceneBuffer& ABuffer, std::int32_t Dx, std::int32_t Dy);
