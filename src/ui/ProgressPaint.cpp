#include "ProgressPaint.h"

#include <QProgressBar>

TProgressPaint::TProgressPaint(QProgressBar* ABar)
    : FBar(ABar), FWasEnabled(ABar->updatesEnabled()) {
    FBar->setUpdatesEnabled(false);
    FTimer.setInterval(PaintEvery);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Paint(); });
    FTimer.start();
}

TProgressPaint::~TProgressPaint() {
    FTimer.stop();
    if (FBar)
        FBar->setUpdatesEnabled(FWasEnabled);
}

// Called by the timer from the event handling the job does anyway.
void TProgressPaint::Paint() {
    if (!FBar || !FWasEnabled)
        return;
    FBar->setUpdatesEnabled(true);
    FBar->repaint();
    FBar->setUpdatesEnabled(false);
}
