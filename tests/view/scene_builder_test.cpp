// The toolpath scene builder: runs, node tags, looks, visibility, layer highlighting and the
// progress protocol.
#include "Bounds.h"
#include "Layers.h"
#include "ToolpathBuilder.h"
#include "OptionStyles.h"
#include "VoxtrelOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TMove {
    double X, Y, Z;
    bool Cutting;
};

struct TBuilderFixture {
    TToolpathScene Scene;
    TPointsStorage Points;
    TVoxtrelOptions Options;
    TDoubleArray Layers;
    std::vector<bool> LayersState;
    bool Highlight = false;

    void Add(const TMove& M) { Points.Add(TgCodePoint(M.X, M.Y, M.Z, M.Cutting, Points.Count())); }
    void AddMWord(int Code) { Points.Add(TgCodePoint(std::int8_t(Code), 1000, 1, Points.Count())); }
    TBuildResult Build(bool KeepCamera = false, const TBuildProgress& Progress = {}) {
        TLayerHighlight L;
        L.On = Highlight;
        L.LayerIndexOf = [this](float Z) { return LayerIndexOf(Layers, Z); };
        L.LayerShown = [this](std::int32_t I) { return bool(LayersState.at(I)); };
        return BuildToolpath(Scene, Points, ToolpathStyleOf(Options), KeepCamera, L, Progress);
    }
    int Runs() const { return Scene.ToolpathLinesCount(); }
    // Every object the builder makes is a run that knows its kind and layer.
    const TToolpathRun& Run(int I) const {
        return dynamic_cast<const TToolpathRun&>(
            *Scene.scDCMain->Children(TToolpathScene::ArrowChildren + I));
    }
};

} // namespace

TEST(SceneBuilder, FirstRunStartsAtTheOriginAndMachineFunctionsAreSkipped) {
    TBuilderFixture F;
    F.AddMWord(3);
    F.Add({10, 0, 5, true});
    F.Add({20, 0, 5, true});
    F.AddMWord(5);
    F.Add({20, 10, 5, true});
    const TBuildResult R = F.Build();
    EXPECT_EQ(R.PointsCount, 3);
    ASSERT_EQ(F.Runs(), 1);
    const TGLNodes& N = F.Run(0).Nodes();
    ASSERT_EQ(N.Count(), 4);
    EXPECT_EQ(N.Position(0), (TVector3f{0, 0, 0}));
    EXPECT_EQ(N.Position(1), (TVector3f{10, 0, 5}));
    EXPECT_EQ(N.Position(3), (TVector3f{20, 10, 5}));
    const std::int32_t Tags[] = {1, 1, 2, 4}; // node 0 carries node 1's tag
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(N.Tag(I), Tags[I]) << I;
    EXPECT_EQ(R.PointsPerLine, 4);
    // the arrows and the sphere stay first
    EXPECT_TRUE(dynamic_cast<TGLArrowLine*>(F.Scene.scDCMain->Children(0)));
    EXPECT_TRUE(dynamic_cast<TGLSphere*>(F.Scene.scDCMain->Children(3)));
}

TEST(SceneBuilder, ANewRunBeginsAtEveryChangeOfKindAndContinuesFromThePreviousEnd) {
    TBuilderFixture F;
    const TMove Moves[] = {{0, 0, 5, false},  {10, 0, 5, false}, {10, 0, -1, true},
                           {20, 0, -1, true}, {20, 0, 5, false}, {30, 0, -1, true}};
    for (const TMove& M : Moves)
        F.Add(M);
    const TBuildResult R = F.Build();
    ASSERT_EQ(F.Runs(), 4);
    const int Counts[] = {3, 3, 2, 2};
    const int FirstTags[] = {0, 2, 4, 5};
    for (int I = 0; I < 4; ++I) {
        const TGLNodes& N = F.Run(I).Nodes();
        EXPECT_EQ(N.Count(), Counts[I]) << I;
        EXPECT_EQ(N.Tag(0), FirstTags[I]) << I;
        EXPECT_EQ(N.Tag(0), N.Tag(1)) << I;
        EXPECT_EQ(F.Run(I).Cutting(), I % 2 == 1) << I;
        if (I > 0) { // a run starts where the one before ended
            EXPECT_EQ(N.Position(0), F.Run(I - 1).Nodes().Position(Counts[I - 1] - 1));
        }
    }
    EXPECT_EQ(R.PointsCount, 6);
    EXPECT_EQ(R.PointsPerLine, 3);
}

TEST(SceneBuilder, AlternatingMovesMakeOneTwoNodeObjectPerMove) {
    TBuilderFixture F;
    for (int I = 0; I < 50; ++I)
        F.Add({double(I), 0, 0, I % 2 == 0});
    const TBuildResult R = F.Build();
    EXPECT_EQ(F.Runs(), 50);
    EXPECT_EQ(R.PointsPerLine, 2);
}

TEST(SceneBuilder, ThousandCuttingMovesMakeOneObjectThatBorrowsItsPositions) {
    TBuilderFixture F;
    for (int I = 1; I <= 1000; ++I)
        F.Add({double(I), double(I % 7), -1, true});
    const TBuildResult R = F.Build();
    ASSERT_EQ(F.Runs(), 1);
    EXPECT_EQ(F.Run(0).Nodes().Count(), 1001);
    EXPECT_EQ(R.PointsCount, 1000);
    EXPECT_EQ(R.PointsPerLine, 1001);
    // only the start node's position is stored; the tags count up from node 1 on, so they
    // take two stretches (the start node repeats node 1's tag)
    const TGLNodes& N = F.Run(0).Nodes();
    EXPECT_TRUE(N.Borrowed());
    EXPECT_EQ(N.MemoryBytes(), 12u + 2 * 8);
    std::vector<TVector3f> Scratch;
    const TVector3f* P = N.Positions(0, 1001, Scratch);
    for (int I = 1; I <= 1000; ++I)
        ASSERT_EQ(P[I], (TVector3f{float(I), float(I % 7), -1})) << I;

    // a node moved makes the positions the object's own, the others unchanged
    TGLNodes Copy = N;
    Copy.SetPosition(500, {1, 2, 3});
    EXPECT_FALSE(Copy.Borrowed());
    EXPECT_EQ(Copy.Position(500), (TVector3f{1, 2, 3}));
    EXPECT_EQ(Copy.Position(501), N.Position(501));
    EXPECT_EQ(Copy.Position(0), (TVector3f{0, 0, 0}));
}

TEST(SceneBuilder, RunsTakeTheirLookFromTheOptions) {
    TBuilderFixture F;
    F.Options.SetCutColor(0x00123456);
    F.Options.SetFeedColor(0x00654321);
    F.Options.SetFeedLinePattern(0xF0F0);
    F.Add({0, 0, 5, false});
    F.Add({0, 0, -1, true});
    F.Build();
    ASSERT_EQ(F.Runs(), 2);
    const TGLLines& Feed = F.Run(0);
    const TGLLines& Cut = F.Run(1);
    EXPECT_EQ(Feed.LineColor(), 0x00654321);
    EXPECT_EQ(Feed.LinePattern(), 0xF0F0);
    EXPECT_EQ(Feed.LineWidth(), 1.0f);
    EXPECT_EQ(Cut.LineColor(), 0x00123456);
    EXPECT_EQ(Cut.LinePattern(), 0xFFFF);
    EXPECT_EQ(Cut.LineWidth(), 1.5f);
    for (const TGLLines* L : {&Feed, &Cut}) {
        EXPECT_TRUE(L->AntiAliased());
        EXPECT_EQ(L->NodesAspect(), lnaInvisible);
        EXPECT_TRUE(L->Visible());
        EXPECT_EQ(L->Options(), 0u);
    }
}

TEST(SceneBuilder, FeedRunsHiddenByShowFeedStillCountForTheBounds) {
    TBuilderFixture F;
    F.Options.SetShowFeed(false);
    F.Add({0, 0, 50, false});
    F.Add({10, 0, 50, false});
    F.Add({10, 0, -1, true});
    F.Build();
    ASSERT_EQ(F.Runs(), 2);
    EXPECT_FALSE(F.Run(0).Visible());
    EXPECT_TRUE(F.Run(1).Visible());
    TBounds B;
    UpdateBounds(*F.Scene.scDCMain, *F.Scene.scDCCamera, *F.Scene.scDCExtents, B);
    EXPECT_FLOAT_EQ(B.Depth, 51);
}

TEST(SceneBuilder, HighlightingSplitsRunsByTheLayerOfTheirStartHeight) {
    TBuilderFixture F;
    F.Highlight = true;
    F.Layers = {0};
    F.LayersState = {true, true};
    F.Add({0, 0, 5, false});
    F.Add({0, 0, -2, true});  // a plunge from 5: layer 1, fuchsia
    F.Add({10, 0, -2, true}); // from -2: layer 0, yellow
    F.Build();
    ASSERT_EQ(F.Runs(), 3);
    EXPECT_EQ(F.Run(0).LineColor(), cLayerColors[0]); // from the origin at Z 0: layer 0
    EXPECT_EQ(F.Run(1).LineColor(), cLayerColors[1]);
    EXPECT_EQ(F.Run(2).LineColor(), cLayerColors[0]);
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(F.Run(I).Layer(), I % 2) << I;
        EXPECT_EQ(F.Run(I).LineWidth(), 1.5f);
        EXPECT_EQ(F.Run(I).LinePattern(), 0xFFFF);
    }
}

TEST(SceneBuilder, HiddenLayersHideTheirRunsAndLayerSixIsYellowAgain) {
    TBuilderFixture F;
    F.Highlight = true;
    F.Layers = {10, 20, 30, 40, 50, 60};
    F.LayersState = {true, true, false, true, true, true, true};
    const double Heights[] = {65, 25, 25, 5, 5};
    bool Cutting = false;
    for (double Z : Heights) {
        F.Add({Z, 0, Z, Cutting});
        Cutting = !Cutting;
    }
    F.Add({1, 1, 1, true});
    F.Build();
    // every move changes kind; the starts lie at 0 (layer 0), 65 (layer 6), 25 (layer 2)
    // twice and 5 (layer 0) twice
    ASSERT_EQ(F.Runs(), 6);
    EXPECT_EQ(F.Run(0).LineColor(), cLayerColors[0]);
    EXPECT_EQ(F.Run(1).LineColor(), cLayerColors[0]); // layer 6 mod 6
    EXPECT_EQ(F.Run(1).Nodes().Tag(0), 1);
    EXPECT_EQ(F.Run(2).LineColor(), cLayerColors[2]);
    EXPECT_FALSE(F.Run(2).Visible()); // feed and cutting alike
    EXPECT_FALSE(F.Run(3).Visible());
    EXPECT_TRUE(F.Run(4).Visible());
    EXPECT_TRUE(F.Run(5).Visible());
    EXPECT_TRUE(F.Run(0).Visible());
}

TEST(SceneBuilder, ProgressReportsTheFirstEntriesAndEveryTwentiethAfter) {
    TBuilderFixture F;
    for (int I = 0; I < 100; ++I)
        F.Add({double(I), 0, 0, true});
    std::int32_t Max = 100;
    std::vector<std::int32_t> Positions;
    TBuildProgress P;
    P.Max = [&] { return Max; };
    P.SetMax = [&](std::int32_t V) { Max = V; };
    P.Step = [&](std::int32_t V) { Positions.push_back(V); };
    F.Build(false, P);
    EXPECT_EQ(Max, 157); // Trunc((100 + 50) * 1.05)
    std::vector<std::int32_t> Expected;
    for (int I = 0; I < 100; ++I)
        if (I < 21 || I % 5 == 0)
            Expected.push_back(I + 50);
    EXPECT_EQ(Positions, Expected);
}

TEST(SceneBuilder, RebuildReplacesTheObjectsAndKeepsTheCameraOnlyWhenAsked) {
    TBuilderFixture F;
    F.Add({5, 5, 5, true});
    F.Add({6, 5, 5, false});
    F.Build();
    AddBoundsBox(*F.Scene.scDCExtents, TBounds{1, 1, 1, {}, 1}, clGray, 0x1111);
    F.Scene.scCamera->SetFocalLength(7);
    F.Scene.scCamera->SetSceneScale(0.5f);
    F.Build(true);
    EXPECT_EQ(F.Runs(), 2);
    EXPECT_EQ(F.Scene.scDCExtents->Count(), 0);
    EXPECT_EQ(F.Scene.scCamera->FocalLength(), 7);
    EXPECT_EQ(F.Scene.scCamera->SceneScale(), 0.5f);
    F.Build(false);
    EXPECT_EQ(F.Runs(), 2);
    EXPECT_EQ(F.Scene.scCamera->FocalLength(), 1);
    EXPECT_EQ(F.Scene.scCamera->SceneScale(), 1);
}
