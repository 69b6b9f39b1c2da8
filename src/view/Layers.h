#pragma once
// Z layers: the boundary heights the user marks, the layer a height lies in, and the
// in-place sort that keeps the boundaries ascending.
#include <cstdint>
#include <string>
#include <vector>

// Dynamic array of 64-bit floats (the layer boundaries).
using TDoubleArray = std::vector<double>;

// Sorts AArray ascending, in place: passes over neighbouring pairs until a pass exchanges
// nothing. Arrays of 0 or 1 element are left as they are.
void SortDoubleArray(TDoubleArray& AArray);

// Layer index of height Z among the ascending boundaries ALayers (n boundaries make n + 1
// layers, 0 at the bottom): -1 without boundaries; a height on a boundary belongs to the
// layer below it, except a height on the highest of two or more boundaries, which belongs
// to the top layer. Z is widened to 64 bits for the comparisons.
std::int32_t LayerIndexOf(const TDoubleArray& ALayers, float Z);

// The Z range of layer AIndex as the layer list names it, "Z −5,00 … −2,50" (UTF-8, two
// decimals with the separator ASep, a minus sign for negative heights): from the boundary
// below it to the boundary above it; the bottom layer reaches down to the path's lowest
// height AMinZ and the top layer up to its highest, AMaxZ (a boundary beyond the path bounds
// its layer itself). Empty for an index that is no layer.
std::string LayerRangeText(const TDoubleArray& ALayers, std::int32_t AIndex, double AMinZ,
                           double AMaxZ, char ASep);
