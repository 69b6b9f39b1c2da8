// Z layers without a window: the layer index of a height and the sort of the boundaries.
#include "Layers.h"
#include "ToolpathScene.h"

#include <gtest/gtest.h>

TEST(Layers, LayerIndexOfFollowsTheBoundaryRules) {
    struct TCase {
        TDoubleArray Layers;
        float Z;
        std::int32_t Index;
    };
    const TCase Cases[] = {
        {{}, 0.0f, -1},
        {{}, 12.0f, -1},
        // One boundary: a height on it belongs to the layer below.
        {{0}, 0.0f, 0},
        {{0}, -3.0f, 0},
        {{0}, 0.001f, 1},
        // Two boundaries: on the highest one a height belongs to the top layer.
        {{-10, -5}, -10.0f, 0},
        {{-10, -5}, -12.0f, 0},
        {{-10, -5}, -9.99f, 1},
        {{-10, -5}, -7.0f, 1},
        {{-10, -5}, -5.0f, 2},
        {{-10, -5}, 4.0f, 2},
        // Inner boundaries belong to the layer below them.
        {{0, 1, 2, 3}, 1.0f, 1},
        {{0, 1, 2, 3}, 2.0f, 2},
        {{0, 1, 2, 3}, 2.5f, 3},
        {{0, 1, 2, 3}, 3.0f, 4},
        // Equal boundaries make an empty layer between them.
        {{1, 1, 3}, 1.0f, 0},
        {{1, 1, 3}, 2.0f, 2},
        // The 32-bit height is compared with the 64-bit boundary: 0.1f lies above 0.1.
        {{0.1}, 0.1f, 1},
        {{static_cast<double>(0.1f)}, 0.1f, 0},
        {{-1, 0.1}, 0.1f, 2},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(LayerIndexOf(C.Layers, C.Z), C.Index)
            << C.Layers.size() << " boundaries, z = " << C.Z;
}

TEST(Layers, SortDoubleArraySortsAscendingInPlace) {
    struct TCase {
        TDoubleArray In, Out;
    };
    const TCase Cases[] = {
        {{}, {}},
        {{5}, {5}},
        {{-5, -10}, {-10, -5}},
        {{3, 1, 2, 1}, {1, 1, 2, 3}},
        {{4, 3, 2, 1, 0}, {0, 1, 2, 3, 4}},
        {{-0.5, 7, -0.5}, {-0.5, -0.5, 7}},
    };
    for (TCase C : Cases) {
        SortDoubleArray(C.In);
        EXPECT_EQ(C.In, C.Out);
    }
}

TEST(Layers, LayerSixHasTheColourOfLayerZero) {
    // Seven boundaries make eight layers; the colours repeat after six.
    const TDoubleArray Layers = {0, 1, 2, 3, 4, 5, 6};
    const std::int32_t Six = LayerIndexOf(Layers, 5.5f);
    ASSERT_EQ(Six, 6);
    EXPECT_EQ(cLayerColors[Six % 6], 0x0000FFFF);                        // yellow
    EXPECT_EQ(cLayerColors[LayerIndexOf(Layers, 6.5f) % 6], 0x00FF00FF); // fuchsia
}

TEST(Layers, LayersAreNamedByTheirZRanges) {
    const TDoubleArray Bounds = {-5, -2.5};
    struct Case {
        std::int32_t Index;
        char Sep;
        const char* Name;
    };
    const Case Cases[] = {
        {0, ',', "Z \u22128,00 \u2026 \u22125,00"}, // from the path's lowest height
        {1, ',', "Z \u22125,00 \u2026 \u22122,50"},
        {2, '.', "Z \u22122.50 \u2026 3.00"}, // up to its highest
        {3, ',', ""},
        {-1, ',', ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(LayerRangeText(Bounds, C.Index, -8, 3, C.Sep), C.Name) << C.Index;
    // Boundaries beyond the path bound their layers themselves; none: no layers.
    EXPECT_EQ(LayerRangeText({-10, 0.004}, 0, -8, 3, '.'), "Z \u221210.00 \u2026 \u221210.00");
    EXPECT_EQ(LayerRangeText({-10, 7}, 2, -8, 3, '.'), "Z 7.00 \u2026 7.00");
    EXPECT_EQ(LayerRangeText({}, 0, -8, 3, '.'), "");
}
