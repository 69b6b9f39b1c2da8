// Z layers: boundary heights clicked in the view, highlighting the path by layer, and the
// layer list in which each layer is hidden and shown again.
#include "UfrmMain.h"

#include "GLSceneViewer.h"
#include "GuiHelpers.h"
#include "LayerList.h"
#include "Layers.h"
#include "ViewMath.h"
#include "gCodeReader.h"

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
}

void TfrmMain::RebuildLayers() {
    const TBusyState::TScope Busy(FBusy, TBusy::RebuildingLayers);
    pbLoadProgress->setValue(0);
    BuildScene(FCurView, true);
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
        RebuildLayers();
}

void TfrmMain::btnShowLayersClick() {
    FLayerState.EndBoundaries();
    SetButtonImage(btnSetLayers, ilLayersUnchecked);
    if (!HasPoints() || !FLayerState.ToggleHighlight())
        return;
    SetButtonImage(btnShowLayers, FLayerState.ShowLayers() ? ilLayersChecked : ilLayersUnchecked);
    SetLayerListCount(static_cast<int>(FLayerState.LayersState().size()));
    RebuildLayers();
}

void TfrmMain::lbLayersClick(int Index) {
    if (!HasPoints() || !FLayerState.ToggleLayer(Index))
        return;
    lbLayers->viewport()->update();
    RebuildLayers();
}

void TfrmMain::lbLayersDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool Selected) {
    const std::vector<bool>& Shown = FLayerState.LayersState();
    if (Index < 0 || static_cast<std::size_t>(Index) >= Shown.size())
        return;
    const QPalette& Palette = lbLayers->palette();
    DrawLayerItem(Canvas, FLayersBitmap, Index, Rect, Shown[Index], lbLayers->font(),
                  Palette.color(Selected ? QPalette::Highlight : QPalette::Base),
                  Palette.color(QPalette::Text));
}

void TfrmMain::SetLayerListCount(int Count) {
    if (FLayerListModel)
        FLayerListModel->SetCount(Count);
}

void TfrmMain::ResetLayerButtons() {
    SetButtonImage(btnSetLayers, ilLayersUnchecked);
    SetButtonImage(btnShowLayers, ilLayersUnchecked);
}

void TfrmMain::SetUpLayerList() {
    FLayerListModel = new TLayerListModel(lbLayers);
    lbLayers->setModel(FLayerListModel);
    lbLayers->setItemDelegate(new TLayerListDelegate(
        [this](QPainter& Canvas, int Index, const QRect& Rect, bool Selected) {
            lbLayersDrawItem(Canvas, Index, Rect, Selected);
        },
        lbLayers));
    lbLayers->setSelectionMode(QAbstractItemView::SingleSelection);
    lbLayers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
