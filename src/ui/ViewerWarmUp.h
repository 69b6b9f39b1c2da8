#pragma once
// The viewer's first drawing of runs, done before any program is there (TGLSceneViewer::WarmUp).
class TGLSceneViewer;
class TVoxtrelOptions;

// Draws a small path of cutting and rapid moves, styled by AOptions as a program's would be,
// off the screen in every state the viewer draws runs in.
void WarmUpViewer(TGLSceneViewer& AViewer, const TVoxtrelOptions& AOptions);
