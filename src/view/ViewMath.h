#pragma once
// Fitting the path into the view, sizing the axis arrows and mapping the mouse onto a
// reference plane. Each takes the scene buffer of the viewer it measures; the viewer's
// size and camera must be current.
#include "GLSceneBuffer.h"
#include "GLShapes.h"
#include "Geometry.h"
#include "SceneObject.h"
#include "ViewTypes.h"

#include <cstdint>

// Multiplies the camera's SceneScale so that the box of ABounds around AExtentsDummy fills
// 98 % of the view. A box that projects to a single pixel leaves the scale alone; one that
// covered less than half the view is measured again at its new size.
void FitToView(const TGLSceneBuffer& ABuffer, const TGLBaseSceneObject& AExtentsDummy,
               const TBounds& ABounds);

// The world X and world Y distances between the window points (Left + 1, Height - 1) and
// (Width - 1, 1) on the near plane, each times FocalLength.
void GetViewSize(const TGLSceneBuffer& ABuffer, double& AWidth, double& AHeight);

// The length of the axis arrows for APercent percent of the smaller measured extent.
float AxisArrowsLength(const TGLSceneBuffer& ABuffer, std::int32_t APercent);

// Sizes the arrows and the sphere to APercent percent of the smaller measured extent. The
// measure uses world X and Y, so it is (close to) zero in the front, left and right views,
// where the arrows vanish.
void ResizeAxisArrows(const TGLSceneBuffer& ABuffer, TGLArrowLine& AXArrow, TGLArrowLine& AYArrow,
                      std::int32_t APercent, TGLSphere& ASphere, TGLArrowLine& AZArrow);

// The view without a program shows only the arrows: they are made at least AMinPixels long on
// the screen (each, also foreshortened in an isometric view), and sized as ResizeAxisArrows
// sizes them when that is longer.
void ResizeAxisArrowsAtLeast(const TGLSceneBuffer& ABuffer, TGLArrowLine& AXArrow,
                             TGLArrowLine& AYArrow, std::int32_t APercent, TGLSphere& ASphere,
                             TGLArrowLine& AZArrow, double AMinPixels);

void ShowAxisArrows(TGLArrowLine& AXArrow, TGLArrowLine& AYArrow, bool AVisible, TGLSphere& ASphere,
                    TGLArrowLine& AZArrow);

// The normal of a mode's reference plane.
TVector3d PlaneNormal(T3DMode AMode);

// Intersects the ray under the mouse at client pixel (X, Y) (y from the top) with the
// reference plane of AMode. True, with APoint written (W = 1), when the ray meets the plane
// in front of the near plane; false, APoint untouched, otherwise.
bool ScreenToPlane(const TGLSceneBuffer& ABuffer, T3DMode AMode, std::int32_t X, std::int32_t Y,
                   TVector4f& APoint);
