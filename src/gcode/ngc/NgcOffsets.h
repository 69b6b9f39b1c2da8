#pragma once
// The frames of the extended dialect: where the program's zero lies in the machine's frame.
// The offsets are kept in the numbered parameters (NgcParam), in millimetres, so a program
// reads and sets them as on the controller; every offset is 0 when a program starts.
#include "NgcParameters.h"
#include "gCodeUtils.h"

#include <cstdint>

class TNgcOffsets {
public:
    explicit TNgcOffsets(TNgcParameters& P) : FP(P) {}

    // The offset of axis A (0..2) in force: the coordinate system's and the G92 one.
    double Offset(int A) const { return System(Current(), A) + G92(A); }
    TFloatPoint Offsets() const { return {Offset(0), Offset(1), Offset(2)}; }

    // The coordinate system in use, 1 (G54) .. 9 (G59.3).
    std::int32_t Current() const { return static_cast<std::int32_t>(FP[NgcParam::System]); }
    void Select(std::int32_t System) { FP[NgcParam::System] = System; }
    double System(std::int32_t System, int A) const { return FP[SystemParam(System, A)]; }
    void SetSystem(std::int32_t System, int A, double V) { FP[SystemParam(System, A)] = V; }

    double G92(int A) const {
        return FP[NgcParam::G92Enabled] != 0 ? FP[NgcParam::G92Offset + A] : 0;
    }
    // Sets the G92 offset of axis A and applies the G92 offsets.
    void SetG92(int A, double V) {
        FP[NgcParam::G92Offset + A] = V;
        FP[NgcParam::G92Enabled] = 1;
    }
    // G92.1 clears them, G92.2 suspends them, G92.3 applies them again.
    void ClearG92() {
        for (int A = 0; A < 3; ++A)
            FP[NgcParam::G92Offset + A] = 0;
        FP[NgcParam::G92Enabled] = 0;
    }
    void SuspendG92() { FP[NgcParam::G92Enabled] = 0; }
    void RestoreG92() { FP[NgcParam::G92Enabled] = 1; }

    // The home position of G28 (Second: G30) in the machine's frame.
    TFloatPoint Home(bool Second) const {
        const std::int32_t P = Second ? NgcParam::G30Home : NgcParam::G28Home;
        return {FP[P], FP[P + 1], FP[P + 2]};
    }
    void SetHome(bool Second, const TFloatPoint& At) {
        const std::int32_t P = Second ? NgcParam::G30Home : NgcParam::G28Home;
        FP[P] = At.X;
        FP[P + 1] = At.Y;
        FP[P + 2] = At.Z;
    }

private:
    static std::int32_t SystemParam(std::int32_t System, int A) {
        return NgcParam::FirstSystem + NgcParam::SystemStep * (System - 1) + A;
    }

    TNgcParameters& FP;
};
