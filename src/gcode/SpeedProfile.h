#pragma once
// The tool's way along one straight stretch of the path: it enters at V0, speeds up at the
// acceleration to a top speed, keeps it and slows down to leave at V1 (a trapezoid of the
// speed over the time; with no room to reach the top it peaks where the ramps meet).
#include <algorithm>
#include <cmath>

struct TSpeedProfile {
    double Length = 0;       // mm
    double V0 = 0, V1 = 0;   // mm/s at the start and the end
    double Top = 0;          // mm/s, the highest speed reached
    double Acceleration = 0; // mm/s²; 0: the whole stretch at Top

    // The profile with these ends and top speed (above V0 and V1, or it is raised to them).
    static TSpeedProfile Planned(double Length, double V0, double V1, double Speed,
                                 double Acceleration);
    // The profile with these ends that takes Seconds: the top speed is worked out from them.
    static TSpeedProfile Lasting(double Length, double V0, double V1, double Seconds,
                                 double Acceleration);

    double Seconds() const;
    // The millimetres done after T seconds (0..Length).
    double DistanceAt(double T) const;
    // The seconds to reach S millimetres, and the speed there.
    double TimeAt(double S) const;
    double SpeedAt(double S) const;

private:
    double Up() const { return (Top * Top - V0 * V0) / (2 * Acceleration); }
    double Down() const { return (Top * Top - V1 * V1) / (2 * Acceleration); }
    bool Ramped() const { return Acceleration > 0 && Top > 0; }
};
