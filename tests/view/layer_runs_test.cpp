// Layer highlighting without a rebuild: the runs cut by layer are the runs the builder makes
// with highlighting on (objects, nodes, tags, looks, visibility), hiding a layer hides the
// same runs, and joining them again gives back the runs as built with their levels. Picking
// meets the cut runs through their levels' pieces.
#include "LayerRuns.h"
#include "Layers.h"
#include "OptionStyles.h"
#include "Picking.h"
#include "RunLevels.h"
#include "ToolpathBuilder.h"
#include "ViewMath.h"
#include "VoxtrelOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

struct TMove {
    double X, Y, Z;
    bool Cutting;
};

// A pocket cut in steps down, ramps between the steps, rapids back up: runs that cross the
// boundaries mid-run and runs that stay in one layer.
std::vector<TMove> StepsProgram() {
    std::vector<TMove> Moves{{0, 0, 5, false}};
    for (int Step = 1; Step <= 4; ++Step) {
        for (int I = 0; I <= 600; ++I) // a ramp of 600 moves down 2.5 mm
            Moves.push_back(
                {I * 0.05, std::sin(I * 0.02), 2.5 - Step * 2.5 + (600 - I) / 240.0, true});
        for (int I = 0; I <= 700; ++I) // a row at the step's depth
            Moves.push_back({30 - I * 0.04, 3 + std::cos(I * 0.03), -Step * 2.5, true});
        Moves.push_back({0, 0, 5, false});
    }
    return Moves;
}

// Moves that go up and down through every boundary, one move at a time.
std::vector<TMove> ZigZagProgram() {
    std::vector<TMove> Moves;
    for (int I = 0; I < 2000; ++I)
        Moves.push_back({I * 0.1, (I % 3) * 0.2, 6 * std::sin(I * 0.7), I % 97 != 0});
    return Moves;
}

struct TCase {
    const char* Name;
    std::vector<TMove> (*Program)();
    TDoubleArray Layers;
};

class LayerRuns : public ::testing::TestWithParam<TCase> {
protected:
    // Builds the path into AScene, as the window does: whole, or (AHighlight) cut by layer
    // the old way, by the builder itself.
    void Build(TToolpathScene& AScene, bool AHighlight) {
        BuildToolpath(AScene, *Points, ToolpathStyleOf(Options), false, Highlight(AHighlight), {});
    }
    TLayerHighlight Highlight(bool AOn) {
        TLayerHighlight L;
        L.On = AOn;
        L.LayerIndexOf = [this](float Z) { return LayerIndexOf(GetParam().Layers, Z); };
        L.LayerShown = [this](std::int32_t I) { return bool(Shown.at(std::size_t(I))); };
        return L;
    }
    void SetUp() override {
        auto P = std::make_shared<TPointsStorage>();
        for (const TMove& M : GetParam().Program())
            P->Add(TgCodePoint(M.X, M.Y, M.Z, M.Cutting, P->Count()));
        Points = P;
        Scene.Entries = P;
        Expected.Entries = P;
        Shown.assign(GetParam().Layers.size() + 1, true);
    }

    static const TToolpathRun& Run(const TToolpathScene& S, std::int32_t I) {
        return dynamic_cast<const TToolpathRun&>(
            *S.scDCMain->Children(TToolpathScene::ArrowChildren + I));
    }
    // Every object alike: kind, layer, look, visibility, and every node's tag and position.
    static void ExpectSameRuns(const TToolpathScene& A, const TToolpathScene& B) {
        ASSERT_EQ(A.ToolpathLinesCount(), B.ToolpathLinesCount());
        for (std::int32_t I = 0; I < A.ToolpathLinesCount(); ++I) {
            const TToolpathRun &X = Run(A, I), &Y = Run(B, I);
            EXPECT_EQ(X.Cutting(), Y.Cutting()) << I;
            EXPECT_EQ(X.Layer(), Y.Layer()) << I;
            EXPECT_EQ(X.LineColor(), Y.LineColor()) << I;
            EXPECT_EQ(X.LineWidth(), Y.LineWidth()) << I;
            EXPECT_EQ(X.LinePattern(), Y.LinePattern()) << I;
            EXPECT_EQ(X.Visible(), Y.Visible()) << I;
            ASSERT_EQ(X.Nodes().Count(), Y.Nodes().Count()) << I;
            for (std::int32_t K = 0; K < X.Nodes().Count(); ++K) {
                ASSERT_EQ(X.Nodes().Tag(K), Y.Nodes().Tag(K)) << I << " node " << K;
                ASSERT_EQ(X.Nodes().Position(K), Y.Nodes().Position(K)) << I << " node " << K;
            }
            TVector3f Lo1, Hi1, Lo2, Hi2;
            ASSERT_TRUE(X.Nodes().GetExtents(Lo1, Hi1) && Y.Nodes().GetExtents(Lo2, Hi2));
            EXPECT_EQ(Lo1, Lo2) << I;
            EXPECT_EQ(Hi1, Hi2) << I;
        }
    }
    static std::int32_t MostNodes(const TToolpathScene& S) {
        std::int32_t Most = 0;
        for (std::int32_t I = 0; I < S.ToolpathLinesCount(); ++I)
            Most = std::max(Most, Run(S, I).Nodes().Count());
        return Most;
    }

    TVoxtrelOptions Options;
    std::shared_ptr<const TPointsStorage> Points;
    std::vector<bool> Shown;
    TToolpathScene Scene, Expected;
};

} // namespace

TEST_P(LayerRuns, CutRunsAreTheRunsTheBuilderMakesWithHighlighting) {
    Build(Scene, false);
    const std::int32_t WholeRuns = Scene.ToolpathLinesCount();
    const auto WholeLevels = Scene.scDCMain->RunLevels();
    const std::int32_t Most = CutRunsByLayer(Scene, Highlight(true), ToolpathStyleOf(Options));
    Build(Expected, true);
    ExpectSameRuns(Scene, Expected);
    EXPECT_EQ(Most, MostNodes(Expected));
    EXPECT_GT(Scene.ToolpathLinesCount(), WholeRuns);
    ASSERT_TRUE(Scene.scDCMain->RunLevels());
    EXPECT_EQ(Scene.scDCMain->RunLevels()->RunCount(), Scene.ToolpathLinesCount());
    for (std::int32_t I = 0; I < Scene.ToolpathLinesCount(); ++I)
        EXPECT_TRUE(Scene.scDCMain->RunLevels()->Matches(I, Run(Scene, I))) << I;

    // A hidden layer: the runs the builder would hide, and no others.
    Shown[1] = false;
    ShowLayerRuns(Scene, Highlight(true), true);
    Build(Expected, true);
    ExpectSameRuns(Scene, Expected);

    // Feed hidden by the options while highlighting.
    Options.SetShowFeed(false);
    ShowLayerRuns(Scene, Highlight(true), false);
    Build(Expected, true);
    ExpectSameRuns(Scene, Expected);

    // Highlighting off: the runs as built, with the levels built for them, in the options'
    // look.
    Options.SetCutColor(0x123456);
    JoinLayerRuns(Scene, ToolpathStyleOf(Options));
    Build(Expected, false);
    ExpectSameRuns(Scene, Expected);
    EXPECT_EQ(Scene.scDCMain->RunLevels(), WholeLevels);
    EXPECT_FALSE(Scene.WholeRuns);
}

// A pick at the middle of every long cut run hits a segment as near as the nearest of that
// run: the chunks its levels' pieces give start where the pieces do, not every
// PieceSegments nodes.
TEST_P(LayerRuns, PicksMeetTheCutRunsThroughTheirPieces) {
    if (std::string(GetParam().Name) == "ZigZag")
        GTEST_SKIP() << "no cut run long enough for pieces";
    Build(Scene, false);
    CutRunsByLayer(Scene, Highlight(true), ToolpathStyleOf(Options));
    TPickView View;
    View.WorldToClip = OrthoMatrix(-10, 210, -10, 10, -1000, 1000);
    View.Width = 2200;
    View.Height = 200;
    TPickIndex Index;
    std::int32_t Tried = 0;
    for (std::int32_t I = 0; I < Scene.ToolpathLinesCount(); ++I) {
        auto& R = const_cast<TToolpathRun&>(Run(Scene, I));
        if (!R.Visible() || R.Nodes().Count() < 300)
            continue;
        const TVector3f P = R.Nodes().Position(R.Nodes().Count() / 2 + 7);
        const int X = int((P.X + 10) * 10), Y = int((10 - P.Y) * 10);
        const TPickHit Own = PickNearestSegment(R, View, PickRectAround(X, Y, 1));
        ASSERT_TRUE(Own) << I;
        const TPickHit Hit = Index.PickNearestLines(Scene.Objects, View, PickRectAround(X, Y, 1));
        ASSERT_TRUE(Hit) << I;
        if (Hit.Lines == &R) {
            EXPECT_EQ(Hit.Segment, Own.Segment) << I;
        }
        ++Tried;
    }
    EXPECT_GT(Tried, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, LayerRuns,
                         ::testing::Values(TCase{"Steps", &StepsProgram, {-6.3, -3.7, 0.5}},
                                           TCase{"ZigZag", &ZigZagProgram, {-4, -1, 0, 2.5, 5}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });
