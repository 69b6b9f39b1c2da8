#pragma once
// The scene graph of the main window: the camera on its target dummy with the light it
// carries, the bounding-box group and the main group holding the axis arrows, the sphere
// where they meet and then the toolpath line objects in path order.
#include "Colors.h"
#include "GLCamera.h"
#include "GLLines.h"
#include "GLShapes.h"
#include "SceneObject.h"

#include <array>
#include <cstdint>
#include <memory>

class TPointsStorage;

// Colours of the Z layers, indexed by layer index mod 6: yellow, fuchsia, lime, red, aqua,
// white.
constexpr std::array<TColor, 6> cLayerColors = {0x0000FFFF, 0x00FF00FF, 0x0000FF00,
                                                0x000000FF, 0x00FFFF00, 0x00FFFFFF};

struct TToolpathScene {
    TToolpathScene();
    TToolpathScene(const TToolpathScene&) = delete;
    TToolpathScene& operator=(const TToolpathScene&) = delete;

    // The children of scDCMain before the first toolpath line object.
    static constexpr std::int32_t ArrowChildren = 4;

    TGLDummyCube Objects; // the scene root; everything below is owned by it
    TGLDummyCube* scDCCamera;
    TGLCamera* scCamera;
    TGLLightSource* scLightSource;
    TGLDummyCube* scDCExtents;
    TGLDummyCube* scDCMain;
    TGLArrowLine* scXArrow;
    TGLArrowLine* scYArrow;
    TGLArrowLine* scZArrow;
    TGLSphere* scArrowSphere;
    // The entries the toolpath runs borrow their positions from, kept while they are drawn.
    std::shared_ptr<const TPointsStorage> Entries;
    // The toolpath runs as built, with their levels, while scDCMain shows them cut by layer
    // (LayerRuns.h); empty otherwise. Never drawn nor picked.
    std::unique_ptr<TGLDummyCube> WholeRuns;

    // The number of line objects after the arrows and the sphere ("Кривых:").
    std::int32_t ToolpathLinesCount() const { return scDCMain->Count() - ArrowChildren; }
};

// Every line object under ADummy, freed from the last child to the first.
void FreeLineChildren(TGLBaseSceneObject& ADummy);
