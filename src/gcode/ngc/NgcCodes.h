#pragma once
// The G and M codes of the extended dialect and the modal groups they belong to. A G code is
// kept as ten times its number (G59.3 is 593), so that the decimal ones stay integers.
#include <cstdint>

enum class TGGroup : std::uint8_t {
    Motion,      // G0 G1 G2 G3 G73 G74 G80..G89, and the motions not drawn (G5, G33, G38, G76)
    Plane,       // G17 G18 G19
    Distance,    // G90 G91
    ArcDistance, // G90.1 G91.1
    FeedMode,    // G93 G94 G95
    Units,       // G20 G21
    CutterComp,  // G40 G41 G42 G41.1 G42.1
    ToolLength,  // G43 G43.1 G43.2 G49
    Retract,     // G98 G99
    System,      // G54..G59.3
    PathControl, // G61 G61.1 G64
    SpindleMode, // G96 G97
    NonModal,    // G10 G28 G28.1 G30 G30.1 G52 G92 G92.1 G92.2 G92.3
    Dwell,       // G4
    Machine,     // G53
    Count,
    Unknown = Count,
};
inline constexpr int GGroupCount = static_cast<int>(TGGroup::Count);

TGGroup GGroupOf(std::int32_t Code10);

// Motion codes (ten times the G number) that the dialect knows but does not draw.
bool IsUndrawnMotion(std::int32_t Code10);
// G73, G74 and G81..G89.
bool IsCannedCycle(std::int32_t Code10);

enum class TMGroup : std::uint8_t {
    Stop,       // M0 M1 M2 M30 M60, after the motion
    ToolChange, // M6 M61
    Spindle,    // M3 M4 M5
    Coolant,    // M7 M8 M9 (M7 and M8 together)
    Override,   // M48..M53
    Other,      // I/O, user codes M100..M199, M70..M73, M98, M99
    Count,
    Unknown = Count,
};
inline constexpr int MGroupCount = static_cast<int>(TMGroup::Count);

TMGroup MGroupOf(std::int32_t Code);
