/*
 * Finds where a program line's entries begin in a point list. The constructor scans the points
 * once; if each new stretch has a higher line than the one before, it drops its counts and
 * StretchesOf searches the points directly. Otherwise Group turns the counts into an index from
 * which StretchesOf cuts its answer.
 */
#include "LineEntries.h"

#include <algorithm>

TLineEntries::TLineEntries(const TPointsStorage& APoints, std::int32_t ALinesCount)
    : FPoints(&APoints) {
    // One pass counts each line's stretches and sees whether the lines ever go back.
    FLineStart.assign(std::size_t(std::max(ALinesCount, 0)) + 1, 0);
    const TgCodePoint* P = APoints.begin();
    const std::int32_t Count = APoints.Count();
    std::int32_t Before = -1;
    for (std::int32_t I = 0; I < Count; ++I) {
        const std::int32_t Line = P[I].Line();
        if (Line == Before)
            continue;
        FInOrder = FInOrder && Line > Before;
        // Counted one place up, so that summing yields each line's start.
        if (Line >= 0 && Line < ALinesCount)
            ++FLineStart[std::size_t(Line) + 1];
        Before = Line;
    }
    if (FInOrder)
        FLineStart = {};
    else
        Group();
}

void TLineEntries::Group() {
    // A counting sort of the stretches by line keeps each line's stretches in list order.
    for (std::size_t L = 1; L < FLineStart.size(); ++L)
        FLineStart[L] += FLineStart[L - 1];
    FStretches.resize(std::size_t(FLineStart.back()));
    // A copy to advance, since lookups need the starts in FLineStart unchanged.
    std::vector<std::int32_t> Next(FLineStart.begin(), FLineStart.end() - 1);
    const TgCodePoint* P = FPoints->begin();
    const std::int32_t Count = FPoints->Count(), LinesCount = std::int32_t(Next.size());
    std::int32_t Before = -1;
    for (std::int32_t I = 0; I < Count; ++I) {
        const std::int32_t Line = P[I].Line();
        if (Line != Before && Line >= 0 && Line < LinesCount)
            FStretches[std::size_t(Next[std::size_t(Line)]++)] = I;
        Before = Line;
    }
}

std::vector<std::int32_t> TLineEntries::StretchesOf(std::int32_t ALine) const {
    if (!FPoints || ALine < 0)
        return {};
    if (FInOrder) {
        const TgCodePoint* It =
            std::lower_bound(FPoints->begin(), FPoints->end(), ALine,
                             [](const TgCodePoint& P, std::int32_t L) { return P.Line() < L; });
        // The search stops at a later line when ALine made no entry.
        if (It == FPoints->end() || It->Line() != ALine)
            return {};
        return {static_cast<std::int32_t>(It - FPoints->begin())};
    }
    if (std::size_t(ALine) + 1 >= FLineStart.size())
        return {};
    return {FStretches.begin() + FLineStart[std::size_t(ALine)],
            FStretches.begin() + FLineStart[std::size_t(ALine) + 1]};
}
