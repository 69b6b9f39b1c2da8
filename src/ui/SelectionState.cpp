/*
 * Saves the colour and width of a picked line object, puts them back on Clear and swaps them for
 * new ones on Restyle. There is room for one saved look, so Clear has to come before the next
 * pick. The highlight must be drawn after SetPicked, or it would be saved as the object's own
 * look.
 */
#include "SelectionState.h"

void TSelectionState::SetPicked(TGLBaseSceneObject* APicked) {
    if (const auto* Lines = dynamic_cast<const TGLLines*>(APicked)) {
        FOldSelColor = Lines->LineColor();
        FOldSelLineWidth = Lines->LineWidth();
    }
    FPicked = APicked;
}

bool TSelectionState::Clear(TGLBaseSceneObject& AParent) {
    bool Changed = false;
    if (FSelection) {
        AParent.FreeChild(FSelection);
        FSelection = nullptr;
        Changed = true;
    }
    if (auto* Picked = dynamic_cast<TGLLines*>(FPicked)) {
        Picked->SetLineColor(FOldSelColor);
        Picked->SetLineWidth(FOldSelLineWidth);
        Changed = true;
    }
    FPicked = nullptr;
    return Changed;
}

const TGLLines& TSelectionState::ShownAs(const TGLLines& ALines) const {
    if (&ALines == FSelection)
        if (const auto* Picked = dynamic_cast<const TGLLines*>(FPicked))
            return *Picked;
    return ALines;
}

void TSelectionState::Restyle(TGLLines& ALines, const std::function<void(TGLLines&)>& AStyle) {
    if (&ALines != FPicked) {
        AStyle(ALines);
        return;
    }
    const TColor Color = ALines.LineColor();
    const float Width = ALines.LineWidth();
    // A picked object whose look still equals the saved one carries no highlight yet and simply
    // keeps the new style.
    const bool Highlighted = Color != FOldSelColor || Width != FOldSelLineWidth;
    AStyle(ALines);
    FOldSelColor = ALines.LineColor();
    FOldSelLineWidth = ALines.LineWidth();
    if (Highlighted) {
        ALines.SetLineColor(Color);
        ALines.SetLineWidth(Width);
    }
}
