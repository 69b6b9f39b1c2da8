#include "moxPaint.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QRect>

namespace {

QColor ToQColor(TColor C) {
    return QColor(RedOf(C), GreenOf(C), BlueOf(C));
}

} // namespace

void FillGradient(QPainter& DC, const QRect& Rect, TColor FromColor, TColor ToColor,
                  bool Horizontal) {
    // The colour runs from the centre of the first pixel column (row) to that of the last.
    const QPointF Start = QPointF(Rect.topLeft()) + QPointF(0.5, 0.5);
    const QPointF End = Horizontal ? QPointF(Rect.right() + 0.5, Start.y())
                                   : QPointF(Start.x(), Rect.bottom() + 0.5);
    QLinearGradient Gradient(Start, End);
    Gradient.setColorAt(0, ToQColor(FromColor));
    Gradient.setColorAt(1, ToQColor(ToColor));
    DC.fillRect(Rect, Gradient);
}
