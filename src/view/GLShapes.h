#pragma once
// The solid objects of the scene (axis arrows and the ball where they meet) and the light
// that shades them. Line objects are drawn unlit.
#include "SceneObject.h"

#include <array>
#include <cstdint>

using TColorVector = std::array<float, 4>; // red, green, blue, alpha in 0..1

// Parts of an arrow that are drawn.
using TArrowLineParts = std::uint32_t;
constexpr TArrowLineParts alLine = 1;
constexpr TArrowLineParts alTopArrow = 2;
constexpr TArrowLineParts alBottomArrow = 4;

// An arrow along Direction: a shaft of length Height centred on Position and a cone head
// beyond each drawn end.
class TGLArrowLine : public TGLBaseSceneObject {
public:
    const TVector3f& Direction() const { return FDirection; }
    void SetDirection(const TVector3f& V) { FDirection = V; }
    const TVector3f& Up() const { return FUp; }
    void SetUp(const TVector3f& V) { FUp = V; }
    TArrowLineParts Parts() const { return FParts; }
    void SetParts(TArrowLineParts V) { FParts = V; }
    const TColorVector& DiffuseColor() const { return FDiffuse; }
    void SetDiffuseColor(const TColorVector& V) { FDiffuse = V; }

    float Height() const { return FHeight; }
    void SetHeight(float V) { FHeight = V; }
    float TopRadius() const { return FTopRadius; }
    void SetTopRadius(float V) { FTopRadius = V; }
    float BottomRadius() const { return FBottomRadius; }
    void SetBottomRadius(float V) { FBottomRadius = V; }
    float TopArrowHeadHeight() const { return FTopArrowHeadHeight; }
    void SetTopArrowHeadHeight(float V) { FTopArrowHeadHeight = V; }
    float TopArrowHeadRadius() const { return FTopArrowHeadRadius; }
    void SetTopArrowHeadRadius(float V) { FTopArrowHeadRadius = V; }
    float BottomArrowHeadHeight() const { return FBottomArrowHeadHeight; }
    void SetBottomArrowHeadHeight(float V) { FBottomArrowHeadHeight = V; }
    float BottomArrowHeadRadius() const { return FBottomArrowHeadRadius; }
    void SetBottomArrowHeadRadius(float V) { FBottomArrowHeadRadius = V; }

private:
    TVector3f FDirection{0, 0, 1};
    TVector3f FUp{0, 1, 0};
    TArrowLineParts FParts = alLine | alTopArrow;
    TColorVector FDiffuse{0.8f, 0.8f, 0.8f, 1};
    float FHeight = 1;
    float FTopRadius = 0.1f;
    float FBottomRadius = 0.1f;
    float FTopArrowHeadHeight = 0.5f;
    float FTopArrowHeadRadius = 0.2f;
    float FBottomArrowHeadHeight = 0.5f;
    float FBottomArrowHeadRadius = 0.2f;
};

class TGLSphere : public TGLBaseSceneObject {
public:
    float Radius() const { return FRadius; }
    void SetRadius(float V) { FRadius = V; }
    const TColorVector& DiffuseColor() const { return FDiffuse; }
    void SetDiffuseColor(const TColorVector& V) { FDiffuse = V; }

private:
    float FRadius = 0.5f;
    TColorVector FDiffuse{0.8f, 0.8f, 0.8f, 1};
};

// A point light; placed under the camera, it travels with it.
class TGLLightSource : public TGLBaseSceneObject {
public:
    const TColorVector& Ambient() const { return FAmbient; }
    void SetAmbient(const TColorVector& V) { FAmbient = V; }
    const TColorVector& Diffuse() const { return FDiffuse; }
    void SetDiffuse(const TColorVector& V) { FDiffuse = V; }
    float ConstAttenuation() const { return FConstAttenuation; }
    void SetConstAttenuation(float V) { FConstAttenuation = V; }
    // 180 makes the light omnidirectional.
    float SpotCutOff() const { return FSpotCutOff; }
    void SetSpotCutOff(float V) { FSpotCutOff = V; }

private:
    TColorVector FAmbient{0, 0, 0, 1};
    TColorVector FDiffuse{1, 1, 1, 1};
    float FConstAttenuation = 1;
    float FSpotCutOff = 180;
};
