/*
 * Joins a tool button to a drop-down palette and paints the selected colour over the button's main
 * part. A pick in the palette and a call from outside both end in SetSelectionColor, which updates
 * mark, tool tip and swatch and then emits the change.
 */
#include "ColorPickerButton.h"

#include "SystemColors.h"

#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QWidgetAction>

TColorPickerButton::TColorPickerButton(QWidget* Parent) : QToolButton(Parent) {
    setPopupMode(QToolButton::MenuButtonPopup);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    FMenu = new QMenu(this);
    FPalette = new TColorPalette(FMenu);
    auto* Action = new QWidgetAction(FMenu);
    Action->setDefaultWidget(FPalette);
    FMenu->addAction(Action);
    setMenu(FMenu);
    connect(FPalette, &TColorPalette::ColorPicked, this, [this](TColor C) {
        // The menu is closed before the colour changes, so handlers of SelectionColorChanged do
        // not run under an open popup.
        FMenu->close();
        SetSelectionColor(C);
    });
    connect(FMenu, &QMenu::aboutToShow, this, [this] { FPalette->SetCurrent(FSelectionColor); });
    // SetSelectionColor returns early for an unchanged colour, so the initial tip has to be set
    // here.
    setToolTip(ColorCaption(FSelectionColor));
}

void TColorPickerButton::SetSelectionColor(TColor Value) {
    if (Value == FSelectionColor)
        return;
    FSelectionColor = Value;
    FPalette->SetCurrent(Value);
    setToolTip(ColorCaption(Value));
    update();
    emit SelectionColorChanged(Value);
}

QRect TColorPickerButton::SwatchRect() const {
    QStyleOptionToolButton Option;
    initStyleOption(&Option);
    const QRect Main =
        style()->subControlRect(QStyle::CC_ToolButton, &Option, QStyle::SC_ToolButton, this);
    return Main.adjusted(4, 4, -4, -4);
}

void TColorPickerButton::paintEvent(QPaintEvent* Event) {
    QToolButton::paintEvent(Event);
    QPainter Painter(this);
    const QRect R = SwatchRect();
    Painter.setPen(palette().color(isEnabled() ? QPalette::Dark : QPalette::Mid));
    // A disabled button hides its colour behind the plain button colour.
    Painter.setBrush(isEnabled() ? ToQColor(FSelectionColor) : palette().color(QPalette::Button));
    Painter.drawRect(R.adjusted(0, 0, -1, -1));
}
