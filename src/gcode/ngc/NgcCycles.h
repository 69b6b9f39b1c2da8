#pragma once
// The canned cycles G73, G74 and G81..G89 at one hole, in the plane's axes (first, second:
// the hole's position; third: the depth), millimetres of the machine's frame.
#include "NgcMotion.h"

#include <cstdint>

struct TNgcHole {
    std::int32_t Code = 810;      // ten times the G code
    double First = 0, Second = 0; // the hole's position
    double R = 0;                 // the retract level the cycle starts its feed from
    double Bottom = 0;            // the hole's bottom
    double Clear = 0;   // where the tool goes at the end: R (G99) or the level before (G98)
    double Peck = 0;    // Q of G73 and G83, > 0
    double Retreat = 0; // how far G73 backs off and G83 stops above the last depth
    double BackFirst = 0, BackSecond = 0; // G87: the offsets I, J of the back bore's entry
    double BackTop = 0;                   // G87: the level the back bore is cut up to (K)
    double FeedSpeed = 0;                 // mm/s
};

// Moves to the hole (up to R first when below it, across, down to R) and runs the cycle.
void NgcCycleAtHole(TNgcMotion& Motion, const TNgcPlane& Plane, const TNgcHole& Hole,
                    std::int32_t Line);
