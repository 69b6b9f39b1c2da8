/*
 * Searches with 1-based positions: Start 3 begins at index 2, and a match there returns 3.
 */
#include "moxUtils.h"

std::int32_t PosCharFrom(char Ch, std::string_view S, std::int32_t Start) {
    if (Start < 1 || static_cast<std::size_t>(Start) > S.size())
        return 0;
    const auto Pos = S.find(Ch, static_cast<std::size_t>(Start - 1));
    return Pos == std::string_view::npos ? 0 : static_cast<std::int32_t>(Pos + 1);
}
