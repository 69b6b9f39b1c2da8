// Commands of the main window whose concern has not been written yet: each does nothing.
// A concern that implements one of them deletes its definition here.
#include "UfrmMain.h"

// ---- Settings ---------------------------------------------------------------------------------
void TfrmMain::ApplyOptions() {}


// ---- Selection ----------------------------------------------------------------------------------
void TfrmMain::ClearSelection() {
    FPicked = nullptr;
    FSelection = nullptr;
}
void TfrmMain::PickSegment(TGLBaseSceneObject* APicked, int, int) {
    FPicked = APicked;
}
void TfrmMain::ShowSelectionInfo() {}
void TfrmMain::PickAt(int, int) {}
void TfrmMain::lbFileTextClick(int) {}

// ---- Z layers -----------------------------------------------------------------------------------
std::int32_t TfrmMain::LayerIndexOf(float) const {
    return -1;
}
void TfrmMain::AddLayerBoundary(int, int) {}
void TfrmMain::btnSetLayersClick() {}
void TfrmMain::btnShowLayersClick() {}
void TfrmMain::lbLayersClick(int) {}
void TfrmMain::SetLayerListCount(int) {}
void TfrmMain::ResetLayerButtons() {}
void TfrmMain::SetUpLayerList() {}
