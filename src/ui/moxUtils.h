#pragma once
// Small shared routines.
#include <cstdint>
#include <string_view>

// 1-based position of the first Ch in S at or after Start (>= 1); 0 when there is none.
std::int32_t PosCharFrom(char Ch, std::string_view S, std::int32_t Start);

// Bit Index (0 = lowest) of a 16-bit pattern.
constexpr bool IsBitSet(std::uint16_t Value, int Index) { return (Value >> Index) & 1u; }
constexpr std::uint16_t ToggleBit(std::uint16_t Value, int Index) {
    return static_cast<std::uint16_t>(Value ^ (1u << Index));
}
