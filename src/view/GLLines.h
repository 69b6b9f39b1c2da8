#pragma once
// Line objects: a polyline through an ordered list of nodes. The positions live in one
// contiguous array of three 32-bit floats each, and colours in another only once a node
// colour has been set. Tags mostly count up by one from node to node (a toolpath run tags
// each node with its entry's index), so they are kept as stretches: 12 bytes per node in all.
// A toolpath run need not copy its positions at all: it may borrow them from the point list
// its tags index (see BorrowPositions), and then holds only its stretches of tags.
// Every change of the node data is counted, so a renderer uploads an object once and again
// only after it changed.
#include "BigMemory.h"
#include "Colors.h"
#include "SceneObject.h"

#include <cstdint>
#include <vector>

// Where borrowed positions lie: the X, Y and Z (doubles, in this order) of element T start
// at XYZ + T * Stride.
struct TBorrowedPositions {
    const double* XYZ = nullptr;
    std::size_t Stride = 0;
};

class TGLNodes {
public:
    std::int32_t Count() const { return FCount; }
    bool Empty() const { return FCount == 0; }
    // Makes room for N nodes in all; appending up to N nodes then moves nothing.
    void Reserve(std::size_t N);
    // Drops the nodes; the positions are the object's own again.
    void Clear();

    // From now on, every node but the first lies at the element of ASource its tag names,
    // and the first where it was added: the nodes' positions are not copied. The elements
    // must stay where they are, unchanged, while the nodes are used. Only for empty nodes.
    void BorrowPositions(const TBorrowedPositions& ASource);
    bool Borrowed() const { return FSource.XYZ != nullptr; }
    const TBorrowedPositions& Source() const { return FSource; }

    // Appends a node and returns its index. With borrowed positions, a node but the first
    // must be added at the position of the element its tag names, which is not stored.
    std::int32_t Add(const TVector3f& Position, std::int32_t Tag = 0);

    // Appends the nodes AFirst .. AEnd - 1 (AFirst >= 1) of ASource, whose positions are
    // borrowed from the same elements as these nodes', with their tags; APositions holds
    // their positions. Only after the first node.
    void AppendBorrowed(const TGLNodes& ASource, std::int32_t AFirst, std::int32_t AEnd,
                        const TVector3f* APositions);

    TVector3f Position(std::int32_t I) const {
        return Borrowed() ? BorrowedPosition(I) : FPositions[std::size_t(I)];
    }
    // Makes the positions the object's own if they were borrowed.
    void SetPosition(std::int32_t I, const TVector3f& V);
    // The positions of nodes AFirst .. AEnd - 1 in one array: the object's own, or else
    // gathered into AScratch.
    const TVector3f* Positions(std::int32_t AFirst, std::int32_t AEnd,
                               std::vector<TVector3f>& AScratch) const;
    // The positions of the nodes AIndices names, in ascending order, into AOut.
    void Gather(const std::uint32_t* AIndices, std::size_t ACount, TVector3f* AOut) const;
    std::int32_t Tag(std::int32_t I) const;
    // The first node whose tag is at least ATag, or Count(), for tags that never decrease.
    std::int32_t LowerBoundTag(std::int32_t ATag) const;
    // A node's colour as plain RGB; white until one is set.
    TColor Color(std::int32_t I) const { return FColors.empty() ? clWhite : FColors[I]; }
    // System colours are resolved to RGB when they are stored.
    void SetColor(std::int32_t I, TColor V);
    bool HasColors() const { return !FColors.empty(); }

    // The object's own position array; nullptr while the positions are borrowed.
    const TVector3f* PositionData() const { return Borrowed() ? nullptr : FPositions.data(); }
    // One colour value per node (bytes red, green, blue, 0), or nullptr while none is set.
    const TColor* ColorData() const { return FColors.empty() ? nullptr : FColors.data(); }

    // Smallest and largest X, Y and Z over the nodes; false (untouched) without nodes. Kept up
    // as nodes are added, so asking costs nothing until a node is moved.
    bool GetExtents(TVector3f& Min, TVector3f& Max) const;

    // Raised by every change of the positions or of the colours.
    std::uint64_t PositionsChange() const { return FPositionsChange; }
    std::uint64_t ColorsChange() const { return FColorsChange; }
    // Bytes held for the node arrays (capacity, not count).
    std::size_t MemoryBytes() const;

private:
    // Node From and the nodes after it, up to the next stretch, carry Tag, Tag + 1, ...
    struct TTagStretch {
        std::int32_t From;
        std::int32_t Tag;
    };
    std::size_t StretchOf(std::int32_t I) const; // the stretch node I lies in
    TVector3f Element(std::int32_t ATag) const {
        const double* P = FSource.XYZ + std::size_t(ATag) * FSource.Stride;
        return {static_cast<float>(P[0]), static_cast<float>(P[1]), static_cast<float>(P[2])};
    }
    TVector3f BorrowedPosition(std::int32_t I) const;
    void OwnPositions();

    void Include(const TVector3f& P);

    std::int32_t FCount = 0;
    TVector3f FLo{}, FHi{};
    bool FExtentsKept = true; // FLo and FHi hold the extents (until a node moves)
    // The positions while they are the object's own; with borrowed ones, the first only.
    std::vector<TVector3f, TBigAllocator<TVector3f>> FPositions;
    TBorrowedPositions FSource;
    std::vector<TTagStretch> FTags;
    std::vector<TColor> FColors;
    std::uint64_t FPositionsChange = 0;
    std::uint64_t FColorsChange = 0;
};

enum class TLineNodesAspect { lnaInvisible, lnaAxes, lnaCube };
using enum TLineNodesAspect;

// Options of a line object; loUseNodeColorForLines draws every segment in the colours of its
// two end nodes, blended along it; loSegmentPairs draws the nodes as separate segments, 0 to
// 1, 2 to 3 and so on, in place of one chain.
using TLinesOptions = std::uint32_t;
constexpr TLinesOptions loUseNodeColorForLines = 1;
constexpr TLinesOptions loSegmentPairs = 2;

constexpr std::uint16_t SolidLinePattern = 0xFFFF;

class TGLLines : public TGLBaseSceneObject {
public:
    TGLLines();

    TGLNodes& Nodes() { return FNodes; }
    const TGLNodes& Nodes() const { return FNodes; }

    // The colour as plain RGB (system colours are resolved when set).
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor V) { FLineColor = ColorToRGB(V); }
    // Width in pixels.
    float LineWidth() const { return FLineWidth; }
    void SetLineWidth(float V) { FLineWidth = V; }
    // 16-bit stipple, one bit per pixel with repeat factor 1; $FFFF is solid.
    std::uint16_t LinePattern() const { return FLinePattern; }
    void SetLinePattern(std::uint16_t V) { FLinePattern = V; }
    bool AntiAliased() const { return FAntiAliased; }
    void SetAntiAliased(bool V) { FAntiAliased = V; }
    TLineNodesAspect NodesAspect() const { return FNodesAspect; }
    void SetNodesAspect(TLineNodesAspect V) { FNodesAspect = V; }
    TLinesOptions Options() const { return FOptions; }
    void SetOptions(TLinesOptions V) { FOptions = V; }

    // Unique for the life of the process, so a renderer never mistakes a new object for a
    // freed one that had the same address.
    std::uint64_t Id() const { return FId; }

private:
    TGLNodes FNodes;
    std::uint64_t FId;
    TColor FLineColor = clWhite;
    float FLineWidth = 1;
    std::uint16_t FLinePattern = SolidLinePattern;
    bool FAntiAliased = false;
    TLineNodesAspect FNodesAspect = lnaAxes;
    TLinesOptions FOptions = 0;
};
