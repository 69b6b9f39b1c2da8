#include "LineEntries.h"

#include <algorithm>

namespace {

bool BeginsStretch(const TgCodePoint* P, std::int32_t I) {
    return I == 0 || P[I].Line() != P[I - 1].Line();
}

} // namespace

TLineEntries::TLineEntries(const TPointsStorage& APoints) : FPoints(&APoints) {
    const TgCodePoint* P = APoints.begin();
    for (std::int32_t I = 1; I < APoints.Count() && FInOrder; ++I)
        FInOrder = P[I].Line() >= P[I - 1].Line();
    if (!FInOrder)
        Group();
}

void TLineEntries::Group() {
    const TgCodePoint* P = FPoints->begin();
    const std::int32_t Count = FPoints->Count();
    std::int32_t MaxLine = 0;
    for (std::int32_t I = 0; I < Count; ++I)
        MaxLine = std::max(MaxLine, P[I].Line());
    // A counting sort of the stretches by line keeps each line's stretches in list order.
    FLineStart.assign(std::size_t(MaxLine) + 2, 0);
    for (std::int32_t I = 0; I < Count; ++I)
        if (BeginsStretch(P, I) && P[I].Line() >= 0)
            ++FLineStart[std::size_t(P[I].Line()) + 1];
    for (std::size_t L = 1; L < FLineStart.size(); ++L)
        FLineStart[L] += FLineStart[L - 1];
    FStretches.resize(std::size_t(FLineStart.back()));
    std::vector<std::int32_t> Next(FLineStart.begin(), FLineStart.end() - 1);
    for (std::int32_t I = 0; I < Count; ++I)
        if (BeginsStretch(P, I) && P[I].Line() >= 0)
            FStretches[std::size_t(Next[std::size_t(P[I].Line())]++)] = I;
}

std::vector<std::int32_t> TLineEntries::StretchesOf(std::int32_t ALine) const {
    if (!FPoints || ALine < 0)
        return {};
    if (FInOrder) {
        const TgCodePoint* It =
            std::lower_bound(FPoints->begin(), FPoints->end(), ALine,
                             [](const TgCodePoint& P, std::int32_t L) { return P.Line() < L; });
        if (It == FPoints->end() || It->Line() != ALine)
            return {};
        return {static_cast<std::int32_t>(It - FPoints->begin())};
    }
    if (std::size_t(ALine) + 1 >= FLineStart.size())
        return {};
    return {FStretches.begin() + FLineStart[std::size_t(ALine)],
            FStretches.begin() + FLineStart[std::size_t(ALine) + 1]};
}
