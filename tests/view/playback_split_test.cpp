// Playback's split of the path into the part run and the part to run, by restyling runs.
#include "OptionStyles.h"
#include "PlaybackSplit.h"
#include "ToolpathBuilder.h"
#include "VoxtrelOptions.h"

#include <gtest/gtest.h>

namespace {

struct TSplitFixture {
    TToolpathScene Scene;
    TPointsStorage Points;
    TVoxtrelOptions Options;
    TToolpathStyle Style = ToolpathStyleOf(Options);
    TPlaybackSplit Split;

    // Entries 0-2 cut, 3-4 rapid, 5-7 cut: three runs.
    TSplitFixture() {
        const struct {
            float X, Y;
            bool Cutting;
        } Moves[] = {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {3, 5, 0},
                     {0, 5, 0}, {0, 6, 1}, {1, 6, 1}, {2, 6, 1}};
        for (const auto& M : Moves)
            Points.Add(TgCodePoint(M.X, M.Y, 0, M.Cutting, Points.Count()));
        BuildToolpath(Scene, Points, Style, false, {}, {});
    }
    TToolpathRun& Run(int I) {
        return dynamic_cast<TToolpathRun&>(
            *Scene.scDCMain->Children(TToolpathScene::ArrowChildren + I));
    }
    void Attach(TPlaybackSplit::TRest Rest) {
        Split.Attach(*Scene.scDCMain, Rest, clBlack, [this](TToolpathRun& R) {
            StyleRun(R, false, Style);
            R.SetVisible(RunShown(R.Cutting(), true, Style.ShowFeed));
        });
    }
};

} // namespace

TEST(PlaybackSplit, RunsBeforeTheToolKeepTheirLookTheRestIsDimmed) {
    TSplitFixture F;
    ASSERT_EQ(F.Scene.ToolpathLinesCount(), 3);
    const TColor Cut = F.Options.CutColor(), Feed = F.Options.FeedColor();
    F.Attach(TPlaybackSplit::TRest::Dimmed);
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(F.Run(I).LineColor(), DimmedColor(I == 1 ? Feed : Cut, clBlack));
    // Half way along entry 4, the rapid: the first run done, the rapid drawn up to the tool.
    F.Split.Show(4, false, {1.5f, 5, 0});
    EXPECT_EQ(F.Split.DoneRuns(), 1);
    EXPECT_EQ(F.Run(0).LineColor(), Cut);
    EXPECT_EQ(F.Run(1).LineColor(), DimmedColor(Feed, clBlack));
    ASSERT_TRUE(F.Split.Progress());
    const TGLNodes& P = F.Split.Progress()->Nodes();
    ASSERT_EQ(P.Count(), 3); // the rapid's start, entry 3, the tool
    EXPECT_EQ(P.Position(0).X, 3);
    EXPECT_EQ(P.Position(1).Y, 5);
    EXPECT_EQ(P.Position(2).X, 1.5f);
    EXPECT_EQ(F.Split.Progress()->LineColor(), Feed);
    // At the very end everything is done; back to the start nothing is.
    F.Split.Show(7, true, {2, 6, 0});
    EXPECT_EQ(F.Split.DoneRuns(), 3);
    EXPECT_EQ(F.Run(2).LineColor(), Cut);
    EXPECT_FALSE(F.Split.Progress()->Visible());
    F.Split.Show(0, false, {0, 0, 0});
    EXPECT_EQ(F.Split.DoneRuns(), 0);
    EXPECT_EQ(F.Run(0).LineColor(), DimmedColor(Cut, clBlack));
    const int Children = F.Scene.scDCMain->Count();
    F.Split.Detach();
    EXPECT_EQ(F.Scene.scDCMain->Count(), Children - 1);
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(F.Run(I).LineColor(), I == 1 ? Feed : Cut);
}

TEST(PlaybackSplit, HiddenRestAndItsReturn) {
    TSplitFixture F;
    F.Attach(TPlaybackSplit::TRest::Hidden);
    F.Split.Show(5, true, {0, 6, 0});
    EXPECT_TRUE(F.Run(0).Visible());
    EXPECT_TRUE(F.Run(1).Visible());
    EXPECT_FALSE(F.Run(2).Visible());
    F.Split.Detach();
    EXPECT_TRUE(F.Run(2).Visible());
}

// A run of many nodes: the part run is drawn from the simplified level within the deviation
// asked for (whole pieces from the level, the piece with the tool at full detail), close to
// every node it leaves out; without a deviation, at full detail.
TEST(PlaybackSplit, ThePartRunOfALongRunIsSimplifiedWithinTheDeviation) {
    TToolpathScene Scene;
    TPointsStorage Points;
    constexpr int Moves = 5000;
    for (int I = 0; I < Moves; ++I) // a straight cut with a wobble of 0.001
        Points.Add(TgCodePoint(I * 0.01f, (I % 2) * 0.001f, 0, true, I));
    TVoxtrelOptions Options;
    const TToolpathStyle Style = ToolpathStyleOf(Options);
    BuildToolpath(Scene, Points, Style, false, {}, {});
    ASSERT_EQ(Scene.ToolpathLinesCount(), 1);
    ASSERT_TRUE(Scene.scDCMain->RunLevels());
    const auto& Run =
        dynamic_cast<const TGLLines&>(*Scene.scDCMain->Children(TToolpathScene::ArrowChildren));
    TPlaybackSplit Split;
    Split.Attach(*Scene.scDCMain, TPlaybackSplit::TRest::Dimmed, clBlack,
                 [&Style](TToolpathRun& R) { StyleRun(R, false, Style); });
    const int Entry = 4000;
    const TVector3f Tool{Entry * 0.01f - 0.005f, 0, 0};
    const double Deviation = 0.05; // a 1000th of the extent
    Split.Show(Entry, false, Tool, Deviation);
    ASSERT_TRUE(Split.Progress());
    const TGLNodes& P = Split.Progress()->Nodes();
    ASSERT_GE(P.Count(), 2);
    EXPECT_LT(P.Count(), 600); // of the 4000 nodes before the tool
    EXPECT_EQ(P.Position(0).X, Run.Nodes().Position(0).X);
    EXPECT_EQ(P.Position(P.Count() - 1).X, Tool.X);
    // The run's own nodes in their order, and every node left out lies within the deviation.
    for (std::int32_t I = 1; I < P.Count(); ++I)
        ASSERT_LE(P.Tag(I - 1), P.Tag(I)) << I;
    for (std::int32_t I = 0; I < Run.Nodes().LowerBoundTag(Entry); ++I)
        EXPECT_NEAR(Run.Nodes().Position(I).Y, 0, Deviation) << I;
    // The last piece at full detail: its nodes up to the tool are all there.
    const std::int32_t Last = Run.Nodes().LowerBoundTag(Entry) - 1;
    EXPECT_EQ(P.Tag(P.Count() - 2), Run.Nodes().Tag(Last));
    Split.Show(Entry, false, Tool);
    EXPECT_EQ(Split.Progress()->Nodes().Count(), Last + 2);
}
