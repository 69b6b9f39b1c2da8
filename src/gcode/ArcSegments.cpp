/*
 * Turns an arc into segment ends: MakeArc finds its angles, ArcSegmentCount the number of pieces,
 * and ArcPoint or TArcWalk the points. Both directions share one increasing angle range, which a
 * clockwise arc runs through backwards.
 */
#include "ArcSegments.h"

#include <cmath>
#include <numbers>

double EffectiveArcSegmentSize(double SegmentSize) {
    return (std::isfinite(SegmentSize) && SegmentSize > 0) ? SegmentSize : DefaultArcSegmentSize;
}

std::int32_t ArcSegmentCount(double Length, double SegmentSize, double UnitFactor,
                             bool SmoothSmallArcs) {
    if (SmoothSmallArcs && 2 * SegmentSize > Length)
        return 3;
    // The negated comparison also catches NaN.
    if (!(Length > 0) || std::isinf(Length))
        return 0;
    const double Quotient = Length / (UnitFactor * SegmentSize);
    // Capped before the cast, since converting a double beyond the range of int32 is undefined.
    if (!(Quotient < MaxArcSegments))
        return MaxArcSegments;
    // With a UnitFactor of 1, a length of 10.1 and a size of 0.5 give 20.2, so 21 segments.
    return static_cast<std::int32_t>(std::ceil(Quotient));
}

TArc MakeArc(const TFloatPoint& Current, const TFloatPoint& Target, double CenterX, double CenterY,
             bool Clockwise) {
    TArc A;
    A.CenterX = CenterX;
    A.CenterY = CenterY;
    A.Radius = std::hypot(Current.X - CenterX, Current.Y - CenterY);
    const double A0 = std::atan2(Current.Y - CenterY, Current.X - CenterX);
    const double A1 = std::atan2(Target.Y - CenterY, Target.X - CenterX);
    double Start = Clockwise ? A1 : A0;
    double End = Clockwise ? A0 : A1;
    // Equal angles become a full circle. Counter-clockwise from 90 to 0 degrees, End becomes 360
    // and the sweep 270.
    if (End <= Start)
        End += 2 * std::numbers::pi;
    A.Start = Start;
    A.Sweep = End - Start;
    A.Z = Target.Z;
    A.Clockwise = Clockwise;
    return A;
}

TFloatPoint ArcPoint(const TArc& Arc, std::int32_t S, std::int32_t N) {
    const double F = Arc.Clockwise ? double(N - S) / N : double(S) / N;
    const double Angle = Arc.Start + Arc.Sweep * F;
    return {Arc.CenterX + Arc.Radius * std::cos(Angle), Arc.CenterY + Arc.Radius * std::sin(Angle),
            Arc.Z};
}

// Arc is kept by reference and must outlive the walk.
TArcWalk::TArcWalk(const TArc& Arc, std::int32_t N) : FArc(Arc), FN(N) {
    if (N > 0) {
        const double Step = Arc.Sweep / N;
        FStepCos = std::cos(Step);
        FStepSin = Arc.Clockwise ? -std::sin(Step) : std::sin(Step);
    }
}

TFloatPoint TArcWalk::Next() {
    ++FS;
    // Points 1, 17, 33 and so on are anchors, which stops rounding errors from building up.
    if ((FS - 1) % AnchorEvery == 0 || FS == FN) {
        const double F = FArc.Clockwise ? double(FN - FS) / FN : double(FS) / FN;
        const double Angle = FArc.Start + FArc.Sweep * F;
        FCos = std::cos(Angle);
        FSin = std::sin(Angle);
    } else {
        // FCos must keep its old value until FSin is computed.
        const double C = FCos * FStepCos - FSin * FStepSin;
        FSin = FSin * FStepCos + FCos * FStepSin;
        FCos = C;
    }
    return {FArc.CenterX + FArc.Radius * FCos, FArc.CenterY + FArc.Radius * FSin, FArc.Z};
}
