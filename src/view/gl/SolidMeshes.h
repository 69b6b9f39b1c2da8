#pragma once
// Triangle meshes of the unit solids the arrows and the sphere are drawn from, with normals:
// a cylinder of radius 1 from z = -0.5 to 0.5, a cone of base radius 1 at z = 0 with its tip
// at z = 1, and a sphere of radius 1.
#include <vector>

struct TSolidMesh {
    std::vector<float> Vertices; // x, y, z per vertex
    std::vector<float> Normals;  // x, y, z per vertex
    int VertexCount() const { return static_cast<int>(Vertices.size() / 3); }
};

TSolidMesh MakeCylinderMesh(int Slices);
TSolidMesh MakeConeMesh(int Slices);
TSolidMesh MakeSphereMesh(int Slices, int Stacks);
