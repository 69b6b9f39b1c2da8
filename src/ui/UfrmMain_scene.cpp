// The 3D view of the main window: building the scene from the point list, the standard views,
// zoom, the mouse wheel, turning and panning with the middle button, and the readout of the
// model coordinates under the mouse.
#include "UfrmMain.h"

#include "Bounds.h"
#include "GLSceneViewer.h"
#include "GuiHelpers.h"
#include "LayerRuns.h"
#include "LocaleFormat.h"
#include "OptionStyles.h"
#include "StandardViews.h"
#include "ToolpathBuilder.h"
#include "ToolpathScene.h"
#include "ViewMath.h"
#include "ViewerWarmUp.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"
#include "moxStatusBar.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace {

// "%8.3f" with the locale's decimal separator.
QString Readout(double V, char Sep) {
    return QString::fromStdString(FormatFixed(V, 3, Sep)).rightJustified(8, u' ');
}

// The shortest the axis arrows of the view without a program show on the screen.
constexpr double EmptyViewArrowPixels = 40;

} // namespace

void TfrmMain::CreateScene() {
    FScene = std::make_unique<TToolpathScene>();
    scViewer = new TGLSceneViewer;
    scViewer->setObjectName(QStringLiteral("scViewer"));
    scViewer->SetScene(&FScene->Objects);
    scViewer->SetCamera(FScene->scCamera);
    scViewer->setMouseTracking(true);
    scViewer->setFocusPolicy(Qt::StrongFocus);
    scViewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(scViewer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { mnuView->popup(scViewer->mapToGlobal(P)); });
    const auto Press = [this](QMouseEvent* E, bool DoubleClick) {
        const QPoint P = E->position().toPoint();
        Guarded(TCommand::View,
                [&] { scViewerMouseDown(E->button(), E->modifiers(), P.x(), P.y(), DoubleClick); });
    };
    connect(scViewer, &TGLSceneViewer::MouseDown, this,
            [Press](QMouseEvent* E) { Press(E, false); });
    connect(scViewer, &TGLSceneViewer::MouseDoubleClick, this,
            [Press](QMouseEvent* E) { Press(E, true); });
    connect(scViewer, &TGLSceneViewer::MouseMove, this, [this](QMouseEvent* E) {
        const QPoint P = E->position().toPoint();
        Guarded(TCommand::View,
                [&] { scViewerMouseMove(E->buttons(), E->modifiers(), P.x(), P.y()); });
    });
    connect(scViewer, &TGLSceneViewer::MouseUp, this, [this](QMouseEvent* E) {
        Guarded(TCommand::View, [&] { scViewerMouseUp(E->button()); });
    });
    connect(scViewer, &TGLSceneViewer::MouseEnter, this, [this] { scViewerMouseEnter(); });
    // The first program's frames come without waiting for the rasteriser to compile its code:
    // that is done once the window has shown its first frame.
    connect(
        scViewer, &TGLSceneViewer::Initialized, this,
        [this] { Guarded([this] { WarmUpViewer(*scViewer, *ViewerOptions); }); },
        Qt::QueuedConnection);
    connect(scViewer, &TGLSceneViewer::Resized, this, [this] {
        if (FBusy.FileLoaded())
            RefitAfterResize(*FScene, scViewer->Buffer(), FDocument.Figures().Bounds);
    });
    connect(scViewer, &QOpenGLWidget::frameSwapped, this, [this] {
        if (FWarmPick && scViewer->Renderer().PictureComplete())
            Guarded([this] {
                FWarmPick = false;
                WarmPickIndex();
            });
    });
    connect(scViewer, &TGLSceneViewer::Wheel, this, [this](QWheelEvent* E) {
        Guarded(TCommand::View, [&] { FormMouseWheel(E->angleDelta().y()); });
    });
}

void TfrmMain::ApplySceneOptions() {
    scViewer->SetBackgroundColor(ViewerOptions->BackColor());
    FScene->scDCExtents->SetVisible(chbShowBounds->isChecked());
    ShowAxisArrows(*FScene->scXArrow, *FScene->scYArrow, ViewerOptions->ArrowsVisible(),
                   *FScene->scArrowSphere, *FScene->scZArrow);
}

std::int32_t TfrmMain::ToolpathObjectCount() const {
    return FScene->ToolpathLinesCount();
}

void TfrmMain::RepaintViewer() {
    scViewer->Invalidate();
}

// ---- Building the scene ------------------------------------------------------------------------

void TfrmMain::BuildScene(T3DView AView, bool AKeepCamera, const std::function<void()>& ARunsMade) {
    // The viewer does not repaint while objects are added; the lock goes however the build
    // ends.
    const TRepaintLock Lock(scViewer);

    LeavePlayback(true);
    ClearSelection();

    TBuildProgress Progress;
    Progress.Max = [this] { return pbLoadProgress->maximum(); };
    Progress.SetMax = [this](std::int32_t Max) { pbLoadProgress->setMaximum(Max); };
    Progress.Step = [this](std::int32_t Position) {
        pbLoadProgress->setValue(Position);
        QCoreApplication::processEvents();
    };
    Progress.Pump = [] { QCoreApplication::processEvents(); };
    Progress.RunsMade = ARunsMade;
    TToolpathFigures& Figures = FDocument.Figures();
    Figures.PointsCount = 0;
    Figures.PointsPerLine = 0;
    // The old runs borrow from the old entries until the build has freed them.
    const auto OldEntries = std::exchange(FScene->Entries, FDocument.Reader().SharedPoints());
    // The runs are built whole; highlighting cuts them by layer afterwards, so that turning
    // it off and on again needs no build.
    const TToolpathStyle Style = ViewStyle();
    const TBuildResult Result =
        BuildToolpath(*FScene, *FScene->Entries, Style, AKeepCamera, {}, Progress);
    Figures.PointsCount = Result.PointsCount;
    Figures.PointsPerLine = FLayerState.ShowLayers()
                                ? CutRunsByLayer(*FScene, LayerHighlight(), Style)
                                : Result.PointsPerLine;
    if (!AKeepCamera)
        SetView(AView);
    AddBoundsBox(*FScene->scDCExtents, Figures.Bounds, clGray, ViewerOptions->BoundLinePattern());
    WarmPickIndexLater();
}

void TfrmMain::ClearScene() {
    LeavePlayback(true);
    ClearSelection();
    FScene->WholeRuns.reset();
    FreeLineChildren(*FScene->scDCMain);
    FreeLineChildren(*FScene->scDCExtents);
    FScene->Entries.reset();
    FDocument.Figures() = TToolpathFigures{};
    RepaintViewer();
}

// ---- Standard views and zoom
// ---------------------------------------------------------------------

void TfrmMain::SetView(T3DView AView) {
    FCurView = AView;
    FViewMode = ::SetView(*FScene, scViewer->Buffer(), AView, ViewerOptions->ArrowsSize(),
                          FDocument.Figures().Bounds);
    // Without a program the arrows are all there is to see: at least readable.
    if (!FDocument.Loaded())
        ResizeAxisArrowsAtLeast(scViewer->Buffer(), *FScene->scXArrow, *FScene->scYArrow,
                                ViewerOptions->ArrowsSize(), *FScene->scArrowSphere,
                                *FScene->scZArrow, EmptyViewArrowPixels);
    RepaintViewer();
}

void TfrmMain::ZoomBy(double Factor) {
    ZoomView(*FScene, scViewer->Buffer(), Factor, ViewerOptions->ArrowsSize());
    RepaintViewer();
}

void TfrmMain::ZoomToFit() {
    ::ZoomToFit(*FScene, scViewer->Buffer(), ViewerOptions->ArrowsSize(),
                FDocument.Figures().Bounds);
    RepaintViewer();
}

void TfrmMain::acViewZoomInExecute() {
    scViewer->NoteStep();
    ZoomBy(ZoomInFactor);
}

void TfrmMain::acViewZoomOutExecute() {
    scViewer->NoteStep();
    ZoomBy(ZoomOutFactor);
}

void TfrmMain::acViewZoomToFitExecute() {
    ZoomToFit();
}

void TfrmMain::chbShowBoundsClick() {
    FScene->scDCExtents->SetVisible(chbShowBounds->isChecked());
    RepaintViewer();
}

// ---- Mouse -------------------------------------------------------------------------------------

void TfrmMain::FormMouseWheel(int Delta) {
    if (Delta == 0)
        return;
    scViewer->NoteMotion();
    ZoomBy(WheelZoomFactor(Delta));
}

void TfrmMain::scViewerMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y,
                                 bool DoubleClick) {
    FX0 = X;
    FY0 = Y;
    if (Button == Qt::MiddleButton && DoubleClick) {
        ZoomToFit();
        return;
    }
    if (Button == Qt::LeftButton)
        FLeftGesture.Press(X, Y); // a click once the button comes up near here
}

void TfrmMain::scViewerMouseUp(Qt::MouseButton Button) {
    if (Button != Qt::LeftButton)
        return;
    if (const auto Click = FLeftGesture.Release())
        ViewClicked(Click->X, Click->Y);
}

void TfrmMain::ViewClicked(int X, int Y) {
    if (RulerClick(X, Y))
        return;
    LeavePlayback(); // a pick restyles runs that playback restyles too
    if (FLayerState.AskLayers() && FBusy.Current() == TBusy::Idle)
        AddLayerBoundary(X, Y);
    else
        PickAt(X, Y);
}

void TfrmMain::TurnByMouse(int X, int Y) {
    TurnView(*FScene->scCamera, FX0 - X, FY0 - Y);
    FViewMode = T3DMode::tmFree;
    scViewer->NoteMotion();
    RepaintViewer();
}

void TfrmMain::scViewerMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers, int X,
                                 int Y) {
    if (Buttons & Qt::MiddleButton) {
        if (Modifiers & Qt::ShiftModifier) {
            TurnByMouse(X, Y);
        } else {
            PanView(scViewer->Buffer(), FX0 - X, FY0 - Y);
            scViewer->NoteMotion();
            RepaintViewer();
        }
    } else if ((Buttons & Qt::LeftButton) && FLeftGesture.Move(X, Y)) {
        TurnByMouse(X, Y);
    }
    ShowReadout(X, Y);
    FX0 = X;
    FY0 = Y;
}

void TfrmMain::ShowReadout(int X, int Y) {
    TVector4f P;
    if (!ScreenToPlane(scViewer->Buffer(), FViewMode, X, Y, P)) {
        sBar->SetPanelText(0, {}); // the ray misses the plane: nothing to read
        return;
    }
    if (std::fabs(P.Z) < 0.05f)
        P.Z = 0;
    const char Sep = GuiDecimalSeparator();
    sBar->SetPanelText(0, Readout(P.X, Sep) + QStringLiteral(" : ") + Readout(P.Y, Sep) +
                              QStringLiteral(" : ") + Readout(P.Z, Sep));
}

void TfrmMain::scViewerMouseEnter() {
    if (scViewer->focusPolicy() != Qt::NoFocus && scViewer->isEnabled())
        scViewer->setFocus(Qt::MouseFocusReason);
}
