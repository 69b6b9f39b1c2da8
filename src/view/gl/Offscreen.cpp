/*
 * Draws a scene into an image without a window and reports how large such an image may be.
 * TOffscreenContext keeps a private context current while a call works, and once constructed it
 * hands back the previous one on return or exception. Within it, the size is checked, a
 * framebuffer bound, the scene drawn by a fresh renderer and the pixels read back.
 */
#include "Offscreen.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

#include <algorithm>
#include <memory>

namespace {
// The fixed-function renderer needs a compatibility profile (no version of 3.2 or more).
QSurfaceFormat OffscreenFormat() {
    // Starts from a blank format, so the application's default surface format has no influence
    // here.
    QSurfaceFormat Format;
    Format.setRenderableType(QSurfaceFormat::OpenGL);
    Format.setProfile(QSurfaceFormat::CompatibilityProfile);
    Format.setOptions(QSurfaceFormat::DeprecatedFunctions);
    Format.setDepthBufferSize(24);
    Format.setStencilBufferSize(8);
    return Format;
}

// Makes an own context current on an off-screen surface for as long as it lives, and the
// previous context current again afterwards.
class TOffscreenContext {
public:
    // Records the previous context with its surface before switching, as both are needed to make
    // it current again.
    TOffscreenContext() : FPrevious(QOpenGLContext::currentContext()) {
        if (FPrevious)
            FPreviousSurface = FPrevious->surface();
        FSurface.setFormat(OffscreenFormat());
        FSurface.create();
        FContext.setFormat(OffscreenFormat());
        if (!FSurface.isValid() || !FContext.create() || !FContext.makeCurrent(&FSurface))
            throw EOffscreenError(
                QCoreApplication::translate(
                    "Offscreen", "Не удалось получить контекст OpenGL для рисования рисунка")
                    .toStdString());
    }
    ~TOffscreenContext() {
        FContext.doneCurrent();
        if (FPrevious && FPreviousSurface)
            FPrevious->makeCurrent(FPreviousSurface);
    }
    TOffscreenContext(const TOffscreenContext&) = delete;
    TOffscreenContext& operator=(const TOffscreenContext&) = delete;

    // The largest side of a framebuffer object: renderbuffer, texture and viewport limits.
    int MaxSide() {
        QOpenGLFunctions* F = FContext.functions();
        // The zeros matter: a query that writes nothing yields a limit of 0, which refuses every
        // size.
        GLint Renderbuffer = 0, Texture = 0, Viewport[2] = {0, 0};
        F->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &Renderbuffer);
        F->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &Texture);
        F->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, Viewport);
        // The tightest limit wins: 16384, 8192 and a 32768 x 32768 viewport give 8192.
        return std::min({Renderbuffer, Texture, Viewport[0], Viewport[1]});
    }

private:
    QOpenGLContext* FPrevious;
    QSurface* FPreviousSurface = nullptr;
    // Declared before FContext so that it is destroyed after the context that uses it.
    QOffscreenSurface FSurface;
    QOpenGLContext FContext;
};
} // namespace

QImage RenderSceneOffscreen(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer,
                            const TRenderTarget& ATarget) {
    // Declared first, hence destroyed last: the framebuffer and renderer below still have their
    // context when they go, also when an exception is thrown.
    TOffscreenContext Context;
    const int MaxSide = Context.MaxSide();
    if (ATarget.PixelWidth < 1 || ATarget.PixelHeight < 1 || ATarget.PixelWidth > MaxSide ||
        ATarget.PixelHeight > MaxSide)
        throw EOffscreenError(
            (QCoreApplication::translate("Offscreen",
                                         "Рисунок %1 x %2 пикселей нельзя нарисовать: OpenGL "
                                         "рисует от 1 до %3 пикселей по каждой стороне"))
                .arg(ATarget.PixelWidth)
                .arg(ATarget.PixelHeight)
                .arg(MaxSide)
                .toStdString());
    QOpenGLFramebufferObjectFormat Format;
    // The renderer relies on depth testing, so the framebuffer needs a depth buffer of its own.
    Format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    Format.setInternalTextureFormat(GL_RGB8); // opaque: smooth line edges stay as drawn
    QOpenGLFramebufferObject Framebuffer(ATarget.PixelWidth, ATarget.PixelHeight, Format);
    if (!Framebuffer.isValid() || !Framebuffer.bind())
        throw EOffscreenError(
            QCoreApplication::translate("Offscreen", "Не удалось создать буфер OpenGL для рисунка")
                .toStdString());
    // A renderer's buffers belong to the context they were made in, so this picture gets its own.
    TGLSceneRenderer Renderer;
    Renderer.SetSimplify(false); // a picture to keep is drawn from the full path
    if (!Renderer.Initialize())
        throw EOffscreenError(
            QCoreApplication::translate("Offscreen",
                                        "OpenGL этого экрана не умеет рисовать линии траектории")
                .toStdString());
    Renderer.Render(ARoot, ABuffer, ATarget);
    QOpenGLContext::currentContext()->functions()->glFinish();
    // Copies the pixels out of OpenGL, so the image stays valid after the framebuffer is gone.
    QImage Picture = Framebuffer.toImage().convertToFormat(QImage::Format_RGB888);
    // Deletes the buffers explicitly while the context is still current.
    Renderer.ReleaseResources();
    Framebuffer.release();
    return Picture;
}

// Builds and drops a whole context per call, which makes it costly to ask repeatedly.
int MaxOffscreenPictureSide() {
    try {
        TOffscreenContext Context;
        return Context.MaxSide();
    } catch (const EOffscreenError&) {
        return 0;
    }
}
