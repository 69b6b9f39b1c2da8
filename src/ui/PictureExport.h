#pragma once
// voxtrel --export OUT.bmp IN [--size WxH] [--view NAME]: the program as the window shows it
// right after loading it (fitted, in the standard view asked for), rendered off screen into a
// picture 3.125 times the view's size. It needs OpenGL, hence a display, but no window.
#include "CommandLine.h"
#include "ViewTypes.h"

#include <QImage>

#include <cstdint>
#include <string_view>

class TVoxtrelOptions;

// The standard view of a name of the command line (see PictureViewNames in CommandLine.h).
T3DView ViewFromName(std::string_view Name);

// The scene the window builds from Points after loading (bounding box hidden, arrows and
// colours from Options), shown in AView for a view of ViewWidth x ViewHeight pixels and
// rendered into a picture of Round(3.125 x that size). Needs a QGuiApplication with OpenGL.
QImage RenderProgramPicture(const TPointsStorage& Points, const TVoxtrelOptions& Options,
                            std::int32_t ViewWidth, std::int32_t ViewHeight, T3DView AView);

// The ".bmp" format of --export. It starts the window system for an OpenGL context only; with
// no display (or no OpenGL on it) it raises an error that says so and writes nothing.
TExportFormat PictureExportFormat();
