#pragma once
// The viewer options as the plain looks of the scene and the DXF drawing: the view and the
// DXF writer take these values and never read the options themselves.
#include "ToolpathStyle.h"
#include "gCodeDxfOut.h"

class TVoxtrelOptions;

// Colours, feed pattern and feed visibility of the toolpath's runs.
TToolpathStyle ToolpathStyleOf(const TVoxtrelOptions& AOptions);
// The layers' colours, and whether the FEED layer is on.
TDxfLayers DxfLayersOf(const TVoxtrelOptions& AOptions);
