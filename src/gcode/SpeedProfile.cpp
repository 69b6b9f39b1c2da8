/*
 * Computes time, distance and speed along a stretch with a ramp up, a cruise and a ramp down.
 * Planned and Lasting settle Top, from a speed limit or from a duration, and the other methods
 * derive the phases from it. Without acceleration or a positive Top there are no ramps.
 */
#include "SpeedProfile.h"

TSpeedProfile TSpeedProfile::Planned(double Length, double V0, double V1, double Speed,
                                     double Acceleration) {
    TSpeedProfile P{Length, V0, V1, Speed, Acceleration};
    if (Acceleration > 0) {
        // Peak is where the two ramps meet: 10 mm from rest to rest at 100 mm/s² peaks at about
        // 31.6 mm/s, so a Speed of 50 is not reached.
        const double Peak = std::sqrt(0.5 * (V0 * V0 + V1 * V1) + Acceleration * Length);
        P.Top = std::min(Speed, Peak);
    }
    P.Top = std::max({P.Top, V0, V1});
    return P;
}

TSpeedProfile TSpeedProfile::Lasting(double Length, double V0, double V1, double Seconds,
                                     double Acceleration) {
    TSpeedProfile P{Length, V0, V1, 0, Acceleration};
    if (!(Seconds > 0))
        return P;
    if (Acceleration > 0) {
        // Seconds = (2 Top - V0 - V1) / a + (Length - (2 Top² - V0² - V1²) / 2a) / Top gives
        // Top² - (V0 + V1 + a Seconds) Top + a Length + (V0² + V1²) / 2 = 0; the lower root is
        // the one whose ramps fit in Length.
        const double B = V0 + V1 + Acceleration * Seconds;
        const double C = Acceleration * Length + 0.5 * (V0 * V0 + V1 * V1);
        // For 100 mm from rest to rest in 3 s at 100 mm/s², B is 300 and C 10000, so Top is about
        // 38.2. The inner max keeps the root real when Seconds is too short for the acceleration.
        P.Top = 0.5 * (B - std::sqrt(std::max(0.0, B * B - 4 * C)));
    } else {
        P.Top = Length / Seconds;
    }
    P.Top = std::max({P.Top, V0, V1});
    return P;
}

double TSpeedProfile::Seconds() const {
    if (!(Top > 0))
        return 0;
    if (!Ramped())
        return Length / Top;
    const double Ramps = Up() + Down();
    return (2 * Top - V0 - V1) / Acceleration + std::max(0.0, Length - Ramps) / Top;
}

double TSpeedProfile::DistanceAt(double T) const {
    if (!(T > 0) || !(Top > 0))
        return 0;
    double S;
    if (!Ramped()) {
        S = Top * T;
    } else {
        const double TUp = (Top - V0) / Acceleration;
        const double Cruise = std::max(0.0, Length - Up() - Down()) / Top;
        if (T < TUp) {
            S = V0 * T + 0.5 * Acceleration * T * T;
        } else if (T < TUp + Cruise) {
            S = Up() + Top * (T - TUp);
        } else {
            // The time is capped at the end of the ramp; past it the formula would slow the tool
            // below V1 and at last take it backwards.
            const double TDown = std::min(T - TUp - Cruise, (Top - V1) / Acceleration);
            S = Up() + Top * Cruise + Top * TDown - 0.5 * Acceleration * TDown * TDown;
        }
    }
    return std::clamp(S, 0.0, Length);
}

double TSpeedProfile::SpeedAt(double S) const {
    if (!Ramped())
        return Top;
    const double A2 = 2 * Acceleration;
    // The speed is the lowest of three limits: the top, the ramp up from V0 and the ramp down to
    // V1 seen from the end.
    return std::min({Top, std::sqrt(V0 * V0 + A2 * std::max(S, 0.0)),
                     std::sqrt(V1 * V1 + A2 * std::max(Length - S, 0.0))});
}

double TSpeedProfile::TimeAt(double S) const {
    if (!(Top > 0))
        return 0;
    S = std::clamp(S, 0.0, Length);
    if (!Ramped())
        return S / Top;
    const double V = SpeedAt(S);
    const double Rise = Up();
    if (S <= Rise)
        return (V - V0) / Acceleration;
    const double Fall = Length - Down();
    const double TUp = (Top - V0) / Acceleration;
    if (S <= Fall)
        return TUp + (S - Rise) / Top;
    return TUp + std::max(0.0, Fall - Rise) / Top + (Top - V) / Acceleration;
}
