// What a frame drawn while the view moves may show: the budget that follows the measured cost
// of drawing, the detail chosen within it, and the even share of pieces beyond the coarsest
// level.
#include "FrameBudget.h"
#include "RunDrawPlan.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FrameBudget, FollowsTheMeasuredCostOfTheFrame) {
    TFrameBudget Budget(40);
    Budget.Note(1000000, 80, 10); // 80 ns a node; 30 ms are left for the runs
    EXPECT_NEAR(double(Budget.Nodes()), 375000, 1);
    for (int I = 0; I < 30; ++I) // drawing got four times cheaper
        Budget.Note(375000, 7.5, 10);
    EXPECT_NEAR(double(Budget.Nodes()), 1.5e6, 1e4);
    // a frame whose rest takes all its time still gives the runs a quarter of it
    for (int I = 0; I < 30; ++I)
        Budget.Note(1000000, 20, 100);
    EXPECT_NEAR(double(Budget.Nodes()), 500000, 5000);
    // however slow the drawing, the shape stays recognisable
    Budget.Note(1000000, 1e6, 0);
    EXPECT_EQ(Budget.Nodes(), TFrameBudget::DefaultMinNodes);
    // frames of a handful of nodes say nothing of the cost of a node
    const std::int64_t Before = Budget.Nodes();
    Budget.Note(10, 1e6, 0);
    EXPECT_EQ(Budget.Nodes(), Before);
}

TEST(FrameBudget, ChoosesTheFinestDetailThatFits) {
    const struct {
        std::array<std::int64_t, 4> Nodes;
        std::int64_t Budget;
        TMovingDetail Expected;
    } Cases[] = {
        {{900000, 400000, 100000, 50000}, 1000000, {0, 1}},
        {{900000, 400000, 100000, 50000}, 400000, {1, 1}},
        {{900000, 400000, 100000, 50000}, 60000, {3, 1}},
        {{900000, 900000, 900000, 900000}, 300000, {3, 1.0 / 3}},
        {{4000000, 4000000, 4000000, 4000000}, 1000, {3, 1000 / 4e6}},
        {{0, 0, 0, 0}, 0, {0, 1}},
    };
    for (const auto& C : Cases) {
        const TMovingDetail D = ChooseMovingDetail(C.Nodes, C.Budget);
        EXPECT_EQ(D.Step, C.Expected.Step) << C.Budget;
        EXPECT_DOUBLE_EQ(D.Share, C.Expected.Share) << C.Budget;
    }
    // a share of a coarse level is taken in blocks of about ShareBlockNodes nodes
    EXPECT_EQ(ShareBlockPieces(1000, 500), 128);
    EXPECT_EQ(ShareBlockPieces(1000, 64000), 1);
    EXPECT_EQ(ShareBlockPieces(1000, 0), 1);
}

// Every stretch of the path keeps its share, also a program that repeats itself every few
// pieces; a smaller share keeps a subset of a larger one's pieces.
TEST(FrameBudget, ASharePicksPiecesEvenlyAndNested) {
    constexpr std::int32_t Pieces = 100000, Window = 200;
    for (const double Share : {0.5, 0.25, 0.1, 0.03}) {
        for (std::int32_t From = 0; From < Pieces; From += Window) {
            int In = 0;
            for (std::int32_t P = From; P < From + Window; ++P)
                In += PieceInShare(P, Share);
            EXPECT_NEAR(In, Share * Window, 4) << Share << " from " << From;
        }
        for (const std::int32_t Period : {2, 3, 8, 256}) {
            int In = 0;
            for (std::int32_t P = 0; P < Pieces; P += Period)
                In += PieceInShare(P, Share);
            EXPECT_NEAR(In, Share * Pieces / Period, 0.02 * Pieces / Period + 4)
                << Share << " every " << Period;
        }
        for (std::int32_t P = 0; P < Pieces; ++P)
            ASSERT_TRUE(!PieceInShare(P, Share) || PieceInShare(P, Share * 2)) << P;
    }
    for (std::int32_t P = 0; P < 1000; ++P)
        ASSERT_TRUE(PieceInShare(P, 1));
}
