/*
 * Paints its text panels side by side and maps pointer positions back to them. GetPanelRect
 * derives the geometry from the stored widths; painting, single-panel repaints and the hit test in
 * GetPanelAt all build on it. The mouse handlers turn a hit into a tool tip or a click callback.
 * FOldPanel remembers the panel whose hint was last shown, so that moving within it does not show
 * the hint again.
 */
#include "moxStatusBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>

namespace {
// Panels begin below a two-pixel border; a two-pixel gap separates neighbouring panels.
constexpr int PanelTop = 2;
constexpr int PanelGap = 2;
constexpr int TextIndent = 3;
} // namespace

TmoxStatusBar::TmoxStatusBar(QWidget* Parent) : QStatusBar(Parent) {
    setSizeGripEnabled(false);
    // Without tracking, Qt sends move events only while a button is held, and hints would not
    // follow the pointer.
    setMouseTracking(true);
}

int TmoxStatusBar::AddPanel(int Width, const QString& Text) {
    FPanels.push_back({Text, Width});
    update();
    return PanelCount() - 1;
}

void TmoxStatusBar::ClearPanels() {
    FPanels.clear();
    // The remembered index could otherwise match a different panel added later.
    FOldPanel = NoPanel;
    update();
}

QString TmoxStatusBar::PanelText(int Index) const {
    return Index >= 0 && Index < PanelCount() ? FPanels[Index].Text : QString();
}

void TmoxStatusBar::SetPanelText(int Index, const QString& Text) {
    if (Index < 0 || Index >= PanelCount() || FPanels[Index].Text == Text)
        return;
    FPanels[Index].Text = Text;
    // A text does not affect the layout, so one rectangle is enough; in simple-text mode the
    // panels are not on screen.
    if (!FSimplePanel)
        update(GetPanelRect(Index));
}

int TmoxStatusBar::PanelWidth(int Index) const {
    return Index >= 0 && Index < PanelCount() ? FPanels[Index].Width : 0;
}

void TmoxStatusBar::SetPanelWidth(int Index, int Width) {
    if (Index < 0 || Index >= PanelCount())
        return;
    FPanels[Index].Width = Width;
    // A new width shifts the panels to its right, so the whole bar is repainted.
    update();
}

void TmoxStatusBar::SetSimplePanel(bool Value) {
    if (FSimplePanel == Value)
        return;
    FSimplePanel = Value;
    update();
}

void TmoxStatusBar::SetSimpleText(const QString& Value) {
    if (FSimpleText == Value)
        return;
    FSimpleText = Value;
    if (FSimplePanel)
        update();
}

QRect TmoxStatusBar::GetPanelRect(int Index) const {
    if (Index < 0 || Index >= PanelCount())
        return {};
    int Left = 0;
    for (int I = 0; I < Index; ++I)
        Left += FPanels[I].Width;
    const bool Last = Index == PanelCount() - 1;
    // With widths 100, 80 and 50 in a 400-pixel bar, the panels start at 0, 100 and 180, and the
    // last one ends at 400 whatever its width. In a 150-pixel bar, max() keeps that end at 180,
    // which gives an empty rectangle instead of a negative width.
    const int Right = Last ? std::max(width(), Left) : Left + FPanels[Index].Width;
    // QRect keeps the inclusive right and bottom edges: build it from the exclusive ones.
    return QRect(QPoint(Left, PanelTop), QPoint(Right - 1, height() - 1));
}

int TmoxStatusBar::GetPanelAt(int X, int Y) const {
    // The rectangles include the gap on their right, so a point in a gap belongs to the panel
    // before it.
    for (int I = 0; I < PanelCount(); ++I)
        if (GetPanelRect(I).contains(X, Y))
            return I;
    return NoPanel;
}

void TmoxStatusBar::PaintPanel(QPainter& Painter, const QRect& R, const QString& Text) const {
    qDrawShadePanel(&Painter, R, palette(), true, 1);
    const QRect TextRect = R.adjusted(TextIndent, 1, -TextIndent, -1);
    const QString Shown = fontMetrics().elidedText(Text, Qt::ElideRight, TextRect.width());
    Painter.setPen(palette().color(QPalette::WindowText));
    Painter.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter, Shown);
}

// The base class is not called, so texts given to QStatusBar::showMessage are not drawn.
void TmoxStatusBar::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.fillRect(rect(), palette().color(QPalette::Window));
    if (FSimplePanel) {
        PaintPanel(Painter, QRect(0, PanelTop, width(), height() - PanelTop), FSimpleText);
        return;
    }
    for (int I = 0; I < PanelCount(); ++I) {
        QRect R = GetPanelRect(I);
        // The gap comes out of the panel's own width: a panel of width 100 at 0 is painted over
        // pixels 0 to 97.
        if (I < PanelCount() - 1)
            R.setRight(R.right() - PanelGap);
        PaintPanel(Painter, R, FPanels[I].Text);
    }
}

void TmoxStatusBar::resizeEvent(QResizeEvent* Event) {
    QStatusBar::resizeEvent(Event);
    emit Resized();
}

void TmoxStatusBar::mouseMoveEvent(QMouseEvent* Event) {
    setToolTip(QString());
    const QPoint Pos = Event->position().toPoint();
    const int P = GetPanelAt(Pos);
    if (P == NoPanel || P == FOldPanel)
        return;
    QToolTip::hideText();
    if (P < FHints.size()) {
        FOldPanel = P;
        setToolTip(FHints[P]);
        QToolTip::showText(mapToGlobal(Pos), FHints[P], this);
    }
    QStatusBar::mouseMoveEvent(Event);
}

void TmoxStatusBar::mouseReleaseEvent(QMouseEvent* Event) {
    QStatusBar::mouseReleaseEvent(Event);
    if (Event->button() != Qt::LeftButton)
        return;
    // The position at release decides the panel, wherever the button went down.
    const int P = GetPanelAt(Event->position().toPoint());
    if (P != NoPanel && OnClickPanel)
        OnClickPanel(this, P);
}

void TmoxStatusBar::enterEvent(QEnterEvent* Event) {
    // Forgetting the last panel lets its hint appear again on a new visit.
    FOldPanel = NoPanel;
    QStatusBar::enterEvent(Event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TmoxStatusBar::leaveEvent(QEvent* Event) {
    FOldPanel = NoPanel;
    QStatusBar::leaveEvent(Event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
