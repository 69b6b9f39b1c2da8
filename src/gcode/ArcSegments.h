#pragma once
// Breaking a circular arc in the XY plane into straight segments.
#include "gCodeUtils.h"

#include <cstdint>

// The most segments one arc is cut into: an arc that would need more (a huge radius with a
// tiny segment size) is cut into this many, so that no single line can exhaust memory.
inline constexpr std::int32_t MaxArcSegments = 1'000'000;
// The segment size used in place of one that is zero, negative or not a number.
inline constexpr double DefaultArcSegmentSize = 0.5;

// The segment size an arc really uses: SegmentSize when it is a positive finite number,
// otherwise DefaultArcSegmentSize.
double EffectiveArcSegmentSize(double SegmentSize);

// The number of segments of an arc of length Length: 3 when SmoothSmallArcs is set and
// 2 x SegmentSize exceeds Length, otherwise the length divided by UnitFactor x SegmentSize
// rounded up, at most MaxArcSegments. A length that is zero, negative, infinite or not a
// number gives 0 (no entry), the short-arc rule aside. SegmentSize must be effective.
std::int32_t ArcSegmentCount(double Length, double SegmentSize, double UnitFactor,
                             bool SmoothSmallArcs);

// An arc from Current around (CenterX, CenterY) towards the direction of Target.
struct TArc {
    double CenterX = 0, CenterY = 0;
    double Radius = 0;
    double Start = 0; // angles in radians; Start < Start + Sweep
    double Sweep = 0; // 0 < Sweep <= 2 pi
    double Z = 0;     // the target's Z, taken by every segment
    bool Clockwise = false;
    double Length() const { return Radius * Sweep; }
};

TArc MakeArc(const TFloatPoint& Current, const TFloatPoint& Target, double CenterX, double CenterY,
             bool Clockwise);

// The end of segment S (1..N) of the arc cut into N segments, in the direction of travel:
// at the angle Start + Sweep x S / N counter-clockwise, Start + Sweep x (N - S) / N clockwise.
TFloatPoint ArcPoint(const TArc& Arc, std::int32_t S, std::int32_t N);

// The segment ends of an arc in order, S = 1..N, the same points as ArcPoint: every
// AnchorEvery-th point and the last one are computed from their angle, the ones between by
// rotating the previous point by one step (two multiplications instead of a sine and a
// cosine; they agree with ArcPoint to within about 1e-14 of the radius).
class TArcWalk {
public:
    static constexpr std::int32_t AnchorEvery = 16;

    TArcWalk(const TArc& Arc, std::int32_t N);
    TFloatPoint Next();

private:
    const TArc& FArc;
    std::int32_t FN;
    std::int32_t FS = 0;
    double FCos = 1, FSin = 0;         // direction from the centre to the current point
    double FStepCos = 1, FStepSin = 0; // one step in the direction of travel
};
