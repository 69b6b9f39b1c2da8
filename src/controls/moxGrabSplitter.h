#pragma once
// A splitter whose handles show a grip: five small dimples in the middle of the bar,
// in a column on an upright bar and in a row on a lying one. Dragging, minimum sizes
// and collapsing stay the standard splitter's behaviour.
#include <QSplitter>
#include <QSplitterHandle>

class TmoxGrabSplitterHandle : public QSplitterHandle {
    Q_OBJECT
public:
    TmoxGrabSplitterHandle(Qt::Orientation Orientation, QSplitter* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

class TmoxGrabSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TmoxGrabSplitter(QWidget* Parent = nullptr);
    explicit TmoxGrabSplitter(Qt::Orientation Orientation, QWidget* Parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};

// Paints the grip of a handle of the given size: the fill in the bar's colour and the five
// dimples. Upright is true for a bar between side-by-side widgets.
void PaintGrabHandle(QPainter& Painter, const QRect& ClientRect, bool Upright,
                     const QPalette& Palette);
