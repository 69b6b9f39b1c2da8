#pragma once
// Where each program line's entries stand in the point list. A line read once made one
// stretch of consecutive entries; a line inside a loop or a subroutine made a stretch each time
// it ran, so its entries lie in several places.
#include "gCodePoint.h"

#include <cstdint>
#include <vector>

class TLineEntries {
public:
    TLineEntries() = default;
    // Indexes APoints, made from a program of ALinesCount lines, which must stay as they are
    // while the index is used. When the entries' lines never decrease (a program without
    // loops or calls) nothing is stored and a lookup is a binary search; otherwise the
    // stretches are grouped by line (4 bytes a line and 4 a stretch).
    TLineEntries(const TPointsStorage& APoints, std::int32_t ALinesCount);

    // The first entry of each stretch of ALine, in list order; empty when it made no entry.
    std::vector<std::int32_t> StretchesOf(std::int32_t ALine) const;
    bool InOrder() const { return FInOrder; }

private:
    void Group();

    const TPointsStorage* FPoints = nullptr;
    bool FInOrder = true;
    std::vector<std::int32_t> FLineStart; // per line, its first stretch in FStretches
    std::vector<std::int32_t> FStretches; // first entries, by line and then in list order
};
