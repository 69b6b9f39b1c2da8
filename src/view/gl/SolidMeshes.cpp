/*
 * Builds solids centred on the z axis as plain triangle lists with a normal per vertex. A vertex
 * is repeated for each triangle that uses it, so a rim point can carry one normal for the side and
 * another for the flat end. The corners of each triangle run counter-clockwise seen from outside.
 */
#include "SolidMeshes.h"

#include <cmath>
#include <numbers>

namespace {

struct TVertex {
    float X, Y, Z, NX, NY, NZ;
};

// Vertices and normals grow together, so the same index finds both; VertexCount relies on the
// positions alone.
void Put(TSolidMesh& M, const TVertex& V) {
    M.Vertices.insert(M.Vertices.end(), {V.X, V.Y, V.Z});
    M.Normals.insert(M.Normals.end(), {V.NX, V.NY, V.NZ});
}

void PutTriangle(TSolidMesh& M, const TVertex& A, const TVertex& B, const TVertex& C) {
    Put(M, A);
    Put(M, B);
    Put(M, C);
}

float Angle(int I, int Slices) {
    return static_cast<float>(2 * std::numbers::pi * I / Slices);
}

} // namespace

TSolidMesh MakeCylinderMesh(int Slices) {
    TSolidMesh M;
    for (int I = 0; I < Slices; ++I) {
        const float A0 = Angle(I, Slices), A1 = Angle(I + 1, Slices);
        const float C0 = std::cos(A0), S0 = std::sin(A0), C1 = std::cos(A1), S1 = std::sin(A1);
        const TVertex B0{C0, S0, -0.5f, C0, S0, 0}, B1{C1, S1, -0.5f, C1, S1, 0};
        const TVertex T0{C0, S0, 0.5f, C0, S0, 0}, T1{C1, S1, 0.5f, C1, S1, 0};
        PutTriangle(M, B0, B1, T1);
        PutTriangle(M, B0, T1, T0);
        // Closes the end at z = -0.5; the end at z = 0.5 gets no cap.
        PutTriangle(M, {0, 0, -0.5f, 0, 0, -1}, {C1, S1, -0.5f, 0, 0, -1},
                    {C0, S0, -0.5f, 0, 0, -1});
    }
    return M;
}

TSolidMesh MakeConeMesh(int Slices) {
    TSolidMesh M;
    const float N = 1 / std::sqrt(2.0f); // slant normal of a cone as high as its radius
    for (int I = 0; I < Slices; ++I) {
        const float A0 = Angle(I, Slices), A1 = Angle(I + 1, Slices);
        const float C0 = std::cos(A0), S0 = std::sin(A0), C1 = std::cos(A1), S1 = std::sin(A1);
        // Each slice has its own tip vertex, whose normal points along the middle of the slice.
        const float Cm = std::cos((A0 + A1) / 2), Sm = std::sin((A0 + A1) / 2);
        PutTriangle(M, {C0, S0, 0, C0 * N, S0 * N, N}, {C1, S1, 0, C1 * N, S1 * N, N},
                    {0, 0, 1, Cm * N, Sm * N, N});
        PutTriangle(M, {0, 0, 0, 0, 0, -1}, {C1, S1, 0, 0, 0, -1}, {C0, S0, 0, 0, 0, -1});
    }
    return M;
}

TSolidMesh MakeSphereMesh(int Slices, int Stacks) {
    TSolidMesh M;
    auto At = [&](int Slice, int Stack) {
        const float Theta = static_cast<float>(std::numbers::pi * Stack / Stacks);
        const float Phi = Angle(Slice, Slices);
        const float X = std::sin(Theta) * std::cos(Phi), Y = std::sin(Theta) * std::sin(Phi);
        const float Z = std::cos(Theta);
        return TVertex{X, Y, Z, X, Y, Z};
    };
    // At the poles one of the two triangles collapses to no area; it is kept, so a mesh has 6 *
    // Slices * Stacks vertices.
    for (int J = 0; J < Stacks; ++J)
        for (int I = 0; I < Slices; ++I) {
            PutTriangle(M, At(I, J), At(I, J + 1), At(I + 1, J + 1));
            PutTriangle(M, At(I, J), At(I + 1, J + 1), At(I + 1, J));
        }
    return M;
}
