#include "GLLines.h"

#include <algorithm>
#include <atomic>

void TGLNodes::Reserve(std::size_t N) {
    FPositions.reserve(N);
}

void TGLNodes::Clear() {
    FPositions.clear();
    FTags.clear();
    FColors.clear();
    ++FPositionsChange;
    ++FColorsChange;
}

std::int32_t TGLNodes::Add(const TVector3f& Position, std::int32_t Tag) {
    if (FPositions.empty() || Tag != this->Tag(Count() - 1) + 1)
        FTags.push_back({Count(), Tag});
    FPositions.push_back(Position);
    if (!FColors.empty())
        FColors.push_back(clWhite);
    ++FPositionsChange;
    return Count() - 1;
}

std::int32_t TGLNodes::Tag(std::int32_t I) const {
    const auto It =
        std::upper_bound(FTags.begin(), FTags.end(), I,
                         [](std::int32_t N, const TTagStretch& S) { return N < S.From; });
    const TTagStretch& S = *(It - 1);
    return S.Tag + (I - S.From);
}

std::int32_t TGLNodes::LowerBoundTag(std::int32_t ATag) const {
    std::int32_t Lo = 0, Hi = Count();
    while (Lo < Hi) {
        const std::int32_t Mid = Lo + (Hi - Lo) / 2;
        if (Tag(Mid) < ATag)
            Lo = Mid + 1;
        else
            Hi = Mid;
    }
    return Lo;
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
    return FPositions.capacity() * sizeof(TVector3f) + FTags.capacity() * sizeof(TTagStretch) +
           FColors.capacity() * sizeof(TColor);
}

namespace {
std::atomic<std::uint64_t> NextLinesId{1};
}

TGLLines::TGLLines() : FId(NextLinesId++) {}
