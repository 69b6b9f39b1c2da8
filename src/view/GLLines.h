#pragma once
// Line objects: a polyline through an ordered list of nodes. The positions live in one
// contiguous array of three 32-bit floats each, and colours in another only once a node
// colour has been set. Tags mostly count up by one from node to node (a toolpath run tags
// each node with its entry's index), so they are kept as stretches: 12 bytes per node in all.
// Every change of the node data is counted, so a renderer uploads an object once and again
// only after it changed.
#include "Colors.h"
#include "NodeAllocator.h"
#include "SceneObject.h"

#include <cstdint>
#include <vector>

class TGLNodes {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(FPositions.size()); }
    bool Empty() const { return FPositions.empty(); }
    // Makes room for N nodes in all; appending up to N nodes then moves nothing.
    void Reserve(std::size_t N);
    void Clear();

    // Appends a node and returns its index.
    std::int32_t Add(const TVector3f& Position, std::int32_t Tag = 0);

    const TVector3f& Position(std::int32_t I) const { return FPositions[I]; }
    void SetPosition(std::int32_t I, const TVector3f& V);
    std::int32_t Tag(std::int32_t I) const;
    // The first node whose tag is at least ATag, or Count(), for tags that never decrease.
    std::int32_t LowerBoundTag(std::int32_t ATag) const;
    // A node's colour as plain RGB; white until one is set.
    TColor Color(std::int32_t I) const { return FColors.empty() ? clWhite : FColors[I]; }
    // System colours are resolved to RGB when they are stored.
    void SetColor(std::int32_t I, TColor V);
    bool HasColors() const { return !FColors.empty(); }

    const TVector3f* PositionData() const { return FPositions.data(); }
    // One colour value per node (bytes red, green, blue, 0), or nullptr while none is set.
    const TColor* ColorData() const { return FColors.empty() ? nullptr : FColors.data(); }

    // Smallest and largest X, Y and Z over the nodes; false (untouched) without nodes.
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
    std::vector<TVector3f, TNodeAllocator<TVector3f>> FPositions;
    std::vector<TTagStretch> FTags;
    std::vector<TColor> FColors;
    std::uint64_t FPositionsChange = 0;
    std::uint64_t FColorsChange = 0;
};

enum class TLineNodesAspect { lnaInvisible, lnaAxes, lnaCube };
using enum TLineNodesAspect;

// Options of a line object; loUseNodeColorForLines draws every segment in the colours of its
// two end nodes, blended along it.
using TLinesOptions = std::uint32_t;
constexpr TLinesOptions loUseNodeColorForLines = 1;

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
