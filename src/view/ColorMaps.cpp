/*
 * Supplies colours from two fixed tables: ViridisColor blends neighbouring entries for a
 * continuous value, while ToolColor picks one entry and repeats the palette when the numbers run
 * past it. Both depend on their argument alone, so a legend swatch and a path drawn from the same
 * value match.
 */
#include "ColorMaps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The map at nine even steps from 0 to 1, as red, green, blue.
constexpr std::array<std::array<int, 3>, 9> Viridis = {{{0x44, 0x01, 0x54},
                                                        {0x47, 0x2C, 0x7A},
                                                        {0x3B, 0x51, 0x8B},
                                                        {0x2C, 0x71, 0x8E},
                                                        {0x21, 0x90, 0x8D},
                                                        {0x27, 0xAD, 0x81},
                                                        {0x5C, 0xC8, 0x63},
                                                        {0xAA, 0xDC, 0x32},
                                                        {0xFD, 0xE7, 0x25}}};

// Ten colours of a categorical palette: blue, orange, red, teal, green, yellow, purple, pink,
// brown, grey.
constexpr std::array<TColor, 10> Tools = {RGBColor(0x4E, 0x79, 0xA7), RGBColor(0xF2, 0x8E, 0x2B),
                                          RGBColor(0xE1, 0x57, 0x59), RGBColor(0x76, 0xB7, 0xB2),
                                          RGBColor(0x59, 0xA1, 0x4F), RGBColor(0xED, 0xC9, 0x48),
                                          RGBColor(0xB0, 0x7A, 0xA1), RGBColor(0xFF, 0x9D, 0xA7),
                                          RGBColor(0x9C, 0x75, 0x5F), RGBColor(0xBA, 0xB0, 0xAC)};

} // namespace

TColor ViridisColor(double T) {
    // Written as a negated test so that NAN also becomes 0; it would pass a plain T < 0.
    if (!(T > 0))
        T = 0;
    const double At = std::min(T, 1.0) * (Viridis.size() - 1);
    // Stops one short of the last entry so that I + 1 exists: T = 1 gives At = 8, I = 7 and F = 1,
    // which is exactly the last colour. T = 0.3 gives At = 2.4, so entry 2 is blended 40 percent
    // towards entry 3.
    const auto I = std::min(static_cast<std::size_t>(At), Viridis.size() - 2);
    const double F = At - static_cast<double>(I);
    int C[3];
    for (int K = 0; K < 3; ++K)
        C[K] =
            static_cast<int>(std::lround(Viridis[I][K] + F * (Viridis[I + 1][K] - Viridis[I][K])));
    return RGBColor(C[0], C[1], C[2]);
}

TColor ToolColor(std::int32_t Tool) {
    const auto N = static_cast<std::int32_t>(Tools.size());
    // The remainder keeps the sign of Tool, so N is added before the second one: -3 picks entry 7.
    // Tools 2 and 12 share entry 2.
    return Tools[static_cast<std::size_t>(((Tool % N) + N) % N)];
}
