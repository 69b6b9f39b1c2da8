/*
 * Implements the rotation, matrix and projection arithmetic of the camera. Matrices are stored by
 * columns and multiply column vectors, so in a product the right-hand matrix acts first. The view
 * and projection builders start from the identity and fill in only the elements that differ.
 */
#include "VectorMath.h"

TVector3d RotateAbout(const TVector3d& V, const TVector3d& Axis, double Angle) {
    const double C = std::cos(Angle), S = std::sin(Angle);
    return V * C + Cross(Axis, V) * S + Axis * (Dot(Axis, V) * (1 - C));
}

TMatrix4d IdentityMatrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

TMatrix4d Multiply(const TMatrix4d& A, const TMatrix4d& B) {
    TMatrix4d R{};
    for (int C = 0; C < 4; ++C)
        for (int Row = 0; Row < 4; ++Row) {
            double S = 0;
            for (int K = 0; K < 4; ++K)
                S += A[K * 4 + Row] * B[C * 4 + K];
            R[C * 4 + Row] = S;
        }
    return R;
}

// M is copied before Result is written, so both may be the same matrix.
bool Invert(const TMatrix4d& M, TMatrix4d& Result) {
    // Gauss-Jordan elimination with partial pivoting on [M | I].
    double A[4][8];
    for (int R = 0; R < 4; ++R)
        for (int C = 0; C < 4; ++C) {
            A[R][C] = M[C * 4 + R];
            A[R][C + 4] = R == C ? 1 : 0;
        }
    for (int C = 0; C < 4; ++C) {
        // The largest remaining entry of the column becomes the pivot, which limits rounding
        // errors and avoids dividing by a zero on the diagonal.
        int Pivot = C;
        for (int R = C + 1; R < 4; ++R)
            if (std::fabs(A[R][C]) > std::fabs(A[Pivot][C]))
                Pivot = R;
        if (A[Pivot][C] == 0)
            return false;
        for (int K = 0; K < 8; ++K)
            std::swap(A[C][K], A[Pivot][K]);
        // D is copied because the loop overwrites A[C][C] with 1 on its way; F below is copied for
        // the same reason.
        const double D = A[C][C];
        for (int K = 0; K < 8; ++K)
            A[C][K] /= D;
        for (int R = 0; R < 4; ++R) {
            if (R == C)
                continue;
            const double F = A[R][C];
            for (int K = 0; K < 8; ++K)
                A[R][K] -= F * A[C][K];
        }
    }
    for (int R = 0; R < 4; ++R)
        for (int C = 0; C < 4; ++C)
            Result[C * 4 + R] = A[R][C + 4];
    return true;
}

// With W = 0 the translation column drops out, so V is transformed as a direction.
std::array<double, 4> Transform(const TMatrix4d& M, const TVector3d& V, double W) {
    std::array<double, 4> R{};
    for (int Row = 0; Row < 4; ++Row)
        R[Row] = M[Row] * V.X + M[4 + Row] * V.Y + M[8 + Row] * V.Z + M[12 + Row] * W;
    return R;
}

TMatrix4d LookAtMatrix(const TVector3d& Eye, const TVector3d& Center, const TVector3d& Up) {
    const TVector3d F = Normalize(Center - Eye);
    TVector3d S = Cross(F, Up);
    if (Length(S) < 1e-12) // looking along the up direction: any right vector will do
        S = Cross(F, Length(Cross(F, {1, 0, 0})) > 1e-12 ? TVector3d{1, 0, 0} : TVector3d{0, 1, 0});
    S = Normalize(S);
    const TVector3d U = Cross(S, F);
    TMatrix4d M = IdentityMatrix();
    M[0] = S.X, M[4] = S.Y, M[8] = S.Z;
    M[1] = U.X, M[5] = U.Y, M[9] = U.Z;
    // The eye looks along its negative Z axis, hence the reversed F.
    M[2] = -F.X, M[6] = -F.Y, M[10] = -F.Z;
    // These dot products move Eye to the origin.
    M[12] = -Dot(S, Eye);
    M[13] = -Dot(U, Eye);
    M[14] = Dot(F, Eye);
    return M;
}

TMatrix4d OrthoMatrix(double Left, double Right, double Bottom, double Top, double Near,
                      double Far) {
    // Each range maps to [-1, 1]: with Left 0 and Right 800, x = 800 gives 2 - 1 = 1. Z = -Near
    // gives -1 and z = -Far gives 1. The two bounds of a pair must differ, as their difference is
    // a divisor.
    TMatrix4d M = IdentityMatrix();
    M[0] = 2 / (Right - Left);
    M[5] = 2 / (Top - Bottom);
    M[10] = -2 / (Far - Near);
    M[12] = -(Right + Left) / (Right - Left);
    M[13] = -(Top + Bottom) / (Top - Bottom);
    M[14] = -(Far + Near) / (Far - Near);
    return M;
}
