#pragma once
// The modal state of the extended dialect: what stays in force from one line to the next.
#include <array>
#include <cstdint>

// The plane of arcs and canned cycles: which of X (0), Y (1) and Z (2) are its first and
// second axes and which is the third, and the letters of the centre's offsets along the
// first two.
struct TNgcPlane {
    std::array<std::uint8_t, 3> Axes; // first, second, third
    char FirstOffset, SecondOffset;
};

inline constexpr TNgcPlane PlaneXY{{0, 1, 2}, 'I', 'J'}; // G17
inline constexpr TNgcPlane PlaneZX{{2, 0, 1}, 'K', 'I'}; // G18
inline constexpr TNgcPlane PlaneYZ{{1, 2, 0}, 'J', 'K'}; // G19

struct TNgcModal {
    std::int32_t Motion = 0; // ten times the G code of the motion group; 800: none
    TNgcPlane Plane = PlaneXY;
    bool Absolute = true;      // G90
    bool ArcAbsolute = false;  // G90.1: arc centres absolute
    bool Inch = false;         // G20
    bool RetractToOld = true;  // G98; G99 retracts to R
    double FeedValue = 0;      // the last F, program units per minute
    double FeedSpeed = 0;      // the same in mm/s; 0 without a usable F
    std::int32_t Speed = 0;    // S
    std::int32_t Tool = 0;     // the tool in the spindle
    std::int32_t NextTool = 0; // T: the tool M6 puts in
    // The canned cycles' words, kept from line to line (program units as given).
    double CycleR = 0, CycleZ = 0, CycleQ = 0, CycleP = 0;

    double UnitFactor() const { return Inch ? 25.4 : 1.0; }
};
