/*
 * Holds the nodes of line objects: positions, tags, colours and extents. Tags are stored as
 * stretches that rise by one per node, and with borrowed positions a node's tag also selects the
 * source element that holds its position, so the two cannot be changed apart. Appending keeps the
 * extents up to date; moving a node first copies borrowed positions and then leaves the extents to
 * be scanned on request.
 */
#include "GLLines.h"

#include <algorithm>
#include <atomic>
#include <cassert>

void TGLNodes::Reserve(std::size_t N) {
    // Borrowing nodes store only the first position, so there is nothing to make room for.
    if (!Borrowed())
        FPositions.reserve(N);
}

void TGLNodes::Clear() {
    FCount = 0;
    FExtentsKept = true;
    FPositions.clear();
    FSource = {};
    FTags.clear();
    FColors.clear();
    // The counters go on rising and are not reset, so a count remembered from before Clear cannot
    // match by chance.
    ++FPositionsChange;
    ++FColorsChange;
}

void TGLNodes::BorrowPositions(const TBorrowedPositions& ASource) {
    assert(Empty());
    FSource = ASource;
    ++FPositionsChange;
}

std::int32_t TGLNodes::Add(const TVector3f& Position, std::int32_t Tag) {
    // A stretch starts only where the tags stop counting up: tags 5, 6, 7, 20 are kept as {0, 5}
    // and {3, 20}.
    if (FCount == 0 || Tag != this->Tag(FCount - 1) + 1)
        FTags.push_back({FCount, Tag});
    if (!Borrowed() || FCount == 0)
        FPositions.push_back(Position);
    // Once colours exist there must be one per node, so a new node starts white.
    if (!FColors.empty())
        FColors.push_back(clWhite);
    // Must come before FCount rises, since Include takes a count of zero to mean the first node.
    Include(Position);
    ++FPositionsChange;
    return FCount++;
}

void TGLNodes::AppendBorrowed(const TGLNodes& ASource, std::int32_t AFirst, std::int32_t AEnd,
                              const TVector3f* APositions) {
    // The first node must exist because its position is stored and its tag is compared below.
    // Source node 0 is refused since its position need not be that of the element its tag names.
    assert(Borrowed() && FCount > 0 && AFirst >= 1 && FColors.empty());
    if (AFirst >= AEnd)
        return;
    std::int32_t I = AFirst;
    for (std::size_t S = ASource.StretchOf(I); I < AEnd; ++S) {
        const TTagStretch& From = ASource.FTags[S];
        // Copying may begin inside a stretch: from node 5 of the stretch {3, 20} the first tag is
        // 22.
        const std::int32_t Tag = From.Tag + (I - From.From);
        const std::int32_t At = FCount + (I - AFirst);
        // FCount has not risen yet, but Tag still answers for At - 1 because the last stretch has
        // no stored end. A source stretch that continues the previous tags is merged into it.
        if (Tag != this->Tag(At - 1) + 1)
            FTags.push_back({At, Tag});
        // Jumps to the start of the next source stretch; landing past AEnd ends the loop.
        I = S + 1 < ASource.FTags.size() ? ASource.FTags[S + 1].From : AEnd;
    }
    TVector3f Lo = FLo, Hi = FHi;
    for (std::int32_t K = 0; K < AEnd - AFirst; ++K) {
        const TVector3f& P = APositions[K];
        Lo = {std::min(Lo.X, P.X), std::min(Lo.Y, P.Y), std::min(Lo.Z, P.Z)};
        Hi = {std::max(Hi.X, P.X), std::max(Hi.Y, P.Y), std::max(Hi.Z, P.Z)};
    }
    FLo = Lo;
    FHi = Hi;
    FCount += AEnd - AFirst;
    ++FPositionsChange;
}

void TGLNodes::Include(const TVector3f& P) {
    if (FCount == 0) {
        FLo = FHi = P;
        return;
    }
    FLo = {std::min(FLo.X, P.X), std::min(FLo.Y, P.Y), std::min(FLo.Z, P.Z)};
    FHi = {std::max(FHi.X, P.X), std::max(FHi.Y, P.Y), std::max(FHi.Z, P.Z)};
}

// Needs at least one node. The last stretch is tried first; otherwise the search finds the first
// stretch starting after I, and the one before it holds I. With starts 0, 3 and 9, node 5 finds 9
// and returns index 1.
std::size_t TGLNodes::StretchOf(std::int32_t I) const {
    if (I >= FTags.back().From)
        return FTags.size() - 1;
    const auto It =
        std::upper_bound(FTags.begin(), FTags.end(), I,
                         [](std::int32_t N, const TTagStretch& S) { return N < S.From; });
    return std::size_t(It - FTags.begin()) - 1;
}

std::int32_t TGLNodes::Tag(std::int32_t I) const {
    const TTagStretch& S = FTags[StretchOf(I)];
    return S.Tag + (I - S.From);
}

std::int32_t TGLNodes::LowerBoundTag(std::int32_t ATag) const {
    std::int32_t Lo = 0, Hi = Count();
    // Nodes before Lo have smaller tags and nodes from Hi on do not, so the two meet at the
    // answer.
    while (Lo < Hi) {
        const std::int32_t Mid = Lo + (Hi - Lo) / 2;
        if (Tag(Mid) < ATag)
            Lo = Mid + 1;
        else
            Hi = Mid;
    }
    return Lo;
}

TVector3f TGLNodes::BorrowedPosition(std::int32_t I) const {
    return I == 0 ? FPositions.front() : Element(Tag(I));
}

// Own positions are returned in place and AScratch is left alone. The pointer lasts only until the
// nodes or AScratch change.
const TVector3f* TGLNodes::Positions(std::int32_t AFirst, std::int32_t AEnd,
                                     std::vector<TVector3f>& AScratch) const {
    if (!Borrowed())
        return FPositions.data() + AFirst;
    AScratch.resize(std::size_t(std::max(AEnd - AFirst, 0)));
    TVector3f* Out = AScratch.data();
    std::int32_t I = AFirst;
    // Node 0 comes from the stored copy, as its tag need not name the element where it lies.
    if (I == 0 && I < AEnd) {
        *Out++ = FPositions.front();
        ++I;
    }
    if (I >= AEnd)
        return AScratch.data();
    for (std::size_t S = StretchOf(I); I < AEnd; ++S) {
        // Within one stretch the elements follow each other, so the tag is looked up once and the
        // pointer then advances by Stride.
        const std::int32_t End = std::min(AEnd, S + 1 < FTags.size() ? FTags[S + 1].From : FCount);
        const double* P =
            FSource.XYZ + std::size_t(FTags[S].Tag + (I - FTags[S].From)) * FSource.Stride;
        for (; I < End; ++I, P += FSource.Stride)
            *Out++ = {static_cast<float>(P[0]), static_cast<float>(P[1]), static_cast<float>(P[2])};
    }
    return AScratch.data();
}

void TGLNodes::Gather(const std::uint32_t* AIndices, std::size_t ACount, TVector3f* AOut) const {
    if (!Borrowed()) {
        for (std::size_t K = 0; K < ACount; ++K)
            AOut[K] = FPositions[AIndices[K]];
        return;
    }
    std::size_t S = 0; // the stretch of the last node gathered
    for (std::size_t K = 0; K < ACount; ++K) {
        const auto I = std::int32_t(AIndices[K]);
        if (I == 0) {
            AOut[K] = FPositions.front();
            continue;
        }
        // The stretch index only moves forward, which is why the indices must ascend; a smaller
        // one later would be read from the wrong stretch.
        while (S + 1 < FTags.size() && FTags[S + 1].From <= I)
            ++S;
        AOut[K] = Element(FTags[S].Tag + (I - FTags[S].From));
    }
}

void TGLNodes::OwnPositions() {
    if (!Borrowed())
        return;
    std::vector<TVector3f> All;
    // The positions are gathered before FSource is cleared, because Positions reads through it.
    const TVector3f* P = Positions(0, FCount, All);
    FPositions.assign(P, P + FCount);
    FSource = {};
}

void TGLNodes::SetPosition(std::int32_t I, const TVector3f& V) {
    OwnPositions();
    FPositions[std::size_t(I)] = V;
    // The node may have been the one at the edge of the box, so the kept extents could now be too
    // large; GetExtents scans the nodes from here on, until Clear.
    FExtentsKept = false;
    ++FPositionsChange;
}

void TGLNodes::SetColor(std::int32_t I, TColor V) {
    // The first colour set creates the array for all nodes, the others white.
    if (FColors.empty())
        FColors.assign(std::size_t(FCount), clWhite);
    FColors[std::size_t(I)] = ColorToRGB(V);
    ++FColorsChange;
}

bool TGLNodes::GetExtents(TVector3f& Min, TVector3f& Max) const {
    if (FCount == 0)
        return false;
    if (FExtentsKept) {
        Min = FLo;
        Max = FHi;
        return true;
    }
    // Scanning in blocks limits the scratch copy of borrowed positions to 4096 nodes at a time.
    constexpr std::int32_t Block = 4096;
    std::vector<TVector3f> Scratch;
    TVector3f Lo = Position(0), Hi = Lo;
    for (std::int32_t First = 0; First < FCount; First += Block) {
        const std::int32_t End = std::min(FCount, First + Block);
        const TVector3f* P = Positions(First, End, Scratch);
        for (std::int32_t I = 0; I < End - First; ++I) {
            Lo = {std::min(Lo.X, P[I].X), std::min(Lo.Y, P[I].Y), std::min(Lo.Z, P[I].Z)};
            Hi = {std::max(Hi.X, P[I].X), std::max(Hi.Y, P[I].Y), std::max(Hi.Z, P[I].Z)};
        }
    }
    Min = Lo;
    Max = Hi;
    return true;
}

// Borrowed elements belong to their source and are not counted.
std::size_t TGLNodes::MemoryBytes() const {
    return FPositions.capacity() * sizeof(TVector3f) + FTags.capacity() * sizeof(TTagStretch) +
           FColors.capacity() * sizeof(TColor);
}

namespace {
// Atomic, so objects created on different threads still get distinct ids; counting starts at 1, so
// 0 is not handed out.
std::atomic<std::uint64_t> NextLinesId{1};
}

TGLLines::TGLLines() : FId(NextLinesId++) {}
