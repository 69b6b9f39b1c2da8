#pragma once
// A draw plan taken a batch of nodes at a time, for a picture made in slices: whole strips
// while they fit, and a strip longer than a batch (a run of millions of nodes in view) in parts
// that share their end nodes, so that no batch runs far beyond its size.
#include "RunDrawPlan.h"

#include <cstdint>

// How far the batches have got in a group.
struct TStripCursor {
    std::size_t Strip = 0;
    std::int32_t Done = 0; // nodes of that strip taken, but for the last
    bool AtEnd(const TRunDrawGroup& AGroup) const { return Strip >= AGroup.Count.size(); }
};

// How far the batches have got in a plan.
struct TPlanCursor {
    std::size_t Group = 0;
    TStripCursor InGroup;
    bool AtEnd(const TRunDrawPlan& APlan) const { return Group >= APlan.Groups.size(); }
};

// The next strips of AGroup from ACursor on into AOut (its look and strips): whole strips while
// they fit in ANodes nodes, else the next part of the strip, of at most ANodes nodes but at
// least two. Returns the nodes taken.
std::int64_t NextGroupBatch(const TRunDrawGroup& AGroup, TStripCursor& ACursor, std::int64_t ANodes,
                            TRunDrawGroup& AOut);
// The same over the groups of APlan, a batch within one group.
std::int64_t NextPlanBatch(const TRunDrawPlan& APlan, TPlanCursor& ACursor, std::int64_t ANodes,
                           TRunDrawGroup& AOut);
