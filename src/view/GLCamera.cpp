/*
 * Works out the eye's axes from the camera and target positions on each call, so nothing has to be
 * refreshed after a move. Orbiting rewrites the camera's own position, while panning shifts the
 * target and relies on the camera being its child to follow.
 */
#include "GLCamera.h"

#include <algorithm>
#include <numbers>

namespace {
constexpr double PitchLimit = 0.025; // radians kept between the view and the up direction
constexpr double Degree = std::numbers::pi / 180;
} // namespace

TVector3d TGLCamera::TargetPosition() const {
    if (FTargetObject)
        return FTargetObject->AbsolutePosition();
    // With no target this is a point ahead along the direction, so ForwardVector yields that
    // direction at unit length.
    return AbsolutePosition() + TVector3d(FDirection);
}

TVector3d TGLCamera::ForwardVector() const {
    return Normalize(TargetPosition() - AbsolutePosition());
}

TVector3d TGLCamera::RightVector() const {
    TVector3d R = Cross(ForwardVector(), TVector3d(FUp));
    // Looking straight along the up direction leaves no sideways vector to normalise, so the X
    // axis stands in.
    if (Length(R) < 1e-12)
        return {1, 0, 0};
    return Normalize(R);
}

TVector3d TGLCamera::UpVector() const {
    return Cross(RightVector(), ForwardVector());
}

// Rebuilds the offset from target to eye out of two angles. From 90 degrees off the Z axis, a
// PitchDelta of 10 gives 100, which puts the eye below the target.
void TGLCamera::MoveAroundTarget(double PitchDelta, double TurnDelta) {
    const TVector3d Target = TargetPosition();
    const TVector3d V = AbsolutePosition() - Target;
    const double Dist = Length(V);
    // With the eye on its target there is no direction to orbit in.
    if (Dist == 0)
        return;
    const TVector3d N = V * (1 / Dist);
    const TVector3d Up{0, 0, 1};
    TVector3d Right = Cross(Up, N);
    Right = Length(Right) < 0.001 ? TVector3d{1, 0, 0} : Normalize(Right);
    // Rounding can push the dot product just past 1, where acos would return NAN.
    const double P = std::acos(std::clamp(Dot(Up, N), -1.0, 1.0));
    const double NewP =
        std::clamp(P + PitchDelta * Degree, PitchLimit, std::numbers::pi - PitchLimit);
    // Tilts the Z axis by the new angle towards the old eye direction, then turns the result about
    // Z.
    const TVector3d NewN = RotateAbout(RotateAbout(Up, Right, NewP), Up, TurnDelta * Degree);
    const TVector3d NewAbs = Target + NewN * Dist;
    // Positions are stored relative to the parent, so its absolute position is taken off again.
    const TVector3d ParentAbs = Parent() ? Parent()->AbsolutePosition() : TVector3d{};
    SetPosition((NewAbs - ParentAbs).ToFloat());
}

void TGLCamera::MoveTargetInEyeSpace(double ForwardDistance, double RightDistance,
                                     double UpDistance) {
    // Without a target the camera itself is moved.
    TGLBaseSceneObject* Target = FTargetObject ? FTargetObject : this;
    const TVector3d Move =
        ForwardVector() * ForwardDistance + RightVector() * RightDistance + UpVector() * UpDistance;
    Target->SetPosition((TVector3d(Target->Position()) + Move).ToFloat());
}
