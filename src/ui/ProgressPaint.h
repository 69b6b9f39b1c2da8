#pragma once
// Spaces out the painting of a progress bar during a long job. A bar paints itself at once
// whenever its value moves it, and every paint of a window that holds an OpenGL view composes
// the whole window anew (some milliseconds each with software OpenGL): a load sets its bar
// some forty times, many of them within a few milliseconds. While the object lives the bar's
// value changes as before, but it is painted at most every PaintEvery.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class QProgressBar;

class TProgressPaint {
public:
    static constexpr int PaintEvery = 100; // ms

    explicit TProgressPaint(QProgressBar* ABar);
    // The bar paints itself again as it did, its latest value at the next event loop.
    ~TProgressPaint();
    TProgressPaint(const TProgressPaint&) = delete;
    TProgressPaint& operator=(const TProgressPaint&) = delete;

private:
    void Paint();

    QPointer<QProgressBar> FBar;
    bool FWasEnabled;
    QTimer FTimer;
};
