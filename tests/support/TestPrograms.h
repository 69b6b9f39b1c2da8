#pragma once
// Small programs that several tests load.

// A rectangle of cutting moves at Z -1 reached by a rapid move: 40 x 30 mm.
inline constexpr const char* Rectangle = "G0 X0 Y0 Z5\n"
                                         "G1 Z-1 F100\n"
                                         "G1 X40\n"
                                         "G1 Y30\n"
                                         "G1 X0\n"
                                         "G1 Y0\n"
                                         "G0 Z5\n";
