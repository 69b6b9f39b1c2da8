#pragma once
// Layer highlighting without building the toolpath again: the runs as built are set aside
// and the scene shows them cut where a move's start height enters another layer, exactly the
// runs BuildToolpath makes with the highlighting on. The cut runs borrow their positions as
// the runs do, and their simplified levels are cut from the runs' levels
// (TRunLevels::Cut), so a change of the highlighting costs a walk over the nodes' heights,
// not a simplification. Hiding or showing a layer only changes which cut runs are visible.
#include "ToolpathBuilder.h"
#include "ToolpathScene.h"
#include "ToolpathStyle.h"

#include <cstdint>

// Shows the runs cut by layer in their layers' colours, hidden layers hidden (and feed moves
// while AStyle.ShowFeed is off), in place of the runs as built. Runs cut already are joined
// first. The largest node count of a shown object.
std::int32_t CutRunsByLayer(TToolpathScene& AScene, const TLayerHighlight& ALayers,
                            const TToolpathStyle& AStyle);

// Shows the runs as built again, styled by AStyle, in place of the cut ones. The largest node
// count of a shown object; without cut runs nothing changes and the count is of the runs there.
std::int32_t JoinLayerRuns(TToolpathScene& AScene, const TToolpathStyle& AStyle);

// The visibility of the cut runs after a layer was hidden or shown.
void ShowLayerRuns(TToolpathScene& AScene, const TLayerHighlight& ALayers, bool AShowFeed);
