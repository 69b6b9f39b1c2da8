/*
 * Paints a filled, framed rectangle from two stored colours, repainting only when one really
 * changes, and announces each mouse press.
 */
#include "Shape.h"

#include <QMouseEvent>
#include <QPainter>

TShape::TShape(QWidget* Parent) : QWidget(Parent) {}

void TShape::SetBrushColor(const QColor& Value) {
    if (Value == FBrushColor)
        return;
    FBrushColor = Value;
    update();
}

void TShape::SetPenColor(const QColor& Value) {
    if (Value == FPenColor)
        return;
    FPenColor = Value;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.fillRect(rect(), FBrushColor);
    Painter.setPen(FPenColor);
    Painter.setBrush(Qt::NoBrush);
    // The outline reaches one pixel past the rectangle's size: a 10-pixel width becomes 9, drawing
    // columns 0 to 9.
    Painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TShape::mousePressEvent(QMouseEvent* Event) {
    emit MouseDown(this, Event->button(), Event->buttons());
    QWidget::mousePressEvent(Event);
}
