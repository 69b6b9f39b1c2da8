#pragma once
// The selection highlight: the objects that mark a picked segment or the segments of one
// program line, their colour gradient, their length, and the lookups from a program line to
// its entries and from an entry to the node that holds it.
#include "Colors.h"
#include "GLLines.h"
#include "gCodeReader.h"

#include <cstdint>

// The summed length of the chain of nodes of ALines, or of its segments when it is drawn as
// separate segments (loSegmentPairs); 0 without nodes.
double GetLinesLength(const TGLLines& ALines);

// Colour of node I of a gradient over N nodes (N >= 2) from AFrom to ATo, both plain RGB:
// each of red, green and blue runs from its start to its end value as
// start + (end - start) x I div (N - 1), so node 0 has AFrom and node N - 1 has ATo.
TColor GradientColor(TColor AFrom, TColor ATo, std::int32_t I, std::int32_t N);

// Colours the nodes of ALines with the gradient from AFrom to ATo (system colours are
// resolved first). An object of fewer than two nodes gets ATo.
void ColorGradient(TGLLines& ALines, TColor AFrom, TColor ATo);

// The look of a selection object: no node markers, width AWidth, smooth edges, and every
// segment drawn in the colours of its end nodes.
void StyleSelection(TGLLines& ALines, float AWidth);

// Appends to ATo a copy of the segment of AFrom that ends at node ANode (1 .. count - 1):
// nodes ANode - 1 and ANode with their positions and tags.
void CopySegment(const TGLLines& AFrom, std::int32_t ANode, TGLLines& ATo);

struct TNodeRef {
    TGLLines* Lines = nullptr; // none: no node holds the entry
    std::int32_t Node = -1;
    explicit operator bool() const { return Lines != nullptr; }
};

// The first node, in child order and then node order, among the line objects under AMain
// whose tag is AEntry. The toolpath objects follow the path, so their tags never decrease
// from node to node and from one object to the next; this is a binary search over the
// objects and then over the tags of one object.
TNodeRef FindEntryNode(const TGLBaseSceneObject& AMain, std::int32_t AEntry);

// Appends to ASelection the segments that program line ALine made in the stretch of entries
// that begins at AFirst: each as its own pair of nodes (start, end), both tagged with the entry
// that ends the segment. A segment starts at the coordinate entry before its end entry, or at the
// origin for the program's first move. Returns the number of segments added.
std::int32_t AddLineSegments(const TPointsStorage& APoints, std::int32_t AFirst, std::int32_t ALine,
                             TGLLines& ASelection);
