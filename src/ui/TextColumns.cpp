#include "TextColumns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool Continuation(unsigned char C) {
    return (C & 0xC0) == 0x80;
}

// The number of bytes of W whose high bit is set (the other bits clear).
std::size_t HighBits(std::uint64_t W) {
    return static_cast<std::size_t>(((W >> 7) * 0x0101010101010101ull) >> 56);
}

// Cells of the 8 bytes of W: one per byte that starts a character, one more for each that
// starts a four-byte one.
std::size_t WordCells(std::uint64_t W) {
    constexpr std::uint64_t High = 0x8080808080808080ull;
    const std::uint64_t Followers = W & ~(W << 1) & High;                     // 10xxxxxx
    const std::uint64_t FourByte = W & (W << 1) & (W << 2) & (W << 3) & High; // 1111xxxx
    return 8 - HighBits(Followers) + HighBits(FourByte);
}

// The first character from At on whose cells start at Target or later (the line's end when
// there is none). Eight bytes at a time while they cannot reach Target.
TCellPlace CellPlace(std::string_view Line, TCellPlace At, std::size_t Target) {
    const auto* Bytes = reinterpret_cast<const unsigned char*>(Line.data());
    while (At.Byte + 8 <= Line.size() && At.Cells + 8 <= Target) {
        std::uint64_t W;
        std::memcpy(&W, Bytes + At.Byte, sizeof W);
        At.Cells += WordCells(W);
        At.Byte += 8;
    }
    for (; At.Byte < Line.size(); ++At.Byte) {
        const unsigned char C = Bytes[At.Byte];
        if (Continuation(C))
            continue; // the rest of a character counted already
        if (At.Cells >= Target)
            break;
        At.Cells += C >= 0xF0 ? 2 : 1;
    }
    return At;
}

// One past the end of the comment opened at byte Open, read no further than Limit.
std::size_t CommentEndBefore(std::string_view Line, std::size_t Open, std::size_t Limit) {
    int Depth = 0;
    std::size_t I = Open;
    do {
        if (Line[I] == '(')
            ++Depth;
        else if (Line[I] == ')')
            --Depth;
        ++I;
    } while (Depth != 0 && I < Limit);
    return I;
}

} // namespace

std::size_t CellCount(std::string_view Line) {
    return CellPlace(Line, {}, SIZE_MAX).Cells;
}

TCellSlice SliceCells(std::string_view Line, std::size_t First, std::size_t Count,
                      TCellPlace From) {
    const TCellPlace Begin = CellPlace(Line, From, First);
    const TCellPlace End = CellPlace(Line, Begin, First + Count);
    TCellSlice S;
    S.Begin = Begin.Byte;
    S.End = End.Byte;
    S.Lead = Begin.Cells > First ? Begin.Cells - First : 0; // none past the line's end
    S.CommentBegin = S.CommentEnd = S.End;
    const void* Open = S.End > 0 ? std::memchr(Line.data(), '(', S.End) : nullptr;
    if (!Open)
        return S;
    const auto OpenAt = static_cast<std::size_t>(static_cast<const char*>(Open) - Line.data());
    const std::size_t Close = CommentEndBefore(Line, OpenAt, S.End);
    if (Close > S.Begin) {
        S.CommentBegin = std::max(OpenAt, S.Begin);
        S.CommentEnd = Close;
    }
    return S;
}

TCellPlace TCellMarks::Before(std::string_view Line, std::size_t First) {
    const std::size_t Wanted = First / CellStep; // the marks at or before cell First
    while (FMarks.size() < Wanted) {
        const TCellPlace From = FMarks.empty() ? TCellPlace{} : FMarks.back();
        const TCellPlace Mark = CellPlace(Line, From, (FMarks.size() + 1) * CellStep);
        if (Mark.Byte >= Line.size())
            break; // the line ends first
        FMarks.push_back(Mark);
    }
    for (std::size_t K = std::min(Wanted, FMarks.size()); K > 0; --K)
        if (FMarks[K - 1].Cells <= First)
            return FMarks[K - 1];
    return {};
}
