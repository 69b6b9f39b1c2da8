#include "Layers.h"

#include <algorithm>
#include <utility>

void SortDoubleArray(TDoubleArray& AArray) {
    if (AArray.size() < 2)
        return;
    bool Exchanged = true;
    while (Exchanged) {
        Exchanged = false;
        for (std::size_t I = 0; I + 1 < AArray.size(); ++I) {
            if (AArray[I] > AArray[I + 1]) {
                std::swap(AArray[I], AArray[I + 1]);
                Exchanged = true;
            }
        }
    }
}

std::int32_t LayerIndexOf(const TDoubleArray& ALayers, float Z) {
    const auto N = static_cast<std::int32_t>(ALayers.size());
    if (N == 0)
        return -1;
    const double H = Z;
    if (N >= 2 && H >= ALayers.back())
        return N;
    // The first boundary at or above H: the layers below it end under H, and H lies on or
    // under this one, so its position is the layer index (0 when H is on or under L[0]).
    const auto It = std::lower_bound(ALayers.begin(), ALayers.end(), H);
    return static_cast<std::int32_t>(It - ALayers.begin());
}
