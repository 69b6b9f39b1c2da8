/*
 * Turns arcs in any plane into short straight segments for the path writer, and works out or
 * checks an arc's centre beforehand. The geometry is done in plane coordinates, where X and Y are
 * the plane's own axes and Z is the axis along the helix, then mapped back to machine axes. The
 * centre functions take the start point as an argument, whereas drawing starts from the writer's
 * current point, so both must be the same point.
 */
#include "NgcMotion.h"

#include "ArcSegments.h"
#include "NgcError.h"

#include <cmath>
#include <numbers>

namespace {

// Start and end in the plane's axes: first, second and third in X, Y and Z.
TFloatPoint InPlane(const TFloatPoint& P, const TNgcPlane& Plane) {
    return {AxisOf(P, Plane.Axes[0]), AxisOf(P, Plane.Axes[1]), AxisOf(P, Plane.Axes[2])};
}

TFloatPoint FromPlane(double First, double Second, double Third, const TNgcPlane& Plane) {
    TFloatPoint P;
    AxisOf(P, Plane.Axes[0]) = First;
    AxisOf(P, Plane.Axes[1]) = Second;
    AxisOf(P, Plane.Axes[2]) = Third;
    return P;
}

// Gives the value in the program's units for error texts: 25.4 becomes "1.0000" with Inch set and
// "25.400" without.
std::string Millimetres(double V, bool Inch) {
    char Text[48];
    std::snprintf(Text, sizeof Text, Inch ? "%.4f" : "%.3f", Inch ? V / 25.4 : V);
    return Text;
}

} // namespace

TNgcMotion::TNgcMotion(TPathWriter& Writer, double ArcSegmentSize, bool SmoothSmallArcs)
    : FWriter(Writer), FSegmentSize(EffectiveArcSegmentSize(ArcSegmentSize)),
      FSmoothSmallArcs(SmoothSmallArcs) {}

void TNgcMotion::Arc(const TNgcArc& A, double Speed, std::int32_t Line) {
    const TFloatPoint Start = InPlane(Current(), A.Plane);
    const TFloatPoint End = InPlane(A.End, A.Plane);
    TArc Arc = MakeArc(Start, End, A.CenterFirst, A.CenterSecond, A.Clockwise);
    // The sweep already holds the first turn, so Turns = 3 adds 4 pi.
    if (A.Turns > 1)
        Arc.Sweep += 2 * std::numbers::pi * (A.Turns - 1);
    const double Rise = End.Z - Start.Z;
    const double Length = Rise == 0 ? Arc.Length() : std::hypot(Arc.Length(), Rise);
    const std::int32_t N = ArcSegmentCount(Length, FSegmentSize, 1.0, FSmoothSmallArcs);
    FWriter.CheckRoom(static_cast<std::size_t>(N));
    if (N <= 0)
        return;
    // The end is taken as programmed only when it lies off the circle: on it, the last
    // segment ends where the walk around the circle does, as in the other dialect.
    const double EndRadius = std::hypot(End.X - A.CenterFirst, End.Y - A.CenterSecond);
    const bool ExactEnd = std::fabs(EndRadius - Arc.Radius) > 1e-9 * (1 + Arc.Radius);
    const double Step = Arc.Sweep / N;
    double TurnCos = std::cos(Step);
    // On a helix two neighbouring segments share the same climb, so they meet at a flatter angle
    // than their projections. This is the dot product of the two over their squared length: with
    // Chord = Up = 1 and a 90 degree step the cosine is 0.5, not 0.
    if (Rise != 0) {
        const double Chord = 2 * Arc.Radius * std::sin(Step / 2), Up = Rise / N;
        TurnCos = (Chord * Chord * TurnCos + Up * Up) / (Chord * Chord + Up * Up);
    }
    TArcWalk Walk(Arc, N);
    std::int32_t S = 0;
    FWriter.Arc(N, TurnCos, Speed, Line, [&] {
        const TFloatPoint P = Walk.Next();
        ++S;
        // The third axis takes End.Z itself here, so no rounding from the interpolation is left at
        // the end.
        if (S == N)
            return FromPlane(ExactEnd ? End.X : P.X, ExactEnd ? End.Y : P.Y, End.Z, A.Plane);
        return FromPlane(P.X, P.Y, Rise == 0 ? End.Z : Start.Z + Rise * S / N, A.Plane);
    });
}

void NgcCentreFromRadius(TNgcArc& A, const TFloatPoint& StartPoint, double R, bool Inch,
                         std::int32_t Line) {
    const TFloatPoint S = InPlane(StartPoint, A.Plane), E = InPlane(A.End, A.Plane);
    const double DX = E.X - S.X, DY = E.Y - S.Y;
    const double Chord = std::hypot(DX, DY);
    // Must come first, as the centre formulas below divide by Chord.
    if (Chord == 0)
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "дуга по радиусу R кончается в своём начале"));
    const double Half = Chord / 2, Radius = std::fabs(R);
    const double Tolerance = Inch ? 0.0005 * 25.4 : 0.005;
    if (Radius < Half - Tolerance)
        NgcFail(Line,
                QT_TRANSLATE_NOOP("Ngc", "радиус R %1 меньше половины расстояния до конца дуги %2"),
                {Millimetres(Radius, Inch), Millimetres(Half, Inch)});
    // A radius short of Half by no more than the tolerance gives height 0, which puts the centre
    // at the chord's midpoint.
    const double Height = Radius > Half ? std::sqrt(Radius * Radius - Half * Half) : 0;
    // The centre lies to the right of the chord for a short clockwise arc.
    const double Side = (A.Clockwise ? -1.0 : 1.0) * (R < 0 ? -1.0 : 1.0);
    // Steps from the chord's midpoint along its normal. Clockwise from (0, 0) to (10, 0) with R =
    // 13, Height is 12 and the centre (5, -12); R = -13 gives (5, 12).
    A.CenterFirst = S.X + DX / 2 - Side * Height * DY / Chord;
    A.CenterSecond = S.Y + DY / 2 + Side * Height * DX / Chord;
}

void NgcCheckEndOnCircle(const TNgcArc& A, const TFloatPoint& StartPoint, bool Inch,
                         std::int32_t Line) {
    const TFloatPoint S = InPlane(StartPoint, A.Plane), E = InPlane(A.End, A.Plane);
    const double R0 = std::hypot(S.X - A.CenterFirst, S.Y - A.CenterSecond);
    const double R1 = std::hypot(E.X - A.CenterFirst, E.Y - A.CenterSecond);
    const double Off = std::fabs(R1 - R0);
    const double Coarse = Inch ? 0.05 * 25.4 : 0.5, Fine = Inch ? 0.0005 * 25.4 : 0.005;
    // The negated comparison also rejects a NaN. In millimetres, a 0.02 difference passes at
    // radius 100, where 0.1 % is 0.1, but fails at radius 10.
    if (!(Off <= Coarse) || (Off > Fine && Off > 0.001 * R0))
        NgcFail(
            Line,
            QT_TRANSLATE_NOOP("Ngc", "конец дуги не на окружности: радиусы начала и конца %1 и %2"),
            {Millimetres(R0, Inch), Millimetres(R1, Inch)});
}
