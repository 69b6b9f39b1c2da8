/*
 * Measures between two world points, writes the result as text and moves a picked point onto a
 * node of the hit line. The snapping compares distances in client pixels, so it picks the node
 * that looks closest on screen, whatever its depth.
 */
#include "Ruler.h"

#include "ClientProjection.h"
#include "GLLines.h"
#include "LocaleFormat.h"
#include "TextTranslation.h"

#include <cmath>
#include <numbers>

TRulerReading MeasureBetween(const TVector3d& AFrom, const TVector3d& ATo) {
    TRulerReading R;
    R.DX = ATo.X - AFrom.X;
    R.DY = ATo.Y - AFrom.Y;
    R.DZ = ATo.Z - AFrom.Z;
    R.Distance = std::sqrt(R.DX * R.DX + R.DY * R.DY + R.DZ * R.DZ);
    // Without a difference in X or Y there is no direction, and AngleXY keeps its initial value.
    if (R.DX != 0 || R.DY != 0)
        R.AngleXY = std::atan2(R.DY, R.DX) * 180 / std::numbers::pi;
    return R;
}

// The reading, a Russian source shown in the user's language.
constexpr const char* RulerFormat =
    QT_TRANSLATE_NOOP("Ruler", "dX: %1  dY: %2  dZ: %3  L: %4 мм  угол XY: %5°");

std::string RulerText(const TRulerReading& R, char Sep) {
    // Negative zero equals 0 and is replaced by it, so no minus sign is shown.
    const auto Mm = [Sep](double V) { return FormatFixed(V == 0 ? 0 : V, 3, Sep); };
    return FormatText(Texts::translate("Ruler", RulerFormat),
                      {Mm(R.DX), Mm(R.DY), Mm(R.DZ), Mm(R.Distance),
                       FormatFixed(R.AngleXY == 0 ? 0 : R.AngleXY, 2, Sep)});
}

std::int32_t SnapToNode(const TPickHit& AHit, const TPickView& AView, double X, double Y,
                        TVector3d& AWorld) {
    // AHit must hold a hit, whose Segment is at least 1.
    const TGLLines& L = *AHit.Lines;
    const TVector3d Origin = L.AbsolutePosition();
    double Best = INFINITY;
    std::int32_t Node = AHit.Segment;
    for (const std::int32_t I : {AHit.Segment - 1, AHit.Segment}) {
        const TVector3d W = Origin + TVector3d(L.Nodes().Position(I));
        const TClientPoint P = ClientPointOf(AView, W);
        const double D = std::hypot(P.X - X, P.Y - Y);
        // On a tie the segment's start node wins, as it is tried first.
        if (D < Best) {
            Best = D;
            Node = I;
            AWorld = W;
        }
    }
    return Node;
}
