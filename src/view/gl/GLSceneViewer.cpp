/*
 * Runs the scene renderer inside a Qt OpenGL widget and decides when each kind of frame is drawn.
 * A noted motion or step puts the renderer into its moving state; when FRest fires, it goes back
 * to rest and either starts the picture outside a frame or asks for a frame. FSlice then draws the
 * picture one slice per turn of the event loop, and a final update shows it. GL work begun outside
 * Qt's own GL callbacks is bracketed by makeCurrent and doneCurrent.
 */
#include "GLSceneViewer.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include <utility>

namespace {
// The fixed-function pipeline needs a compatibility profile; asking for a version of 3.2 or
// more would silently give a core profile without it.
QSurfaceFormat ViewerFormat() {
    QSurfaceFormat Format = QSurfaceFormat::defaultFormat();
    Format.setProfile(QSurfaceFormat::CompatibilityProfile);
    Format.setOptions(Format.options() | QSurfaceFormat::DeprecatedFunctions);
    // A default of 3.3 or 4.6 becomes 2.1, while 3.1 stays as it is.
    if (Format.majorVersion() > 3 || (Format.majorVersion() == 3 && Format.minorVersion() >= 2))
        Format.setVersion(2, 1);
    Format.setDepthBufferSize(24);
    return Format;
}
} // namespace

TGLSceneViewer::TGLSceneViewer(QWidget* AParent) : QOpenGLWidget(AParent) {
    // Must be set before the widget is first shown, since its context is created from this format.
    setFormat(ViewerFormat());
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    FRenderer.SetPictureSliceMs(PictureSliceMs);
    FRest.setSingleShot(true);
    FSlice.setSingleShot(true);
    // An interval of 0 fires after pending events are handled, so input gets its turn between
    // slices.
    FSlice.setInterval(0);
    connect(&FSlice, &QTimer::timeout, this, &TGLSceneViewer::DrawPictureSlice);
    connect(&FRest, &QTimer::timeout, this, [this] {
        // Comes first because the renderer refuses to start a picture while it is moving.
        FRenderer.SetMoving(false);
        if (!StartPictureAside())
            update();
    });
}

// Restarts the countdown on each call: notices at 0, 60 and 120 ms end the motion at 220 ms.
// Clearing FRestAfterFrame keeps an earlier step from cutting that delay short.
void TGLSceneViewer::NoteMotion() {
    FRenderer.SetMoving(true);
    FRestAfterFrame = false;
    FRest.start(RestDelayMs);
}

void TGLSceneViewer::NoteStep() {
    FRenderer.SetMoving(true);
    // A countdown still running could end the moving state before the step's frame is drawn;
    // paintGL restarts the timer after it.
    FRest.stop();
    FRestAfterFrame = true;
    update();
}

TGLSceneViewer::~TGLSceneViewer() {
    // The base class destroys the context after this object is gone: no notice must reach
    // it then.
    if (context())
        disconnect(context(), nullptr, this, nullptr);
    ReleaseGl();
}

// Runs from the destructor and when Qt is about to destroy the context; the buffers can be deleted
// only while it is current.
void TGLSceneViewer::ReleaseGl() {
    if (!context())
        return;
    makeCurrent();
    FRenderer.ReleaseResources();
    doneCurrent();
}

// The pointer is kept but not owned, so the scene must stay alive until another, or null, is set.
void TGLSceneViewer::SetScene(const TGLBaseSceneObject* ARoot) {
    FScene = ARoot;
    update();
}

void TGLSceneViewer::SetCamera(TGLCamera* ACamera) {
    FBuffer.SetCamera(ACamera);
    update();
}

TGLSceneBuffer& TGLSceneViewer::Buffer() {
    // Refreshed at every access, so camera math never works with the size before a resize.
    FBuffer.SetSize(width(), height());
    return FBuffer;
}

const TGLSceneBuffer& TGLSceneViewer::Buffer() const {
    return const_cast<TGLSceneViewer*>(this)->Buffer();
}

void TGLSceneViewer::SetBackgroundColor(TColor V) {
    FBuffer.SetBackgroundColor(V);
    update();
}

void TGLSceneViewer::Repaint() {
    repaint();
}

void TGLSceneViewer::initializeGL() {
    FRenderer.Initialize();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TGLSceneViewer::ReleaseGl,
            Qt::UniqueConnection);
    emit Initialized();
}

void TGLSceneViewer::WarmUp(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer) {
    if (!context() || !FRenderer.Initialized())
        return;
    makeCurrent();
    DrawAside(ARoot, ABuffer);
    doneCurrent();
}

// The framebuffer goes while the context is current.
void TGLSceneViewer::DrawAside(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer) {
    const TRenderTarget Frame = Target();
    QOpenGLFramebufferObject Aside(Frame.PixelWidth, Frame.PixelHeight,
                                   QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!Aside.isValid() || !Aside.bind())
        return;
    // Its frames teach the moving frames' budget nothing.
    const TFrameBudget Budget = FRenderer.MovingBudget();
    const bool WasMoving = FRenderer.Moving();
    const std::int64_t SmoothLimit = FRenderer.SmoothNodesLimit();
    // Four frames: resting and moving, each with the usual smoothing limit and with 0, which makes
    // the lines of a scene with any nodes plain.
    for (const std::int64_t Smooth : {SmoothLimit, std::int64_t(0)})
        for (const bool Moving : {false, true}) {
            FRenderer.SetSmoothNodesLimit(Smooth);
            FRenderer.SetMoving(Moving);
            FRenderer.Render(ARoot, ABuffer, Frame);
        }
    FRenderer.SetSmoothNodesLimit(SmoothLimit);
    FRenderer.SetMoving(WasMoving);
    FRenderer.MovingBudget() = Budget;
    context()->functions()->glFinish();
}

TRenderTarget TGLSceneViewer::Target() const {
    // Converts to device pixels: 801 x 600 at a ratio of 1.25 gives 1001 x 750.
    const qreal Ratio = devicePixelRatioF();
    return {qRound(width() * Ratio), qRound(height() * Ratio), 1};
}

void TGLSceneViewer::paintGL() {
    static const TGLDummyCube Empty;
    FRenderer.Render(FScene ? *FScene : Empty, Buffer(), Target());
    // Clears the flag as it reads it, so one step leads to one immediate rest.
    if (std::exchange(FRestAfterFrame, false))
        FRest.start(0);
    // The rest of the picture in slices between events, and a frame once it is whole.
    if (!FRenderer.PictureComplete())
        FSlice.start();
}

// The frame that would start the picture at rest of a view come to rest would show what the
// last moving frame shows: a big picture is started without it, and its slices follow.
bool TGLSceneViewer::StartPictureAside() {
    if (!FScene || !updatesEnabled() || !isVisible() || !context())
        return false;
    makeCurrent();
    const bool Aside = FRenderer.StartPictureAside(*FScene, Buffer(), Target());
    doneCurrent();
    if (Aside)
        FSlice.start();
    return Aside;
}

void TGLSceneViewer::DrawPictureSlice() {
    // Locked or hidden: the frame that follows sees to the picture.
    if (!FScene || !updatesEnabled() || !isVisible() || !context())
        return;
    makeCurrent();
    // False means the picture is whole or no longer fits the view, runs or state; the update below
    // shows it or lets a frame decide anew.
    const bool More = FRenderer.DrawPictureSlice(*FScene, Buffer(), Target());
    doneCurrent();
    if (More)
        FSlice.start();
    else
        update();
}

void TGLSceneViewer::mousePressEvent(QMouseEvent* AEvent) {
    emit MouseDown(AEvent);
}

void TGLSceneViewer::mouseMoveEvent(QMouseEvent* AEvent) {
    emit MouseMove(AEvent);
}

void TGLSceneViewer::resizeEvent(QResizeEvent* AEvent) {
    // Comes first because the base class resizes the widget's framebuffer here.
    QOpenGLWidget::resizeEvent(AEvent);
    emit Resized();
}

void TGLSceneViewer::mouseReleaseEvent(QMouseEvent* AEvent) {
    emit MouseUp(AEvent);
}

void TGLSceneViewer::mouseDoubleClickEvent(QMouseEvent* AEvent) {
    emit MouseDoubleClick(AEvent);
}

void TGLSceneViewer::enterEvent(QEnterEvent* AEvent) {
    QOpenGLWidget::enterEvent(AEvent);
    emit MouseEnter();
}

void TGLSceneViewer::leaveEvent(QEvent* AEvent) {
    QOpenGLWidget::leaveEvent(AEvent);
    emit MouseLeave();
}

void TGLSceneViewer::wheelEvent(QWheelEvent* AEvent) {
    emit Wheel(AEvent);
    // Keeps the wheel event from travelling on to a parent widget.
    AEvent->accept();
}

// Remembers whether updates were on, so locks can nest: an inner one finds them off and leaves
// them off. The widget may be null, but otherwise must outlive the lock.
TRepaintLock::TRepaintLock(QWidget* AWidget)
    : FWidget(AWidget), FWasEnabled(AWidget && AWidget->updatesEnabled()) {
    if (FWidget)
        FWidget->setUpdatesEnabled(false);
}

TRepaintLock::~TRepaintLock() {
    if (FWidget && FWasEnabled) {
        FWidget->setUpdatesEnabled(true);
        FWidget->update();
    }
}
