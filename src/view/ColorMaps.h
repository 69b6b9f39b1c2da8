#pragma once
// The colour maps of the view's "colour by" modes: a perceptually uniform map (viridis-like,
// dark violet through teal to yellow) for quantities between a minimum and a maximum, and a
// fixed palette of well-told-apart colours for tool numbers.
#include "Colors.h"

#include <cstdint>

// The map's colour at T (0 the minimum, 1 the maximum; outside is clamped).
TColor ViridisColor(double T);
// The colour of tool Tool: the same for the same number in every program.
TColor ToolColor(std::int32_t Tool);
