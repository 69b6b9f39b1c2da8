// Support shared by the benchmarks that draw: the OpenGL format they ask for, and for those
// that drive the main window, its start and the wait for its next frame.
#pragma once

#include "BenchSupport.h"

#include <QSurfaceFormat>

#include <cstdint>
#include <functional>

class TfrmMain;
class TGLSceneViewer;

// The legacy (compatibility) profile with a depth buffer the view draws with.
inline void UseViewSurfaceFormat() {
    QSurfaceFormat Format;
    Format.setProfile(QSurfaceFormat::CompatibilityProfile);
    Format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(Format);
}

// Waits for the viewer's next frame on screen.
bool NextFrame(TGLSceneViewer* Viewer);
// Waits for the frames the viewer asks for itself while its picture at rest still comes over
// several frames.
bool WholePicture(TGLSceneViewer* Viewer);
// Waits for the viewer's next frame, and then for its whole picture.
bool NextWholeFrame(TGLSceneViewer* Viewer);

// Shows a main window with options of its own and runs Run on it for every program size of
// Args; Name names the benchmark in errors. The process's exit code.
int RunInMainWindow(int Argc, char** Argv, const char* Name, const TBenchArgs& Args,
                    const std::function<void(TfrmMain&, std::int64_t Lines)>& Run);
