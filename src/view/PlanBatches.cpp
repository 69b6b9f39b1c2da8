/*
 * Cuts a draw plan into batches that a caller pulls one by one, with a cursor it keeps between the
 * calls. NextPlanBatch passes the current group to NextGroupBatch and, once that group is used up,
 * moves to the next with a fresh strip cursor. A strip that was cut leaves Done above 0, which
 * makes the next call go on with that strip alone.
 */
#include "PlanBatches.h"

#include <algorithm>

std::int64_t NextGroupBatch(const TRunDrawGroup& AGroup, TStripCursor& ACursor, std::int64_t ANodes,
                            TRunDrawGroup& AOut) {
    AOut.First.clear();
    AOut.Count.clear();
    AOut.Style = AGroup.Style;
    std::int64_t Taken = 0;
    if (ACursor.Done == 0)
        while (ACursor.Strip < AGroup.Count.size() &&
               Taken + AGroup.Count[ACursor.Strip] <= ANodes) {
            AOut.First.push_back(AGroup.First[ACursor.Strip]);
            AOut.Count.push_back(AGroup.Count[ACursor.Strip]);
            Taken += AGroup.Count[ACursor.Strip++];
        }
    if (AOut.Count.empty() && ACursor.Strip < AGroup.Count.size()) {
        const std::int32_t Left = AGroup.Count[ACursor.Strip] - ACursor.Done;
        // At least two nodes, since a part of one would leave Done unchanged and the cursor stuck.
        const auto Part = static_cast<std::int32_t>(
            std::min<std::int64_t>(Left, std::max<std::int64_t>(ANodes, 2)));
        AOut.First.push_back(AGroup.First[ACursor.Strip] + ACursor.Done);
        AOut.Count.push_back(Part);
        Taken = Part;
        if (Part == Left) {
            ++ACursor.Strip;
            ACursor.Done = 0;
        } else {
            // The last node taken also starts the next part: 10 nodes in batches of 4 give parts
            // starting at 0, 3 and 6.
            ACursor.Done += Part - 1;
        }
    }
    return Taken;
}

std::int64_t NextPlanBatch(const TRunDrawPlan& APlan, TPlanCursor& ACursor, std::int64_t ANodes,
                           TRunDrawGroup& AOut) {
    AOut.First.clear();
    AOut.Count.clear();
    if (ACursor.AtEnd(APlan))
        return 0;
    const TRunDrawGroup& G = APlan.Groups[ACursor.Group];
    const std::int64_t Taken = NextGroupBatch(G, ACursor.InGroup, ANodes, AOut);
    if (ACursor.InGroup.AtEnd(G)) {
        ++ACursor.Group;
        ACursor.InGroup = {};
    }
    return Taken;
}
