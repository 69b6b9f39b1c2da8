/*
 * Keeps the Z boundaries and a shown flag per layer. StartBoundaries empties both, AddBoundary
 * collects boundaries in sorted order, and ToggleHighlight sizes the flags; between the first and
 * the last of these LayerShown and ToggleLayer return false.
 */
#include "LayerState.h"

#include "Layers.h"

std::int32_t TLayerState::LayerIndexOf(float Z) const {
    return ::LayerIndexOf(FLayers, Z);
}

bool TLayerState::LayerShown(std::int32_t L) const {
    return L >= 0 && static_cast<std::size_t>(L) < FLayersState.size() && FLayersState[L];
}

void TLayerState::ClearLayers() {
    FLayersState.clear();
    FLayers.clear();
}

void TLayerState::EndModes() {
    FAskLayers = false;
    FShowLayers = false;
}

bool TLayerState::StartBoundaries() {
    const bool WasShown = FShowLayers;
    FShowLayers = false;
    ClearLayers();
    FAskLayers = true;
    return WasShown;
}

void TLayerState::AddBoundary(double Z) {
    FLayers.push_back(Z);
    SortDoubleArray(FLayers);
}

bool TLayerState::ToggleHighlight() {
    FAskLayers = false;
    if (FLayers.empty())
        return false;
    FShowLayers = !FShowLayers;
    // Three boundaries separate four layers. Switching off resets the flags too, so hidden layers
    // come back.
    FLayersState.assign(FLayers.size() + 1, true);
    return true;
}

bool TLayerState::ToggleLayer(std::int32_t Index) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= FLayersState.size())
        return false;
    FLayersState[Index] = !FLayersState[Index];
    return true;
}
