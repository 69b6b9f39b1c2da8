/*
 * Shows a playback position and reports the user's seeks. Show maps seconds to slider steps with
 * signals blocked, and the slider's own changes are mapped back to seconds and sent as
 * SeekRequested.
 */
#include "PlaybackBar.h"

#include "PlaybackTexts.h"
#include "RunTime.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>

TPlaybackBar::TPlaybackBar(QAction* APlayPause, QWidget* AParent) : QWidget(AParent) {
    setObjectName(QStringLiteral("pnlPlayback"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // the view takes the height
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(0, 2, 0, 0);
    FPlay = new QToolButton;
    FPlay->setObjectName(QStringLiteral("btnPlayPause"));
    FPlay->setDefaultAction(APlayPause);
    FPlay->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FPlay->setFocusPolicy(Qt::NoFocus);
    Row->addWidget(FPlay);
    FSlider = new QSlider(Qt::Horizontal);
    FSlider->setObjectName(QStringLiteral("sldPlayback"));
    FSlider->setFocusPolicy(Qt::NoFocus);
    FSlider->setRange(0, 0);
    Row->addWidget(FSlider, 1);
    FTime = new QLabel;
    FTime->setObjectName(QStringLiteral("lblPlaybackTime"));
    Row->addWidget(FTime);
    FSpeed = new QLabel;
    FSpeed->setObjectName(QStringLiteral("lblPlaybackSpeed"));
    Row->addWidget(FSpeed);
    // The last step may lie past the end: 12.34 s gives 124 steps, and 124 / 10 = 12.4 is cut back
    // to 12.34.
    connect(FSlider, &QSlider::valueChanged, this,
            [this](int Value) { emit SeekRequested(std::min(Value / Steps, FTotal)); });
    Show(0, 0, false);
}

void TPlaybackBar::Show(double AMoment, double ATotal, bool AUntimed) {
    FTotal = ATotal;
    // Without the block, each position shown would come back as a seek request.
    const QSignalBlocker Block(FSlider);
    FSlider->setMaximum(static_cast<int>(std::min(std::ceil(ATotal * Steps), double(INT_MAX))));
    // The end is set apart because rounding could miss it: 12.34 s rounds to step 123, while the
    // maximum is 124.
    FSlider->setValue(AMoment >= ATotal ? FSlider->maximum()
                                        : static_cast<int>(std::min(std::round(AMoment * Steps),
                                                                    double(FSlider->maximum()))));
    QString Text = QString::fromStdString(FormatRunTime(AMoment)) + QStringLiteral(" / ") +
                   QString::fromStdString(FormatRunTime(ATotal));
    if (AUntimed)
        Text += PlaybackText(PlaybackTexts::Untimed);
    FTime->setText(Text);
}

void TPlaybackBar::ShowSpeed(const QString& ASpeed) {
    FSpeed->setText(ASpeed);
}
