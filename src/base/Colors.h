#pragma once
// Colour values: 32 bits, red in the low byte, then green, then blue, high byte 0.
// A value whose high byte is $FF names a system colour by its index in the low byte
// (clBtnFace = $FF00000F = -16777201) and is resolved to RGB where it is used.
#include <cstdint>
#include <functional>

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;

constexpr bool IsSystemColor(TColor C) {
    return (static_cast<std::uint32_t>(C) >> 24) == 0xFF;
}
constexpr int RedOf(TColor C) {
    return C & 0xFF;
}
constexpr int GreenOf(TColor C) {
    return (C >> 8) & 0xFF;
}
constexpr int BlueOf(TColor C) {
    return (C >> 16) & 0xFF;
}
constexpr TColor RGBColor(int R, int G, int B) {
    return R | (G << 8) | (B << 16);
}

// Resolves a system colour to plain RGB; a plain colour comes back unchanged (high byte 0).
TColor ColorToRGB(TColor C);

// The GUI installs a resolver fed from its palette; without one the standard default
// system colours are used. The resolver gets the system colour index (0..30) and
// returns a plain RGB colour value.
using TSystemColorResolver = std::function<TColor(int Index)>;
void SetSystemColorResolver(TSystemColorResolver Resolver);
TColor DefaultSystemColor(int Index);
