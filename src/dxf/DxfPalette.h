#pragma once
// The AutoCAD Color Index palette (numbers 1 to 255) and the nearest-colour rule that turns
// a viewer colour into a layer colour number.
#include "Colors.h"

#include <array>
#include <cstdint>

struct TDxfRGB {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const TDxfRGB&, const TDxfRGB&) = default;
};

// The palette entry of colour number Number (1..255); index 0 is unused (black).
const std::array<TDxfRGB, 256>& DxfPalette();

// The number (1..255) of the palette entry nearest to the colour: least sum of squared
// differences of red, green and blue, the lowest number among equally near entries.
// A system colour is resolved to its current RGB value first.
int DxfColorNumber(TColor Color);
