#pragma once
// How far a polyline strays from the straight segment that would replace part of it.
#include "VectorMath.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// The node of In(A .. B) farthest from the segment In[A] In[B], with its squared distance.
inline std::pair<std::uint32_t, float> Farthest(const TVector3f* In, std::uint32_t A,
                                                std::uint32_t B) {
    const TVector3f S = In[A];
    const float Dx = In[B].X - S.X, Dy = In[B].Y - S.Y, Dz = In[B].Z - S.Z;
    const float L2 = Dx * Dx + Dy * Dy + Dz * Dz;
    const float Inv = L2 > 0 ? 1 / L2 : 0;
    float Worst = -1;
    std::uint32_t At = A;
    for (std::uint32_t I = A + 1; I < B; ++I) {
        const float Px = In[I].X - S.X, Py = In[I].Y - S.Y, Pz = In[I].Z - S.Z;
        const float T = std::clamp((Px * Dx + Py * Dy + Pz * Dz) * Inv, 0.0f, 1.0f);
        const float Ex = Px - T * Dx, Ey = Py - T * Dy, Ez = Pz - T * Dz;
        const float D = Ex * Ex + Ey * Ey + Ez * Ez;
        if (D > Worst) {
            Worst = D;
            At = I;
        }
    }
    return {At, Worst};
}
