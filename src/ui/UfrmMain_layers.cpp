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

std::int32_t TfrmMain::LayerIndexOf(float Z) const {
    return ::LayerIndexOf(FLayers, Z);
}

bool TfrmMain::LayerShown(std::int32_t L) const {
    return L >= 0 && static_cast<std::size_t>(L) < FLayersState.size() && FLayersState[L];
}

void TfrmMain::AddLayerBoundary(int X, int Y) {
    TVector4f P;
    // A ray that misses the reference plane marks no height.
    if (!ScreenToPlane(scViewer->Buffer(), FViewMode, X, Y, P))
        return;
    FLayers.push_back(static_cast<double>(P.Z));
    SortDoubleArray(FLayers);
}

void TfrmMain::RebuildLayers() {
    const TBusyCursor Busy;
    FUpdatingLayers = true;
    struct TRestore {
        TfrmMain* Form;
        ~TRestore() {
            Form->FUpdatingLayers = false;
            Form->pbLoadProgress->hide();
        }
    } Restore{this};
    pbLoadProgress->setValue(0);
    pbLoadProgress->show();
    BuildScene(FCurView, true);
}

void TfrmMain::btnSetLayersClick() {
    if (FUpdatingLayers || FLoading || FReader->Points().Count() == 0)
        return;
    const bool WasShown = FShowLayers;
    FShowLayers = false;
    FLayers.clear();
    FLayersState.clear();
    SetLayerListCount(0);
    lbLayers->viewport()->update();
    SetButtonImage(btnSetLayers, ilLayersChecked);
    SetButtonImage(btnShowLayers, ilLayersUnchecked);
    if (WasShown)
        RebuildLayers();
    FAskLayers = true;
}

void TfrmMain::btnShowLayersClick() {
    FAskLayers = false;
    SetButtonImage(btnSetLayers, ilLayersUnchecked);
    if (FLayers.empty() || FReader->Points().Count() == 0 || FUpdatingLayers || FLoading)
        return;
    FShowLayers = !FShowLayers;
    SetButtonImage(btnShowLayers, FShowLayers ? ilLayersChecked : ilLayersUnchecked);
    FLayersState.assign(FLayers.size() + 1, true);
    SetLayerListCount(static_cast<int>(FLayersState.size()));
    RebuildLayers();
}

void TfrmMain::lbLayersClick(int Index) {
    if (FLayersState.empty() || FReader->Points().Count() == 0 || Index < 0 ||
        static_cast<std::size_t>(Index) >= FLayersState.size() || FUpdatingLayers || FLoading)
        return;
    FLayersState[Index] = !FLayersState[Index];
    lbLayers->viewport()->update();
    RebuildLayers();
}

void TfrmMain::lbLayersDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool Selected) {
    if (FLayersState.empty() || Index < 0 || static_cast<std::size_t>(Index) >= FLayersState.size())
        return;
    const QPalette& Palette = lbLayers->palette();
    DrawLayerItem(Canvas, FLayersBitmap, Index, Rect, FLayersState[Index], lbLayers->font(),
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
