/*
 * Divides clip coordinates by the fourth one and scales -1..1 to pixels, with Y flipped; where
 * that division is impossible the point stays at zero and not visible.
 */
#include "ClientProjection.h"

#include <cmath>

TClientPoint ClientPointOf(const TPickView& AView, const TVector3d& AWorld) {
    const auto C = Transform(AView.WorldToClip, AWorld);
    TClientPoint P;
    if (!(C[3] != 0) || !std::isfinite(C[3]))
        return P;
    const double X = C[0] / C[3], Y = C[1] / C[3], Z = C[2] / C[3];
    P.X = (X + 1) * AView.Width / 2.0;
    P.Y = AView.Height - (Y + 1) * AView.Height / 2.0;
    P.Visible = C[3] > 0 && Z >= -1 && Z <= 1;
    return P;
}
