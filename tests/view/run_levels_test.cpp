// Simplified levels of the toolpath runs and the frame's plan of what to draw from them: the
// deviation every level promises, pieces that join into unbroken strips, what a view skips,
// and runs of one look sharing a draw.
#include "RunDrawPlan.h"
#include "RunLevels.h"
#include "SceneObject.h"
#include "ViewMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

float SegmentDistance(const TVector3f& P, const TVector3f& A, const TVector3f& B) {
    const TVector3d D = TVector3d(B) - TVector3d(A), Q = TVector3d(P) - TVector3d(A);
    const double L2 = Dot(D, D);
    const double T = L2 > 0 ? std::clamp(Dot(Q, D) / L2, 0.0, 1.0) : 0.0;
    return float(Length(Q - D * T));
}

// Run nodes as the builder makes them: a start node and then one per move.
TGLLines* AddRun(TGLDummyCube& AParent, const std::vector<TVector3f>& ANodes) {
    auto* L = AParent.AddNewChild<TGLLines>();
    for (std::size_t I = 0; I < ANodes.size(); ++I)
        L->Nodes().Add(ANodes[I], std::int32_t(I));
    return L;
}

// A raster pass over a wavy surface with 0.1 mm steps: dense, smooth, simplifies well.
std::vector<TVector3f> RasterRows(int ARows, int AStepsPerRow) {
    std::vector<TVector3f> Nodes;
    for (int R = 0; R < ARows; ++R)
        for (int I = 0; I <= AStepsPerRow; ++I) {
            const float X = (R % 2 ? AStepsPerRow - I : I) * 0.1f, Y = R * 0.5f;
            Nodes.push_back({X, Y, float(-3 + 2 * std::sin(X / 7) * std::cos(Y / 5))});
        }
    return Nodes;
}

// Every node of every piece lies within the level's deviation of that piece's simplified
// path, and the level's strip of a run starts and ends where the run does.
void ExpectWithinDeviation(const TGLDummyCube& AParent, const TRunLevels& ALevels) {
    for (std::int32_t I = 0; I < ALevels.LevelCount(); ++I) {
        const TRunLevels::TLevel& Level = ALevels.Level(I);
        for (std::int32_t R = 0; R < ALevels.RunCount(); ++R) {
            const TGLNodes& N =
                dynamic_cast<const TGLLines&>(*AParent.Children(ALevels.FirstChild() + R)).Nodes();
            const TRunLevels::TRange S =
                ALevels.Stretch(I, R, ALevels.FirstPiece(R), ALevels.EndPiece(R) - 1);
            ASSERT_GE(S.End - S.First, 2u);
            const auto At = [&](std::uint32_t J) {
                return N.Position(std::int32_t(Level.Nodes[J]));
            };
            EXPECT_EQ(Level.Nodes[S.First], 0u);
            EXPECT_EQ(Level.Nodes[S.End - 1], std::uint32_t(N.Count() - 1));
            float Worst = 0;
            for (std::int32_t P = ALevels.FirstPiece(R); P < ALevels.EndPiece(R); ++P) {
                const TRunLevels::TRange Full = ALevels.Stretch(-1, R, P, P);
                const TRunLevels::TRange Simple = ALevels.Stretch(I, R, P, P);
                for (std::uint32_t K = Full.First; K < Full.End; ++K) {
                    float Nearest = INFINITY;
                    for (std::uint32_t J = Simple.First + 1; J < Simple.End; ++J)
                        Nearest =
                            std::min(Nearest, SegmentDistance(N.Position(K), At(J - 1), At(J)));
                    Worst = std::max(Worst, Nearest);
                }
            }
            EXPECT_LE(Worst, Level.Deviation * 1.0001 + 1e-5) << "level " << I << " run " << R;
        }
    }
}

} // namespace

TEST(RunLevels, EveryLevelStaysWithinItsDeviationAndGetsCoarser) {
    TGLDummyCube Main;
    Main.AddNewChild<TGLDummyCube>(); // not a run: the levels start after it
    AddRun(Main, RasterRows(6, 900));
    std::vector<TVector3f> Circle; // a full circle in 0.05 mm chords, then a zig-zag
    for (int I = 0; I <= 1200; ++I) {
        const double A = 2 * std::numbers::pi * I / 1200;
        Circle.push_back({float(30 + 10 * std::cos(A)), float(10 * std::sin(A)), -2});
    }
    for (int I = 0; I < 40; ++I)
        Circle.push_back({float(40 + I), float(I % 2 ? 5 : -5), -2});
    AddRun(Main, Circle);
    const TRunLevels L = TRunLevels::Build(Main, 1);
    ASSERT_EQ(L.RunCount(), 2);
    ASSERT_GE(L.LevelCount(), 3);
    for (std::int32_t I = 1; I < L.LevelCount(); ++I) {
        EXPECT_GT(L.Level(I).Deviation, L.Level(I - 1).Deviation);
        EXPECT_LT(L.NodeCount(I), L.NodeCount(I - 1));
    }
    EXPECT_LT(L.NodeCount(0), L.NodeCount(-1));
    ExpectWithinDeviation(Main, L);
    EXPECT_EQ(L.CoarsestWithin(0), -1);
    EXPECT_EQ(L.CoarsestWithin(1e9), L.LevelCount() - 1);
}

TEST(RunLevels, PiecesOfALongRunJoinIntoOneStrip) {
    TGLDummyCube Main;
    const std::vector<TVector3f> Nodes = RasterRows(40, 2000); // 80,040 nodes in one run
    AddRun(Main, Nodes);
    const TRunLevels L = TRunLevels::Build(Main, 0);
    const std::int32_t Pieces = L.EndPiece(0) - L.FirstPiece(0);
    EXPECT_EQ(Pieces, (std::int32_t(Nodes.size()) - 1 + TRunLevels::PieceSegments - 1) /
                          TRunLevels::PieceSegments);
    // at full detail, pieces 3 .. 5 are nodes 3 x 256 .. 6 x 256, both ends included
    const TRunLevels::TRange Full = L.Stretch(-1, 0, 3, 5);
    EXPECT_EQ(Full.First, 3u * TRunLevels::PieceSegments);
    EXPECT_EQ(Full.End, 6u * TRunLevels::PieceSegments + 1);
    // at every level neighbouring pieces share their boundary node, and each piece's nodes
    // lie inside its bounds
    for (std::int32_t I = -1; I < L.LevelCount(); ++I)
        for (std::int32_t P = 0; P + 1 < Pieces; ++P) {
            const TRunLevels::TRange A = L.Stretch(I, 0, P, P), B = L.Stretch(I, 0, P + 1, P + 1);
            EXPECT_EQ(A.End - 1, B.First) << I << " " << P;
            EXPECT_EQ(L.Stretch(I, 0, P, P + 1).End, B.End);
        }
    ExpectWithinDeviation(Main, L);
}

// Runs cut out of the runs the levels were built for (as layer highlighting cuts them) get
// levels of their own without simplifying again: every level keeps its deviation, the pieces
// still join, bounds and node counts follow the cuts, and the cuts cost few extra nodes.
TEST(RunLevels, LevelsOfCutRunsKeepTheirDeviation) {
    TGLDummyCube Whole;
    const std::vector<TVector3f> Long = RasterRows(8, 700), Short = RasterRows(1, 300);
    // A straight line with a spike to either side every 50 nodes, each pair higher than the
    // one before: a level's segment across a pair holds, but one from the first spike of a
    // pair (where the run is cut) passes the second at twice the spike's height.
    std::vector<TVector3f> Wiggle;
    for (int I = 0; I <= 3000; ++I) {
        const float Spike = float(std::exp(-7 + 5.0 * (I / 50) / 60));
        Wiggle.push_back({I * 0.02f, I % 50 == 10 ? Spike : I % 50 == 11 ? -Spike : 0, 0});
    }
    AddRun(Whole, Long);
    AddRun(Whole, Short);
    AddRun(Whole, Wiggle);
    const TRunLevels Base = TRunLevels::Build(Whole, 0);
    ASSERT_GE(Base.LevelCount(), 2);
    const auto N = std::uint32_t(Long.size()), M = std::uint32_t(Short.size());
    // Cuts inside a piece, at a piece boundary, of one segment, across many pieces, and a
    // whole run; then the spiked line cut at its first spikes.
    std::vector<TRunLevels::TCut> Cuts = {{0, 0, 100},   {0, 100, 256},   {0, 256, 700},
                                          {0, 700, 701}, {0, 701, N - 1}, {1, 0, M - 1}};
    Cuts.push_back({2, 0, 10});
    for (std::uint32_t First = 10; First < 3000; First += 50)
        Cuts.push_back({2, First, std::min<std::uint32_t>(First + 50, 3000)});
    TGLDummyCube Main;
    for (const TRunLevels::TCut& C : Cuts) {
        const std::vector<TVector3f>& From = C.Run == 2 ? Wiggle : C.Run ? Short : Long;
        AddRun(Main, {From.begin() + C.First, From.begin() + C.Last + 1});
    }
    const TRunLevels L = TRunLevels::Cut(Base, Whole, 0, Cuts, Main);
    ASSERT_EQ(L.RunCount(), std::int32_t(Cuts.size()));
    ASSERT_EQ(L.LevelCount(), Base.LevelCount());
    ExpectWithinDeviation(Main, L);
    for (std::int32_t R = 0; R < L.RunCount(); ++R) {
        const auto& Run = dynamic_cast<const TGLLines&>(*Main.Children(R));
        EXPECT_TRUE(L.Matches(R, Run));
        TVector3f Lo, Hi;
        ASSERT_TRUE(Run.Nodes().GetExtents(Lo, Hi));
        EXPECT_EQ(L.RunMin(R), Lo) << R;
        EXPECT_EQ(L.RunMax(R), Hi) << R;
        EXPECT_EQ(L.Stretch(-1, R, L.FirstPiece(R), L.EndPiece(R) - 1).End,
                  std::uint32_t(Run.Nodes().Count()));
        for (std::int32_t I = -1; I < L.LevelCount(); ++I)
            for (std::int32_t P = L.FirstPiece(R); P + 1 < L.EndPiece(R); ++P)
                EXPECT_EQ(L.Stretch(I, R, P, P).End - 1, L.Stretch(I, R, P + 1, P + 1).First);
    }
    EXPECT_EQ(L.PieceStart(L.FirstPiece(2) + 1), 256u); // node 512 of the long run
    EXPECT_EQ(L.NodeCount(-1), Base.NodeCount(-1) + std::int64_t(Cuts.size()) - 3);
}

TEST(RunLevels, TinyRunsShrinkToSingleSegmentsAndChangedRunsNoLongerMatch) {
    TGLDummyCube Main;
    std::vector<TGLLines*> Runs;
    for (int R = 0; R < 200; ++R) { // short wiggles spread over a 100 mm square
        std::vector<TVector3f> Nodes;
        for (int I = 0; I < 12; ++I)
            Nodes.push_back({float(R % 20 * 5 + I * 0.01), float(R / 20 * 10 + I % 2 * 0.005f), 0});
        Runs.push_back(AddRun(Main, Nodes));
    }
    const TRunLevels L = TRunLevels::Build(Main, 0);
    ASSERT_GT(L.LevelCount(), 0);
    EXPECT_EQ(L.NodeCount(L.LevelCount() - 1), 2 * 200);
    ExpectWithinDeviation(Main, L);
    EXPECT_TRUE(L.Matches(7, *Runs[7]));
    Runs[7]->Nodes().SetPosition(3, {1, 2, 3});
    EXPECT_FALSE(L.Matches(7, *Runs[7]));
    EXPECT_FALSE(L.Matches(8, *Runs[7]));
}

namespace {

// A view from above onto X 0 .. 100, Y 0 .. 100 (clip -1 .. 1), without margins.
TRunView TopView(double AMaxDeviation) {
    TRunView V;
    V.Clip = Multiply(OrthoMatrix(0, 100, 0, 100, -1000, 1000), IdentityMatrix());
    V.MaxDeviation = AMaxDeviation;
    return V;
}

std::vector<TVector3f> Line(TVector3f AFrom, TVector3f ATo, int ASegments) {
    std::vector<TVector3f> Nodes;
    for (int I = 0; I <= ASegments; ++I) {
        const float T = float(I) / ASegments;
        Nodes.push_back({AFrom.X + T * (ATo.X - AFrom.X), AFrom.Y + T * (ATo.Y - AFrom.Y),
                         AFrom.Z + T * (ATo.Z - AFrom.Z)});
    }
    return Nodes;
}

} // namespace

TEST(RunDrawPlan, RunsOfOneLookShareADrawAndTheViewSkipsWhatItDoesNotShow) {
    TGLDummyCube Main;
    TGLLines* Cut1 = AddRun(Main, Line({10, 10, 0}, {90, 10, 0}, 4));
    TGLLines* Feed = AddRun(Main, Line({90, 10, 0}, {90, 90, 0}, 4));
    TGLLines* Cut2 = AddRun(Main, Line({90, 90, 0}, {10, 90, 0}, 4));
    TGLLines* Away = AddRun(Main, Line({500, 500, 0}, {600, 500, 0}, 4));
    TGLLines* Hidden = AddRun(Main, Line({20, 20, 0}, {30, 20, 0}, 4));
    // a long run that leaves the view: only the pieces inside are drawn
    TGLLines* Long = AddRun(Main, Line({50, 50, 0}, {50 + 4000 * 0.25f, 50, 0}, 4000));
    for (TGLLines* L : {Cut1, Cut2, Away, Hidden, Long})
        L->SetLineWidth(1.5f);
    Feed->SetLinePattern(0xCCCC);
    Hidden->SetVisible(false);
    const TRunLevels L = TRunLevels::Build(Main, 0);

    TRunDrawPlan Plan;
    ASSERT_TRUE(PlanRunDraw(Main, L, TopView(0), Plan));
    EXPECT_EQ(Plan.Level, -1);
    ASSERT_EQ(Plan.Groups.size(), 2u);
    const TRunDrawGroup& Cuts = Plan.Groups[0];
    ASSERT_EQ(Cuts.Count.size(), 3u); // Cut1, Cut2 and the visible part of Long
    // at full detail the strips are the runs' own nodes, gathered into the plan
    auto StripStart = [&](std::size_t K) { return Plan.Positions[std::size_t(Cuts.First[K])]; };
    EXPECT_EQ(StripStart(0).X, Cut1->Nodes().Position(0).X);
    EXPECT_EQ(StripStart(1).Y, Cut2->Nodes().Position(0).Y);
    EXPECT_EQ(StripStart(2).X, Long->Nodes().Position(0).X);
    EXPECT_EQ(Plan.Positions[std::size_t(Cuts.First[2] + Cuts.Count[2] - 1)].X,
              Long->Nodes().Position(Cuts.Count[2] - 1).X);
    // 50 + 0.25 x n leaves X = 100 at n = 200: the first piece of 256 segments
    EXPECT_EQ(Cuts.Count[2], TRunLevels::PieceSegments + 1);
    EXPECT_EQ(Plan.Groups[1].Style.Pattern, 0xCCCC);
    EXPECT_EQ(Plan.Groups[1].Count.size(), 1u);

    // a coarse enough level draws every straight run as one segment, from the level's nodes
    ASSERT_TRUE(PlanRunDraw(Main, L, TopView(1e6), Plan));
    ASSERT_GE(Plan.Level, 0);
    EXPECT_TRUE(Plan.Positions.empty());
    EXPECT_EQ(Plan.Nodes, 2 * 4);

    // runs that changed since the levels were built: no plan, draw them one by one
    Cut2->Nodes().Add({0, 0, 0}, 9);
    EXPECT_FALSE(PlanRunDraw(Main, L, TopView(0), Plan));
}

TEST(RunPicture, OnlyChangesThatDrawingOverCanShowKeepThePicture) {
    const TRunStyle Cut{0x00FFFF, 1.5f, SolidLinePattern, true};
    const TRunStyle Feed{0xFFFF00, 1.0f, 0xCCCC, true};
    const TRunStyle Picked{0xFF00FF, 2.5f, SolidLinePattern, true};
    // three cutting runs, two rapid ones, one run alone in its look
    std::vector<TRunStamp> Made(6);
    const TRunStyle Looks[6] = {Cut, Feed, Cut, Feed, Cut, Picked};
    for (int R = 0; R < 6; ++R)
        Made[R] = {Looks[R], true, false, false};
    MarkCachedRuns(Made);
    for (int R = 0; R < 5; ++R)
        EXPECT_TRUE(Made[R].Cached) << R;
    EXPECT_FALSE(Made[5].Cached); // drawn over the picture in every frame
    // a lone run too big to draw in every frame (a program that only cuts) is in the picture
    std::vector<TRunStamp> Big = Made;
    Big[5].Nodes = LoneRunPictureNodes + 1;
    MarkCachedRuns(Big);
    EXPECT_TRUE(Big[5].Cached);

    struct TCase {
        const char* What;
        int Run;
        TRunStyle Style;
        bool Shown;
        bool Serves;
        std::vector<std::int32_t> Over;
    };
    const TCase Cases[] = {
        {"nothing changed", 0, Cut, true, true, {5}},
        {"a run highlighted wider", 2, Picked, true, true, {2, 5}},
        {"the highlight put back", 5, Cut, true, false, {}},
        {"a run hidden", 1, Feed, false, false, {}},
        {"a run drawn narrower", 0, Feed, true, false, {}},
        {"the lone run hidden", 5, Picked, false, true, {}},
    };
    for (const TCase& C : Cases) {
        std::vector<TRunStamp> Now = Made;
        for (TRunStamp& S : Now)
            S.Cached = false;
        Now[C.Run].Style = C.Style;
        Now[C.Run].Shown = C.Shown;
        std::vector<std::int32_t> Over;
        EXPECT_EQ(PictureStillServes(Made, Now, Over), C.Serves) << C.What;
        if (C.Serves) {
            EXPECT_EQ(Over, C.Over) << C.What;
        }
    }
}
