// Measuring a toolpath without building it gives the figures of the scene the builder makes:
// the same object count, point count, largest node count and extents, also when it takes the
// entries block by block.
#include "Bounds.h"
#include "Layers.h"
#include "ToolpathBuilder.h"
#include "OptionStyles.h"
#include "VoxtrelOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One entry: a move to X Y Z (cutting or feed), or a machine function when MCode >= 0.
struct TEntry {
    double X = 0, Y = 0, Z = 0;
    bool Cutting = false;
    int MCode = -1;
};

struct TCase {
    std::string Name;
    std::vector<TEntry> Entries;
    bool Highlight = false;
};

TPointsStorage PointsOf(const std::vector<TEntry>& Entries) {
    TPointsStorage Points;
    for (const TEntry& E : Entries)
        if (E.MCode >= 0)
            Points.Add(TgCodePoint(std::int8_t(E.MCode), 1000, 1, Points.Count()));
        else
            Points.Add(TgCodePoint(E.X, E.Y, E.Z, E.Cutting, Points.Count()));
    return Points;
}

const std::vector<TCase> Cases = {
    {"OnlyMachineFunctions", {{0, 0, 0, false, 3}, {0, 0, 0, false, 5}}},
    {"OneCut", {{10, 0, 5, true}}},
    {"NegativeSideOfTheOrigin", {{-10, -20, -3, true}, {-15, -25, -4, true}}},
    {"KindsAlternate",
     {{0, 0, 5, false},
      {10, 0, -1, true},
      {0, 0, 3},
      {0, 0, 0, false, 3},
      {20, 5, -1, true},
      {25, 7, -2, true},
      {30, 7, 5, false}}},
    {"FarFromTheOrigin", {{1000.25, 2000.5, 300, false}, {1001, 2001, -2.5, true}}},
    {"LayersSplitRunsOfOneKind",
     {{0, 0, 5, true},
      {10, 0, -1, true},
      {20, 0, -6, true},
      {30, 0, -12, true},
      {40, 0, -12, true},
      {50, 0, 2, false}},
     true},
};

class ToolpathMeasure : public ::testing::TestWithParam<TCase> {};

} // namespace

TEST_P(ToolpathMeasure, MatchesTheBuiltScene) {
    const TCase& C = GetParam();
    const TPointsStorage Points = PointsOf(C.Entries);
    const TDoubleArray Layers = {-10, -5, 0};
    TLayerHighlight L;
    L.On = C.Highlight;
    L.LayerIndexOf = [&Layers](float Z) { return LayerIndexOf(Layers, Z); };
    L.LayerShown = [](std::int32_t) { return true; };

    TToolpathScene Scene;
    TVoxtrelOptions Options;
    const TBuildResult Built = BuildToolpath(Scene, Points, ToolpathStyleOf(Options), false, L, {});
    TBounds Expected;
    UpdateBounds(*Scene.scDCMain, *Scene.scDCCamera, *Scene.scDCExtents, Expected);

    const TToolpathMeasure M = MeasureToolpath(Points, L);
    EXPECT_EQ(M.Result.PointsCount, Built.PointsCount);
    EXPECT_EQ(M.Result.PointsPerLine, Built.PointsPerLine);
    EXPECT_EQ(M.LinesCount, Scene.ToolpathLinesCount());
    TVector3f Min, Max;
    GetLinesExtents(*Scene.scDCMain, Min, Max);
    if (Scene.ToolpathLinesCount() > 0) {
        EXPECT_EQ(M.Min, Min);
        EXPECT_EQ(M.Max, Max);
        const TBounds B = BoundsFromExtents(M.Min, M.Max);
        EXPECT_EQ(B.Width, Expected.Width);
        EXPECT_EQ(B.Height, Expected.Height);
        EXPECT_EQ(B.Depth, Expected.Depth);
        EXPECT_EQ(B.Center, Expected.Center);
        EXPECT_EQ(B.Radius, Expected.Radius);
    } else {
        EXPECT_GT(M.Min.X, M.Max.X); // nothing measured
    }

    // Taken as the entries come, in two blocks split anywhere: the same figures.
    for (std::int32_t Split = 0; Split <= Points.Count(); ++Split) {
        TToolpathMeasurer Measurer(L);
        Measurer.Add(Points.begin(), Split, 0);
        Measurer.Add(Points.begin() + Split, Points.Count() - Split, Split);
        const TToolpathMeasure B = Measurer.Result();
        EXPECT_EQ(B.Result.PointsCount, M.Result.PointsCount) << Split;
        EXPECT_EQ(B.Result.PointsPerLine, M.Result.PointsPerLine) << Split;
        EXPECT_EQ(B.LinesCount, M.LinesCount) << Split;
        EXPECT_EQ(B.Min, M.Min) << Split;
        EXPECT_EQ(B.Max, M.Max) << Split;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ToolpathMeasure, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return Info.param.Name; });
