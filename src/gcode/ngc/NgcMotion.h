#pragma once
// The moves of the extended dialect, in millimetres of the machine's frame, written through
// the shared path writer: straight moves and arcs in any plane, helical ones with their third
// axis moving along the arc.
#include "NgcModal.h"
#include "PathWriter.h"

#include <cstdint>

inline double& AxisOf(TFloatPoint& P, int A) {
    return A == 0 ? P.X : A == 1 ? P.Y : P.Z;
}
inline double AxisOf(const TFloatPoint& P, int A) {
    return A == 0 ? P.X : A == 1 ? P.Y : P.Z;
}

// An arc from the current point to End around the centre (machine coordinates along the
// plane's first and second axes), Turns full turns when End is the start (P words).
struct TNgcArc {
    TFloatPoint End;
    TNgcPlane Plane = PlaneXY;
    bool Clockwise = false;
    double CenterFirst = 0, CenterSecond = 0;
    std::int32_t Turns = 1;
};

class TNgcMotion {
public:
    TNgcMotion(TPathWriter& Writer, double ArcSegmentSize, bool SmoothSmallArcs);

    const TFloatPoint& Current() const { return FWriter.Current(); }
    void Rapid(const TFloatPoint& To, std::int32_t Line) {
        FWriter.Straight(To, false, FWriter.Planner().RapidSpeed(), Line);
    }
    void Feed(const TFloatPoint& To, double Speed, std::int32_t Line) {
        FWriter.Straight(To, true, Speed, Line);
    }
    // Cut into segments of at most the arc segment size (millimetres, whatever the units),
    // measured along the helix. The last segment ends at End when End lies off the circle of
    // the start (within the tolerance checked before).
    void Arc(const TNgcArc& A, double Speed, std::int32_t Line);
    TPathWriter& Writer() { return FWriter; }

private:
    TPathWriter& FWriter;
    double FSegmentSize;
    bool FSmoothSmallArcs;
};

// The centre of an arc given by its radius R (program units made millimetres): the short way
// for R > 0, the long way for R < 0. Raises EgCodeError naming Line when the end is the
// start or lies farther than the diameter (beyond a rounding tolerance).
void NgcCentreFromRadius(TNgcArc& A, const TFloatPoint& Start, double R, bool Inch,
                         std::int32_t Line);
// Checks that the end lies on the circle of the start within the controller's tolerance:
// 0.5 mm (0.05 inch), or 0.005 mm (0.0005 inch) and 0.1 % of the radius. Raises EgCodeError
// naming Line beyond it. A circle of radius 0 whose end is its start draws nothing.
void NgcCheckEndOnCircle(const TNgcArc& A, const TFloatPoint& Start, bool Inch, std::int32_t Line);
