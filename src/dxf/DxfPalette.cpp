/*
 * Builds a table of 256 colours at compile time and searches it for the entry closest to a given
 * colour. BuildPalette fills numbers 1 to 9 from a list, computes 10 to 249 from hue steps and
 * brightness rows, and sets 250 to 255 to greys. DxfColorNumber measures a resolved colour against
 * these entries.
 */
#include "DxfPalette.h"

namespace {

using TPalette = std::array<TDxfRGB, 256>;

// Channel steps 0..4 of the 24 hues of numbers 10..249, as (R, G, B).
constexpr std::uint8_t CHueSteps[24][3] = {
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1}};

// Channel levels by step, per brightness (shade div 2): full rows for even shades...
constexpr std::uint8_t CFullRows[5][5] = {{0, 63, 127, 191, 255},
                                          {0, 41, 82, 124, 165},
                                          {0, 31, 63, 95, 127},
                                          {0, 19, 38, 57, 76},
                                          {0, 9, 19, 28, 38}};
// ...and tint rows for odd shades.
constexpr std::uint8_t CTintRows[5][5] = {{127, 159, 191, 223, 255},
                                          {82, 103, 124, 145, 165},
                                          {63, 79, 95, 111, 127},
                                          {38, 47, 57, 66, 76},
                                          {19, 23, 28, 33, 38}};

constexpr TDxfRGB CFirstNine[9] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                                   {0, 255, 255}, {0, 0, 255},   {255, 0, 255},
                                   {0, 0, 0},     {76, 76, 76},  {165, 165, 165}};

constexpr std::uint8_t CGreys[6] = {84, 118, 152, 186, 220, 255};

constexpr TPalette BuildPalette() {
    // Value initialisation leaves entry 0 black.
    TPalette P{};
    for (int N = 1; N <= 9; ++N)
        P[N] = CFirstNine[N - 1];
    for (int N = 10; N <= 249; ++N) {
        // Number 33 gives hue 2 and shade 3. The shade is odd, so row 3 / 2 = 1 of the tint rows
        // applies, and the hue's steps {4, 2, 0} pick 165, 124 and 82 from it.
        const int Hue = (N - 10) / 10;
        const int Shade = (N - 10) % 10;
        const auto& Row = (Shade % 2 == 0) ? CFullRows[Shade / 2] : CTintRows[Shade / 2];
        P[N] = {Row[CHueSteps[Hue][0]], Row[CHueSteps[Hue][1]], Row[CHueSteps[Hue][2]]};
    }
    for (int N = 250; N <= 255; ++N)
        P[N] = {CGreys[N - 250], CGreys[N - 250], CGreys[N - 250]};
    return P;
}

constexpr TPalette CPalette = BuildPalette();

// These are all odd shades, so a change to the tint rows or hue order that alters them stops the
// build.
static_assert(CPalette[11] == TDxfRGB{255, 127, 127});
static_assert(CPalette[33] == TDxfRGB{165, 124, 82});
static_assert(CPalette[249] == TDxfRGB{38, 19, 23});

} // namespace

const std::array<TDxfRGB, 256>& DxfPalette() {
    return CPalette;
}

int DxfColorNumber(TColor Color) {
    const TColor C = ColorToRGB(Color);
    const int R = RedOf(C), G = GreenOf(C), B = BlueOf(C);
    int Best = 1;
    int BestDistance = -1;
    for (int N = 1; N <= 255; ++N) {
        const int DR = R - CPalette[N].R, DG = G - CPalette[N].G, DB = B - CPalette[N].B;
        // At most 3 * 255 * 255 = 195075, well within an int.
        const int Distance = DR * DR + DG * DG + DB * DB;
        // The strict comparison keeps the first of equal entries: pure red gives 1, although entry
        // 10 is also 255, 0, 0.
        if (BestDistance < 0 || Distance < BestDistance) {
            Best = N;
            BestDistance = Distance;
        }
    }
    return Best;
}
