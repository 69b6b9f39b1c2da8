/*
 * Lays out, draws and hit-tests a grid of colour cells held in one flat list, standard colours
 * first and system colours after them. CellRect holds the geometry, and painting, hit-testing,
 * tool tips and the size hint all go through it, so they agree on where a cell is. Mouse moves
 * only change the hot cell; releasing the left button over a cell makes its colour current and
 * emits ColorPicked. Changes to the cell list go through RebuildCells, which also drops the hot
 * index.
 */
#include "ColorPalette.h"

#include "SystemColors.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace {

// The sixteen basic colours, then the four extra system-palette colours and the light
// colours the viewer uses by default.
constexpr std::array<TColor, 24> CStandardColors = {
    RGBColor(0, 0, 0),       RGBColor(128, 0, 0),     RGBColor(0, 128, 0),
    RGBColor(128, 128, 0),   RGBColor(0, 0, 128),     RGBColor(128, 0, 128),
    RGBColor(0, 128, 128),   RGBColor(128, 128, 128), RGBColor(192, 192, 192),
    RGBColor(255, 0, 0),     RGBColor(0, 255, 0),     RGBColor(255, 255, 0),
    RGBColor(0, 0, 255),     RGBColor(255, 0, 255),   RGBColor(0, 255, 255),
    RGBColor(255, 255, 255), RGBColor(192, 220, 192), RGBColor(166, 202, 240),
    RGBColor(255, 251, 240), RGBColor(160, 160, 164), RGBColor(255, 255, 128),
    RGBColor(128, 255, 128), RGBColor(128, 255, 255), RGBColor(255, 128, 128),
};

} // namespace

TColorPalette::TColorPalette(QWidget* Parent) : QWidget(Parent) {
    // Without tracking, Qt sends move events only while a button is held, and the hot frame would
    // not follow the pointer.
    setMouseTracking(true);
    RebuildCells();
}

void TColorPalette::RebuildCells() {
    FCells.assign(CStandardColors.begin(), CStandardColors.end());
    FStandardCount = static_cast<int>(FCells.size());
    if (FShowSystemColors)
        for (const TSystemColorInfo& Info : SystemColorTable())
            FCells.push_back(Info.Color);
    // The hot index refers to the old list, so it must not survive a rebuild.
    FHot = -1;
    updateGeometry();
    update();
}

void TColorPalette::SetShowSystemColors(bool Value) {
    if (Value == FShowSystemColors)
        return;
    FShowSystemColors = Value;
    RebuildCells();
}

void TColorPalette::SetSpacing(int Value) {
    FSpacing = std::max(Value, 0);
    updateGeometry();
    update();
}

void TColorPalette::SetCurrent(TColor Value) {
    FCurrent = Value;
    update();
}

// The system section starts on a fresh row below the standard one, pushed down by SectionGap. With
// spacing 4 the step is 20 and the margin 4, so cell 24, the first system colour, gets row 3 and
// top 4 + 60 + 8 = 72. An index out of range gives an empty rectangle.
QRect TColorPalette::CellRect(int Index) const {
    if (Index < 0 || Index >= CellCount())
        return {};
    const bool System = Index >= FStandardCount;
    const int InSection = System ? Index - FStandardCount : Index;
    const int StandardRows = (FStandardCount + Columns - 1) / Columns;
    int Row = InSection / Columns + (System ? StandardRows : 0);
    const int Step = CellSize + FSpacing;
    const int Top = Margin() + Row * Step + (System ? SectionGap() : 0);
    return QRect(Margin() + (InSection % Columns) * Step, Top, CellSize, CellSize);
}

// Each cell is widened by half the spacing, so a click in the gap still finds a neighbour. Returns
// -1 outside the cells.
int TColorPalette::CellAt(QPoint P) const {
    for (int I = 0; I < CellCount(); ++I)
        if (CellRect(I)
                .adjusted(-FSpacing / 2, -FSpacing / 2, FSpacing / 2, FSpacing / 2)
                .contains(P))
            return I;
    return -1;
}

QSize TColorPalette::sizeHint() const {
    const QRect Last = CellRect(CellCount() - 1);
    const int Width = 2 * Margin() + Columns * CellSize + (Columns - 1) * FSpacing;
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1.
    return QSize(Width, Last.bottom() + 1 + Margin());
}

void TColorPalette::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    if (FShowSystemColors && CellCount() > FStandardCount) {
        // The middle of the gap between the sections: with spacing 4, 72 - 6 = 66.
        const int Y = CellRect(FStandardCount).top() - (FSpacing + SectionGap()) / 2;
        Painter.setPen(palette().color(QPalette::Mid));
        Painter.drawLine(Margin(), Y, width() - Margin(), Y);
    }
    for (int I = 0; I < CellCount(); ++I) {
        const QRect R = CellRect(I);
        // The hot frame wins over the current one when both fall on the same cell.
        if (I == FHot || FCells[I] == FCurrent) {
            const QColor Frame = palette().color(I == FHot ? QPalette::Highlight : QPalette::Text);
            Painter.setPen(QPen(Frame, 1));
            Painter.setBrush(Qt::NoBrush);
            Painter.drawRect(R.adjusted(-2, -2, 1, 1));
        }
        Painter.setPen(palette().color(QPalette::Dark));
        Painter.setBrush(ToQColor(FCells[I]));
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, so these are
        // reduced to stay inside the cell.
        Painter.drawRect(R.adjusted(0, 0, -1, -1));
    }
}

void TColorPalette::mouseMoveEvent(QMouseEvent* Event) {
    const int Hot = CellAt(Event->position().toPoint());
    if (Hot != FHot) {
        FHot = Hot;
        update();
    }
}

void TColorPalette::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton)
        return;
    const int Cell = CellAt(Event->position().toPoint());
    if (Cell < 0)
        return;
    FCurrent = FCells[Cell];
    update();
    // Emitted last, so a handler already sees the new current colour; picking the current colour
    // again is reported too.
    emit ColorPicked(FCells[Cell]);
}

void TColorPalette::leaveEvent(QEvent*) {
    FHot = -1;
    update();
}

bool TColorPalette::event(QEvent* Event) {
    if (Event->type() == QEvent::ToolTip) {
        auto* Help = static_cast<QHelpEvent*>(Event);
        const int Cell = CellAt(Help->pos());
        // Passing the cell's rectangle makes Qt hide the tip once the pointer leaves that cell.
        if (Cell >= 0)
            QToolTip::showText(Help->globalPos(), ColorCaption(FCells[Cell]), this, CellRect(Cell));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(Event);
}
