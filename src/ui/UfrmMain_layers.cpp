// Z layers: boundary heights clicked in the view, highlighting the path by layer, and the
// layer list in which each layer is hidden and shown again.
#include "UfrmMain.h"

#include "GLSceneViewer.h"
#include "GuiHelpers.h"
#include "LayerList.h"
#include "LayerRuns.h"
#include "Layers.h"
#include "OptionStyles.h"
#include "ToolpathScene.h"
#include "ViewMath.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"

#include <QCoreApplication>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace {

void SetButtonImage(QPushButton* AButton, int AImage) {
    AButton->setIcon(QIcon(LayerImage(AImage)));
    AButton->setIconSize(QSize(ilLayersSize, ilLayersSize));
}

} // namespace

void TfrmMain::AddLayerBoundary(int X, int Y) {
    TVector4f P;
    // A ray that misses the reference plane marks no height.
    if (!ScreenToPlane(scViewer->Buffer(), FViewMode, X, Y, P))
        return;
    FLayerState.AddBoundary(static_cast<double>(P.Z));
    // The list shows the layers the boundaries so far make, each named by its heights.
    SetLayerListCount(static_cast<int>(FLayerState.Layers().size()) + 1);
}

QString TfrmMain::LayerName(int Index) const {
    const TBounds& Path = Bounds();
    const double Half = static_cast<double>(Path.Depth) / 2;
    const double Middle = Path.Center.Z;
    return QString::fromStdString(LayerRangeText(FLayerState.Layers(), Index, Middle - Half,
                                                 Middle + Half, GuiDecimalSeparator()));
}

void TfrmMain::RebuildLayers() {
    const TBusyState::TScope Busy(FBusy, TBusy::RebuildingLayers);
    pbLoadProgress->setValue(0);
    BuildScene(FCurView, true);
}

TLayerHighlight TfrmMain::LayerHighlight() const {
    TLayerHighlight Layers;
    Layers.On = FLayerState.ShowLayers();
    Layers.LayerIndexOf = [this](float Z) { return FLayerState.LayerIndexOf(Z); };
    Layers.LayerShown = [this](std::int32_t L) { return FLayerState.LayerShown(L); };
    Layers.Boundaries = &FLayerState.Layers();
    return Layers;
}

void TfrmMain::RedrawLayers() {
    const TBusyState::TScope Busy(FBusy, TBusy::RebuildingLayers);
    pbLoadProgress->setValue(0);
    // Layer commands that arrived meanwhile find the window busy and are dropped; a pick
    // made meanwhile is cleared below, before the runs change.
    QCoreApplication::processEvents();
    const TRepaintLock Lock(scViewer);
    LeavePlayback(true);
    ClearSelection();
    const TToolpathStyle Style = ToolpathStyleOf(*ViewerOptions);
    TToolpathFigures& Figures = FDocument.Figures();
    if (!FLayerState.ShowLayers())
        Figures.PointsPerLine = JoinLayerRuns(*FScene, Style);
    else if (!FScene->WholeRuns)
        Figures.PointsPerLine = CutRunsByLayer(*FScene, LayerHighlight(), Style);
    else
        ShowLayerRuns(*FScene, LayerHighlight(), Style.ShowFeed);
    WarmPickIndexLater();
    RepaintViewer();
}

bool TfrmMain::HasPoints() const {
    return FDocument.Reader().Points().Count() > 0;
}

void TfrmMain::btnSetLayersClick() {
    if (!HasPoints())
        return;
    const bool WasShown = FLayerState.StartBoundaries();
    SetLayerListCount(0);
    lbLayers->viewport()->update();
    SetButtonImage(btnSetLayers, ilLayersChecked);
    SetButtonImage(btnShowLayers, ilLayersUnchecked);
    if (WasShown)
        RedrawLayers();
}

void TfrmMain::btnShowLayersClick() {
    FLayerState.EndBoundaries();
    SetButtonImage(btnSetLayers, ilLayersUnchecked);
    if (!HasPoints() || !FLayerState.ToggleHighlight())
        return;
    SetButtonImage(btnShowLayers, FLayerState.ShowLayers() ? ilLayersChecked : ilLayersUnchecked);
    SetLayerListCount(static_cast<int>(FLayerState.LayersState().size()));
    RedrawLayers();
}

void TfrmMain::lbLayersClick(int Index) {
    if (!HasPoints() || !FLayerState.ToggleLayer(Index))
        return;
    lbLayers->viewport()->update();
    RedrawLayers();
}

void TfrmMain::lbLayersDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool Selected) {
    const std::vector<double>& Heights = FLayerState.Layers();
    if (Index < 0 || static_cast<std::size_t>(Index) > Heights.size())
        return;
    // While boundaries are being marked the layers have no flags yet: all of them shown.
    const std::vector<bool>& Flags = FLayerState.LayersState();
    const bool Shown = static_cast<std::size_t>(Index) >= Flags.size() || Flags[Index];
    const QPalette& Palette = lbLayers->palette();
    DrawLayerItem(Canvas, FLayersBitmap, Index, Rect, Shown, LayerName(Index), lbLayers->font(),
                  Palette.color(Selected ? QPalette::Highlight : QPalette::Base),
                  Palette.color(QPalette::Text));
}

void TfrmMain::SetLayerListCount(int Count) {
    if (!FLayerListModel)
        return;
    // A new boundary renames the layers around it even when the count stays.
    if (Count == FLayerListModel->Count())
        FLayerListModel->NamesChanged();
    else
        FLayerListModel->SetCount(Count);
}

void TfrmMain::ResetLayerButtons() {
    SetButtonImage(btnSetLayers, ilLayersUnchecked);
    SetButtonImage(btnShowLayers, ilLayersUnchecked);
}

void TfrmMain::SetUpLayerList() {
    FLayerListModel = new TLayerListModel([this](int Index) { return LayerName(Index); }, lbLayers);
    lbLayers->setModel(FLayerListModel);
    lbLayers->setItemDelegate(new TLayerListDelegate(
        [this](QPainter& Canvas, int Index, const QRect& Rect, bool Selected) {
            lbLayersDrawItem(Canvas, Index, Rect, Selected);
        },
        lbLayers));
    lbLayers->setSelectionMode(QAbstractItemView::SingleSelection);
    lbLayers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
