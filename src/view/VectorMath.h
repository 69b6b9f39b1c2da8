#pragma once
// Small 3D vector and 4x4 matrix arithmetic in 64-bit floats for the camera and its
// projection. Matrices are column-major, as OpenGL takes them: element (row r, column c)
// is M[c * 4 + r].
#include "Geometry.h"

#include <array>
#include <cmath>

struct TVector3d {
    double X = 0, Y = 0, Z = 0;

    TVector3d() = default;
    constexpr TVector3d(double AX, double AY, double AZ) : X(AX), Y(AY), Z(AZ) {}
    explicit TVector3d(const TVector3f& V) : X(V.X), Y(V.Y), Z(V.Z) {}

    TVector3f ToFloat() const {
        return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
    }
    friend TVector3d operator+(const TVector3d& A, const TVector3d& B) {
        return {A.X + B.X, A.Y + B.Y, A.Z + B.Z};
    }
    friend TVector3d operator-(const TVector3d& A, const TVector3d& B) {
        return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
    }
    friend TVector3d operator*(const TVector3d& A, double S) { return {A.X * S, A.Y * S, A.Z * S}; }
    friend bool operator==(const TVector3d&, const TVector3d&) = default;
};

inline double Dot(const TVector3d& A, const TVector3d& B) {
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}
inline TVector3d Cross(const TVector3d& A, const TVector3d& B) {
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
inline double Length(const TVector3d& A) {
    return std::sqrt(Dot(A, A));
}
// A zero vector stays zero.
inline TVector3d Normalize(const TVector3d& A) {
    const double L = Length(A);
    return L > 0 ? A * (1.0 / L) : A;
}
// Rotates V about the unit axis Axis by Angle radians, counter-clockwise when looking down
// the axis toward its origin (Rodrigues' formula).
TVector3d RotateAbout(const TVector3d& V, const TVector3d& Axis, double Angle);

using TMatrix4d = std::array<double, 16>;

TMatrix4d IdentityMatrix();
TMatrix4d Multiply(const TMatrix4d& A, const TMatrix4d& B);
// The inverse; false (Result untouched) for a singular matrix.
bool Invert(const TMatrix4d& M, TMatrix4d& Result);
// M x (V, W); returns the four homogeneous components.
std::array<double, 4> Transform(const TMatrix4d& M, const TVector3d& V, double W = 1.0);
// The view matrix of an eye at Eye looking at Center with the given up direction.
TMatrix4d LookAtMatrix(const TVector3d& Eye, const TVector3d& Center, const TVector3d& Up);
// The orthogonal projection of the box [Left, Right] x [Bottom, Top] x [-Near, -Far].
TMatrix4d OrthoMatrix(double Left, double Right, double Bottom, double Top, double Near,
                      double Far);
