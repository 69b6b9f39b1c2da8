#pragma once
// The toolpath's bounding box: measuring the line objects, moving the dummies to its centre
// and drawing its twelve edges.
#include "Colors.h"
#include "GLLines.h"
#include "Geometry.h"
#include "SceneObject.h"

#include <cstdint>

// Smallest and largest X, Y and Z over the nodes of every line object directly under
// ADummy, visible or not; (+inf, -inf) when there are none.
void GetLinesExtents(const TGLBaseSceneObject& ADummy, TVector3f& AMin, TVector3f& AMax);

// Fills ABounds from the line objects under AMain and moves ACameraDummy and AExtentsDummy
// to its centre (their cube size becomes the box's largest side). Without any node the box
// is empty: all zero, centred on the origin.
void UpdateBounds(const TGLBaseSceneObject& AMain, TGLDummyCube& ACameraDummy,
                  TGLDummyCube& AExtentsDummy, TBounds& ABounds);

// Adds four line objects under AParent that draw the twelve edges of a box of
// ABounds.Width x Height x Depth centred on AParent's origin.
void AddBoundsBox(TGLBaseSceneObject& AParent, TBounds ABounds, TColor AColor,
                  std::uint16_t APattern);
