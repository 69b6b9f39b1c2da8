#include "Layers.h"

#include "LocaleFormat.h"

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

namespace {

std::string HeightText(double Z, char Sep) {
    std::string Text = FormatFixed(Z, 2, Sep);
    if (!Text.empty() && Text.front() == '-')
        Text.replace(0, 1, "\u2212");
    return Text;
}

} // namespace

std::string LayerRangeText(const TDoubleArray& ALayers, std::int32_t AIndex, double AMinZ,
                           double AMaxZ, char ASep) {
    const auto N = static_cast<std::int32_t>(ALayers.size());
    if (N == 0 || AIndex < 0 || AIndex > N)
        return {};
    const double Bottom = AIndex == 0 ? std::min(AMinZ, ALayers.front())
                                      : ALayers[static_cast<std::size_t>(AIndex - 1)];
    const double Top =
        AIndex == N ? std::max(AMaxZ, ALayers.back()) : ALayers[static_cast<std::size_t>(AIndex)];
    return "Z " + HeightText(Bottom, ASep) + " \u2026 " + HeightText(Top, ASep);
}
