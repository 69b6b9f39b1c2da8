#include "GLLines.h"

#include <algorithm>
#include <atomic>

void TGLNodes::Reserve(std::size_t N) {
    FPositions.reserve(N);
    FTags.reserve(N);
}

void TGLNodes::Clear() {
    FPositions.clear();
    FTags.clear();
    FColors.clear();
    ++FPositionsChange;
    ++FColorsChange;
}

std::int32_t TGLNodes::Add(const TVector3f& Position, std::int32_t Tag) {
    FPositions.push_back(Position);
    FTags.push_back(Tag);
    if (!FColors.empty())
        FColors.push_back(clWhite);
    ++FPositionsChange;
    return Count() - 1;
}

void TGLNodes::SetPosition(std::int32_t I, const TVector3f& V) {
    FPositions[I] = V;
    ++FPositionsChange;
}

void TGLNodes::SetColor(std::int32_t I, TColor V) {
    if (FColors.empty())
        FColors.assign(FPositions.size(), clWhite);
    FColors[I] = ColorToRGB(V);
    ++FColorsChange;
}

bool TGLNodes::GetExtents(TVector3f& Min, TVector3f& Max) const {
    if (FPositions.empty())
        return false;
    TVector3f Lo = FPositions.front(), Hi = Lo;
    for (const TVector3f& P : FPositions) {
        Lo = {std::min(Lo.X, P.X), std::min(Lo.Y, P.Y), std::min(Lo.Z, P.Z)};
        Hi = {std::max(Hi.X, P.X), std::max(Hi.Y, P.Y), std::max(Hi.Z, P.Z)};
    }
    Min = Lo;
    Max = Hi;
    return true;
}

std::size_t TGLNodes::MemoryBytes() const {
    return FPositions.capacity() * sizeof(TVector3f) + FTags.capacity() * sizeof(std::int32_t) +
           FColors.capacity() * sizeof(TColor);
}

namespace {
std::atomic<std::uint64_t> NextLinesId{1};
}

TGLLines::TGLLines() : FId(NextLinesId++) {}
