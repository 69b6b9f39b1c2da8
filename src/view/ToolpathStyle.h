#pragma once
// How the toolpath's runs look and which of them show: the one place that decides it, for
// the scene's build, the selection of a picked run and a change of the options.
#include "GLLines.h"

#include <cstdint>
#include <memory>

class TColorClasses;

// The options the toolpath is drawn with, as plain values (the caller fills them from its
// options).
struct TToolpathStyle {
    TColor CutColor = 0;
    TColor FeedColor = 0;
    std::uint16_t FeedPattern = SolidLinePattern;
    bool ShowFeed = true;
    // The colour classes of the moves (ColorBy.h) when the view colours them by a quantity;
    // none: by move kind.
    std::shared_ptr<const TColorClasses> Classes;
};

// A run of the toolpath: a line object that knows whether its moves cut and, with layer
// highlighting, the layer of its start height.
class TToolpathRun : public TGLLines {
public:
    bool Cutting() const { return FCutting; }
    void SetCutting(bool V) { FCutting = V; }
    std::int32_t Layer() const { return FLayer; }
    void SetLayer(std::int32_t V) { FLayer = V; }
    // The colour of its cutting moves' class when the view colours by a quantity; -1: none.
    TColor ClassColor() const { return FClassColor; }
    void SetClassColor(TColor V) { FClassColor = V; }

private:
    TColor FClassColor = -1;
    bool FCutting = false;
    std::int32_t FLayer = -1;
};

// Colour, pattern and width of a run: its layer's colour in a solid line with layer
// highlighting, else the cutting look (in its class colour when it has one) or the feed look.
void StyleRun(TToolpathRun& ARun, bool AHighlight, const TToolpathStyle& AStyle);

// Whether a run shows: feed moves only while ShowFeed is on, and any run only while its
// layer is shown (ALayerShown is true without layer highlighting).
inline bool RunShown(bool ACutting, bool ALayerShown, bool AShowFeed) {
    return (AShowFeed || ACutting) && ALayerShown;
}
