#pragma once
// A plain rectangle filled with a brush colour inside a one-pixel pen frame, with a tag
// number and a mouse-press notification (the dialogs use it for clickable squares).
#include <QColor>
#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* Parent = nullptr);

    QColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(const QColor& Value);
    QColor PenColor() const { return FPenColor; }
    void SetPenColor(const QColor& Value);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

signals:
    // Button is the button pressed; Buttons all buttons down at that moment.
    void MouseDown(TShape* Sender, Qt::MouseButton Button, Qt::MouseButtons Buttons);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    QColor FBrushColor = Qt::white;
    QColor FPenColor = Qt::black;
    int FTag = 0;
};
