/*
 * Copies the viewer's colours, feed pattern and feed visibility out of the options into plain
 * values for scene and drawing.
 */
#include "OptionStyles.h"

#include "VoxtrelOptions.h"

TToolpathStyle ToolpathStyleOf(const TVoxtrelOptions& AOptions) {
    return {AOptions.CutColor(), AOptions.FeedColor(), AOptions.FeedLinePattern(),
            AOptions.ShowFeed(), nullptr};
}

TDxfLayers DxfLayersOf(const TVoxtrelOptions& AOptions) {
    return {AOptions.CutColor(), AOptions.FeedColor(), AOptions.ShowFeed()};
}
