#pragma once
// The 3D view: a widget that shows a scene through a camera. Its scene buffer (size, camera,
// background) serves the camera math; mouse and wheel input is passed on as signals for the
// window to handle.
#include "GLSceneBuffer.h"
#include "SceneObject.h"
#include "SceneRenderer.h"

#include <QOpenGLWidget>
#include <QTimer>

class QEnterEvent;
class QMouseEvent;
class QWheelEvent;

class TGLSceneViewer : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TGLSceneViewer(QWidget* AParent = nullptr);
    ~TGLSceneViewer() override;

    // The objects drawn (usually the scene root) and the camera they are seen through.
    void SetScene(const TGLBaseSceneObject* ARoot);
    const TGLBaseSceneObject* Scene() const { return FScene; }
    void SetCamera(TGLCamera* ACamera);
    TGLCamera* Camera() const { return FBuffer.Camera(); }

    // The scene buffer, its size that of the widget (client pixels).
    TGLSceneBuffer& Buffer();
    const TGLSceneBuffer& Buffer() const;
    int Width() const { return width(); }
    int Height() const { return height(); }

    TColor BackgroundColor() const { return FBuffer.BackgroundColor(); }
    void SetBackgroundColor(TColor V);

    // Draws now (when the window is shown and repainting is not locked).
    void Repaint();
    // Draws at the next turn of the event loop.
    void Invalidate() { update(); }

    // The mouse is turning, panning or zooming the view: until it has rested for RestDelayMs,
    // frames may draw the path a little coarser; then the full picture follows.
    static constexpr int RestDelayMs = 100;
    void NoteMotion();
    // The view moved by one step (a zoom from the keys): the next frame comes as quickly as a
    // moving one, and the picture at rest straight after it.
    void NoteStep();
    // A picture at rest that takes longer to draw is made in slices of about this many
    // milliseconds each, so the window answers in between, and shown once it is whole.
    static constexpr double PictureSliceMs = 50;

    // The first drawing of runs costs the software rasteriser some 100 ms beyond the drawing
    // itself: it compiles code for each drawing state, and the picture at rest takes fresh
    // memory of the view's size. Draws ARoot, framed by ABuffer (of the viewer's size), in each
    // state the frames draw runs in (the picture at rest and a moving frame, smooth and plain
    // lines) into a framebuffer set aside, so that the first program's frames find both there.
    // Does nothing before the context is there (Initialized).
    void WarmUp(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer);

    // False when the OpenGL context lacks the functions the renderer needs.
    bool RendererReady() const { return FRenderer.Initialized(); }
    const TGLSceneRenderer& Renderer() const { return FRenderer; }
    TGLSceneRenderer& Renderer() { return FRenderer; }

signals:
    void MouseDown(QMouseEvent* AEvent);
    void MouseMove(QMouseEvent* AEvent);
    void MouseUp(QMouseEvent* AEvent);
    void MouseDoubleClick(QMouseEvent* AEvent);
    void MouseEnter();
    void MouseLeave();
    void Wheel(QWheelEvent* AEvent);
    // The viewer's size changed (the window or a splitter was resized).
    void Resized();
    // The OpenGL context is there: the renderer is bound to it.
    void Initialized();

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;

private:
    void ReleaseGl();
    TRenderTarget Target() const;
    void DrawPictureSlice();
    void DrawAside(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer);
    bool StartPictureAside();

    const TGLBaseSceneObject* FScene = nullptr;
    TGLSceneBuffer FBuffer;
    TGLSceneRenderer FRenderer;
    QTimer FRest;
    QTimer FSlice; // the next slice of the picture at rest
    bool FRestAfterFrame = false;
};

// Suspends repainting of a viewer while it lives (scene rebuilds add objects under it).
class TRepaintLock {
public:
    explicit TRepaintLock(QWidget* AWidget);
    ~TRepaintLock();
    TRepaintLock(const TRepaintLock&) = delete;
    TRepaintLock& operator=(const TRepaintLock&) = delete;

private:
    QWidget* FWidget;
    bool FWasEnabled;
};
