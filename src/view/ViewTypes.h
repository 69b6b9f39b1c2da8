#pragma once
// The eight standard views and the reference planes of the mouse readout.
#include <cstdint>

enum class T3DView : std::uint8_t {
    tdFront, // from above
    tdTop,   // from the front
    tdLeft,
    tdRight,
    tdSWIso,
    tdSEIso,
    tdNEIso,
    tdNWIso
};
using enum T3DView;

// The plane, through the world origin, that a mouse position is mapped onto.
enum class T3DMode : std::uint8_t {
    tmFree,  // Z = 0
    tmFront, // Y = 0
    tmSide   // X = 0
};
using enum T3DMode;

// A homogeneous point of four 32-bit floats.
struct TVector4f {
    float X = 0, Y = 0, Z = 0, W = 0;
};
