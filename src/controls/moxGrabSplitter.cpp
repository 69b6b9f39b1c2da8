#include "moxGrabSplitter.h"

#include <QPainter>

namespace {
constexpr int DimpleCount = 5;
constexpr int DimpleSize = 3;
} // namespace

void PaintGrabHandle(QPainter& Painter, const QRect& ClientRect, bool Upright,
                     const QPalette& Palette) {
    Painter.fillRect(ClientRect, Palette.color(QPalette::Button));
    // Centre from the exclusive right and bottom edges, as integer halves.
    int CX = (ClientRect.left() + ClientRect.left() + ClientRect.width()) / 2;
    int CY = (ClientRect.top() + ClientRect.top() + ClientRect.height()) / 2;
    int DX = 0;
    int DY = 0;
    if (Upright) {
        DY = DimpleSize;
        CX -= 1;
    } else {
        DX = DimpleSize;
        CY -= 1;
    }
    const int X = CX - 2 * DX;
    const int Y = CY - 2 * DY;
    const QColor Light = Palette.color(QPalette::Light);
    const QColor Shadow = Palette.color(QPalette::Dark);
    for (int I = 0; I < DimpleCount; ++I) {
        // A light tile whose upper-left 2 x 2 pixels are shadowed: the right column and the
        // bottom row stay light.
        const int TX = X + I * DX;
        const int TY = Y + I * DY;
        Painter.fillRect(TX, TY, DimpleSize, DimpleSize, Light);
        Painter.fillRect(TX, TY, DimpleSize - 1, DimpleSize - 1, Shadow);
    }
}

TmoxGrabSplitterHandle::TmoxGrabSplitterHandle(Qt::Orientation Orientation, QSplitter* Parent)
    : QSplitterHandle(Orientation, Parent) {}

void TmoxGrabSplitterHandle::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    // A horizontal splitter lays its widgets side by side: its handles stand upright.
    PaintGrabHandle(Painter, rect(), orientation() == Qt::Horizontal, palette());
}

TmoxGrabSplitter::TmoxGrabSplitter(QWidget* Parent) : QSplitter(Parent) {}

TmoxGrabSplitter::TmoxGrabSplitter(Qt::Orientation Orientation, QWidget* Parent)
    : QSplitter(Orientation, Parent) {}

QSplitterHandle* TmoxGrabSplitter::createHandle() {
    return new TmoxGrabSplitterHandle(orientation(), this);
}
