#pragma once
// The orthogonal camera. It looks at the position of its target object with a fixed up
// direction; its own position is relative to its parent, so moving a parent that is also
// the target carries the camera along.
#include "SceneObject.h"

enum class TCameraStyle { csOrthogonal };
using enum TCameraStyle;

class TGLCamera : public TGLBaseSceneObject {
public:
    // Distance from the eye to the near plane.
    static constexpr double NearPlane = 0.1;

    TCameraStyle CameraStyle() const { return csOrthogonal; }
    // The user's zoom; the longer side of the view spans 100 / (FocalLength x SceneScale)
    // world units.
    float FocalLength() const { return FFocalLength; }
    void SetFocalLength(float V) { FFocalLength = V; }
    // The scale set by fitting the path into the view.
    float SceneScale() const { return FSceneScale; }
    void SetSceneScale(float V) { FSceneScale = V; }
    // Depth of the visible range beyond the near plane.
    float DepthOfView() const { return FDepthOfView; }
    void SetDepthOfView(float V) { FDepthOfView = V; }
    const TVector3f& Up() const { return FUp; }
    void SetUp(const TVector3f& V) { FUp = V; }
    // The view direction when there is no target.
    const TVector3f& Direction() const { return FDirection; }
    void SetDirection(const TVector3f& V) { FDirection = V; }
    TGLBaseSceneObject* TargetObject() const { return FTargetObject; }
    void SetTargetObject(TGLBaseSceneObject* V) { FTargetObject = V; }

    // The point looked at, in world coordinates.
    TVector3d TargetPosition() const;
    // Unit vectors of the eye space in world coordinates: forward (eye to target), right, up.
    TVector3d ForwardVector() const;
    TVector3d RightVector() const;
    TVector3d UpVector() const;

    // Orbits the camera about its target: the angle from the up direction grows by
    // PitchDelta degrees (clamped to [0.025, pi - 0.025] radians) and the camera turns by
    // TurnDelta degrees about the up direction; the distance stays.
    void MoveAroundTarget(double PitchDelta, double TurnDelta);
    // Moves the target object (and with it a camera below it) in eye space.
    void MoveTargetInEyeSpace(double ForwardDistance, double RightDistance, double UpDistance);

private:
    float FFocalLength = 1;
    float FSceneScale = 1;
    float FDepthOfView = 1000000;
    TVector3f FUp{0, 0, 1};
    TVector3f FDirection{0, 1, 0};
    TGLBaseSceneObject* FTargetObject = nullptr;
};
