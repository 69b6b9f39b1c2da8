#pragma once
// A grid of colour cells to pick from: the standard colours and, when asked for, the
// named system colours (drawn in their current palette value, with their names as tool
// tips). A click on a cell reports its colour value.
#include "Colors.h"

#include <QWidget>

#include <vector>

class TColorPalette : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 8;
    static constexpr int CellSize = 16;

    explicit TColorPalette(QWidget* Parent = nullptr);

    bool ShowSystemColors() const { return FShowSystemColors; }
    void SetShowSystemColors(bool Value);
    // Gap in pixels between neighbouring cells.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    // The cell drawn as the current one.
    TColor Current() const { return FCurrent; }
    void SetCurrent(TColor Value);

    // Cells in order: standard colours first, then system colours.
    int CellCount() const { return static_cast<int>(FCells.size()); }
    TColor CellColor(int Index) const { return FCells[Index]; }
    QRect CellRect(int Index) const;
    int CellAt(QPoint P) const;

    QSize sizeHint() const override;

signals:
    void ColorPicked(TColor Color);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void RebuildCells();
    int Margin() const { return FSpacing / 2 + 2; }
    // Extra room between the standard and the system colours.
    int SectionGap() const { return FSpacing + 4; }

    std::vector<TColor> FCells;
    int FStandardCount = 0;
    bool FShowSystemColors = true;
    int FSpacing = 4;
    TColor FCurrent = clBlack;
    int FHot = -1;
};
