#include "PlanBatches.h"

#include <algorithm>

std::int64_t NextPlanBatch(const TRunDrawPlan& APlan, TPlanCursor& ACursor, std::int64_t ANodes,
                           TRunDrawGroup& AOut) {
    AOut.First.clear();
    AOut.Count.clear();
    if (ACursor.AtEnd(APlan))
        return 0;
    const TRunDrawGroup& G = APlan.Groups[ACursor.Group];
    AOut.Style = G.Style;
    std::int64_t Taken = 0;
    if (ACursor.Done == 0)
        while (ACursor.Strip < G.Count.size() && Taken + G.Count[ACursor.Strip] <= ANodes) {
            AOut.First.push_back(G.First[ACursor.Strip]);
            AOut.Count.push_back(G.Count[ACursor.Strip]);
            Taken += G.Count[ACursor.Strip++];
        }
    if (AOut.Count.empty() && ACursor.Strip < G.Count.size()) {
        const std::int32_t Left = G.Count[ACursor.Strip] - ACursor.Done;
        const auto Part = static_cast<std::int32_t>(
            std::min<std::int64_t>(Left, std::max<std::int64_t>(ANodes, 2)));
        AOut.First.push_back(G.First[ACursor.Strip] + ACursor.Done);
        AOut.Count.push_back(Part);
        Taken = Part;
        if (Part == Left) {
            ++ACursor.Strip;
            ACursor.Done = 0;
        } else {
            ACursor.Done += Part - 1;
        }
    }
    if (ACursor.Strip >= G.Count.size()) {
        ++ACursor.Group;
        ACursor.Strip = 0;
    }
    return Taken;
}
