/*
 * Sets the look of one run from its own layer, kind and class colour; with highlighting on, the
 * layer overrides both others.
 */
#include "ToolpathStyle.h"

#include "ToolpathScene.h"

void StyleRun(TToolpathRun& ARun, bool AHighlight, const TToolpathStyle& AStyle) {
    ARun.SetAntiAliased(true);
    ARun.SetNodesAspect(lnaInvisible);
    if (AHighlight) {
        const std::int32_t L = ARun.Layer();
        // The second modulo keeps a negative layer in range: -1 gives 5, while 7 gives 1.
        ARun.SetLineColor(cLayerColors[static_cast<std::size_t>(((L % 6) + 6) % 6)]);
        ARun.SetLinePattern(SolidLinePattern);
        ARun.SetLineWidth(1.5f);
    } else if (ARun.Cutting()) {
        // Zero is a valid colour, so only a negative value means no class.
        ARun.SetLineColor(ARun.ClassColor() >= 0 ? ARun.ClassColor() : AStyle.CutColor);
        ARun.SetLinePattern(SolidLinePattern);
        ARun.SetLineWidth(1.5f);
    } else {
        ARun.SetLineColor(AStyle.FeedColor);
        ARun.SetLinePattern(AStyle.FeedPattern);
        ARun.SetLineWidth(1.0f);
    }
}
