// A plan taken in batches draws every segment of its strips once, in its groups' looks, and no
// batch runs beyond its size (but for a strip part's two nodes).
#include "PlanBatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace {

using TSegment = std::tuple<TColor, std::int32_t, std::int32_t>; // look, from, to

void AddSegments(const TRunDrawGroup& G, std::vector<TSegment>& AOut) {
    for (std::size_t I = 0; I < G.First.size(); ++I)
        for (std::int32_t K = 1; K < G.Count[I]; ++K)
            AOut.emplace_back(G.Style.Color, G.First[I] + K - 1, G.First[I] + K);
}

} // namespace

TEST(PlanBatches, BatchesDrawThePlanSegmentForSegment) {
    std::mt19937 Random(3);
    for (int Trial = 0; Trial < 300; ++Trial) {
        TRunDrawPlan Plan;
        std::int32_t Node = 0;
        for (int Group = 0, Groups = 1 + int(Random() % 3); Group < Groups; ++Group) {
            TRunDrawGroup G;
            G.Style.Color = TColor(Group + 1);
            for (int S = 0, Strips = int(Random() % 4); S < Strips; ++S) {
                const auto Count = std::int32_t(Random() % 40); // empty and one-node strips too
                G.First.push_back(Node);
                G.Count.push_back(Count);
                Node += Count + 1;
            }
            Plan.Groups.push_back(G);
        }
        std::vector<TSegment> Expected, Drawn;
        for (const TRunDrawGroup& G : Plan.Groups)
            AddSegments(G, Expected);
        const auto Size = std::int64_t(1 + Random() % 12);
        TPlanCursor Cursor;
        TRunDrawGroup Batch;
        for (int Guard = 0; !Cursor.AtEnd(Plan) && Guard < 10000; ++Guard) {
            const std::int64_t Taken = NextPlanBatch(Plan, Cursor, Size, Batch);
            EXPECT_LE(Taken, std::max<std::int64_t>(Size, 2));
            AddSegments(Batch, Drawn);
        }
        ASSERT_TRUE(Cursor.AtEnd(Plan));
        std::sort(Expected.begin(), Expected.end());
        std::sort(Drawn.begin(), Drawn.end());
        EXPECT_EQ(Drawn, Expected) << "batches of " << Size;
    }
}
