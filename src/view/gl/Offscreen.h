#pragma once
// Off-screen pictures of a scene: an OpenGL context of its own on an off-screen surface and a
// framebuffer object of the picture's size. No window is needed, but a display with OpenGL.
#include "SceneRenderer.h"

#include <QImage>

#include <stdexcept>

// No OpenGL context, or no framebuffer of the picture's size, could be had.
class EOffscreenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ARoot as ABuffer's camera frames it (ABuffer's size is the view's), drawn into a picture of
// ATarget's pixel size with lines ATarget.LineScale times as wide; 24 bits per pixel
// (QImage::Format_RGB888). The context that was current before is current again afterwards.
// Raises EOffscreenError.
QImage RenderSceneOffscreen(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer,
                            const TRenderTarget& ATarget);

// The largest picture side the OpenGL of this display can draw off screen; 0 without OpenGL.
int MaxOffscreenPictureSide();
