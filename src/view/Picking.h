#pragma once
// Picking line objects under the mouse by their geometry: every segment of the visible,
// pickable line objects is projected with the current camera, and a line counts as hit when
// its drawn stroke passes through the pick rectangle. Of several hits the one nearest to the
// eye comes first; of equally near ones, the one nearest to the rectangle's centre.
#include "GLLines.h"
#include "GLSceneBuffer.h"
#include "RunLevels.h"
#include "VectorMath.h"

#include <cstdint>
#include <vector>

// What the camera shows: the world-to-clip matrix (projection x model-view) and the size of
// the viewport in pixels. Client pixels count x from the left and y from the top.
struct TPickView {
    TMatrix4d WorldToClip = IdentityMatrix();
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// The view of a scene buffer: its camera's matrices and its viewport.
TPickView PickViewOf(const TGLSceneBuffer& ABuffer);

// A rectangle of client pixels, all four edges inclusive: (X - s, Y - s, X + s, Y + s).
struct TPickRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The square of half-size ASensitivity around pixel (X, Y); a negative half-size counts as 0.
TPickRect PickRectAround(std::int32_t X, std::int32_t Y, std::int32_t ASensitivity);

struct TPickHit {
    TGLLines* Lines = nullptr; // none: nothing was hit
    std::int32_t Segment = -1; // the node that ends the hit segment (1 .. node count - 1)
    double Depth = 0;          // window depth of the nearest hit point, 0 (near) .. 1 (far)
    double Distance = 0;       // pixels from the rectangle's centre to the hit segment
    explicit operator bool() const { return Lines != nullptr; }
};

// The nearest line object under ARoot (ARoot itself included) that is hit in ARect. Objects
// that are hidden or not pickable, and everything under them, are never hit. The hit's
// Segment is the nearest hit segment of that object.
TPickHit PickNearestLines(TGLBaseSceneObject& ARoot, const TPickView& AView,
                          const TPickRect& ARect);

// PickNearestLines with the bounds of runs of nodes kept from one pick to the next, so that a
// pick projects only the runs that come near the rectangle. The line objects are met in the
// same order at every pick; the bounds of an object are measured when it is first picked at
// and again after its nodes change, and the bounds of objects no longer met are dropped.
class TPickIndex {
public:
    TPickHit PickNearestLines(TGLBaseSceneObject& ARoot, const TPickView& AView,
                              const TPickRect& ARect);
    // Line objects met by the last pick.
    std::size_t Count() const { return FSlots.size(); }

    // Segments per chunk: as many as in a piece of the simplified levels, whose kept bounds
    // then serve as the chunks' (RunLevels.h).
    static constexpr std::int32_t ChunkNodes = TRunLevels::PieceSegments;
    struct TChunk {
        TVector3f Min, Max; // over the nodes of the run and the node after it
    };
    // What is kept of one line object.
    struct TSlot {
        std::uint64_t Id = 0;
        std::uint64_t Change = 0;
        std::int32_t Count = -1; // -1: not measured
        TChunk Bounds{};         // over all nodes
        std::vector<TChunk> Chunks;
        // The first node of each chunk when the chunks are a level's pieces; empty: chunk K
        // starts at node K x ChunkNodes.
        std::vector<std::int32_t> ChunkFirst;
    };

private:
    // The slot of the next line object met; measured when AMeasure and not current.
    const TSlot& SlotOf(const TGLLines& ALines, std::size_t AIndex, bool AMeasure);

    std::vector<TSlot> FSlots;
};

// The nearest segment of ALines hit in ARect, whatever the object's own visibility.
TPickHit PickNearestSegment(TGLLines& ALines, const TPickView& AView, const TPickRect& ARect);
