#pragma once
// The strip under the 3D view for playing a program back: the play/pause button, a slider
// over the program's run time, the moment and the whole time, and the speed.
#include <QWidget>

class QAction;
class QLabel;
class QSlider;
class QToolButton;

class TPlaybackBar : public QWidget {
    Q_OBJECT

public:
    // APlayPause is the action the button runs.
    TPlaybackBar(QAction* APlayPause, QWidget* AParent = nullptr);

    // The moment AMoment of ATotal seconds; AUntimed marks a move without a feed rate.
    void Show(double AMoment, double ATotal, bool AUntimed);
    void ShowSpeed(const QString& ASpeed);
    QSlider* Slider() const { return FSlider; }

signals:
    // The user dragged or clicked the slider to the moment ASeconds.
    void SeekRequested(double ASeconds);

private:
    static constexpr double Steps = 10; // slider steps a second

    QToolButton* FPlay;
    QSlider* FSlider;
    QLabel* FTime;
    QLabel* FSpeed;
    double FTotal = 0;
};
