#pragma once
// The Z layers of the program on screen: the boundary heights the user marked, one visibility
// flag per layer once highlighting has been switched on, and the two modes of the Layers tab
// (marking boundaries with clicks in the view, highlighting the path by layer).
#include <cstdint>
#include <vector>

class TLayerState {
public:
    const std::vector<double>& Layers() const { return FLayers; } // boundaries in Z, ascending
    const std::vector<bool>& LayersState() const { return FLayersState; }
    bool AskLayers() const { return FAskLayers; }   // clicks in the view mark boundaries
    bool ShowLayers() const { return FShowLayers; } // the path shows its layers

    // The layer of height Z (Layers.h).
    std::int32_t LayerIndexOf(float Z) const;
    // Layer L has its flag set.
    bool LayerShown(std::int32_t L) const;

    // No boundaries and no layer flags (a program is being loaded); the modes stay.
    void ClearLayers();
    // Both modes off (a new program is shown).
    void EndModes();

    // Boundary mode on: highlighting goes off and the boundaries and flags are dropped. True
    // when highlighting was on, so that the path must be built again.
    bool StartBoundaries();
    // Boundary mode off, the boundaries kept.
    void EndBoundaries() { FAskLayers = false; }
    void AddBoundary(double Z);
    // Ends boundary mode, then turns highlighting on or off with every layer shown again.
    // False, and the highlighting stays as it is, without boundaries.
    bool ToggleHighlight();
    // Hides a shown layer or shows a hidden one. False, and nothing changes, for an index
    // without a flag.
    bool ToggleLayer(std::int32_t Index);

private:
    std::vector<double> FLayers;
    std::vector<bool> FLayersState;
    bool FAskLayers = false;
    bool FShowLayers = false;
};
