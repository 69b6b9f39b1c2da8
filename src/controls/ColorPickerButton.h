#pragma once
// A flat button that shows a colour: its main part reports a click (the owner opens a full
// colour dialog there), and its drop-down part opens a palette from which SelectionColor
// is picked directly. The colour may be a system colour, drawn in its current value.
#include "ColorPalette.h"
#include "Colors.h"

#include <QToolButton>

class QMenu;

class TColorPickerButton : public QToolButton {
    Q_OBJECT
public:
    explicit TColorPickerButton(QWidget* Parent = nullptr);

    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor Value);

    bool Flat() const { return autoRaise(); }
    void SetFlat(bool Value) { setAutoRaise(Value); }
    bool ShowSystemColors() const { return FPalette->ShowSystemColors(); }
    void SetShowSystemColors(bool Value) { FPalette->SetShowSystemColors(Value); }
    int PaletteSpacing() const { return FPalette->Spacing(); }
    void SetPaletteSpacing(int Value) { FPalette->SetSpacing(Value); }

    // The drop-down palette.
    TColorPalette* Palette() const { return FPalette; }
    // The rectangle in which the colour is shown.
    QRect SwatchRect() const;

signals:
    void SelectionColorChanged(TColor Color);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TColor FSelectionColor = clBlack;
    QMenu* FMenu = nullptr;
    TColorPalette* FPalette = nullptr;
};
