#pragma once
// The ruler: the distance between two nodes of the path, along the axes and straight, and the
// direction from the first to the second in the XY plane.
#include "Picking.h"
#include "VectorMath.h"

#include <string>

struct TRulerReading {
    double DX = 0, DY = 0, DZ = 0;
    double Distance = 0;
    double AngleXY = 0; // degrees from +X towards +Y, -180 .. 180; 0 when the two share X and Y
};
TRulerReading MeasureBetween(const TVector3d& AFrom, const TVector3d& ATo);

// "dX: 3,000  dY: 4,000  dZ: 0,000  L: 5,000 мм  угол XY: 53,13°", numbers with the decimal
// separator Sep.
std::string RulerText(const TRulerReading& R, char Sep);

// The node a click at client (X, Y) snaps to on the segment AHit found: of the segment's two
// ends the one nearer to the click on screen; its world position goes to AWorld.
std::int32_t SnapToNode(const TPickHit& AHit, const TPickView& AView, double X, double Y,
                        TVector3d& AWorld);
