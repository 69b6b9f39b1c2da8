// The machining time on the File tab, and timing the program on screen again when the motion
// options change.
#include "UfrmMain.h"

#include "GuiHelpers.h"
#include "RunTimeText.h"
#include "gCodeReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {

// Events are handled and the progress bar moves every this many milliseconds of re-timing:
// a repaint of the window can cost more than the re-timing of a million entries.
constexpr qint64 ProgressEveryMs = 100;

} // namespace

void TfrmMain::ShowRunTime() {
    const TRunTime& Time = FDocument.Reader().RunTime();
    lblRunTime->setText(QString::fromStdString(RunTimeText(Time, GuiDecimalSeparator())));
    lblRunTime->setToolTip(QString::fromStdString(RunTimeHint(Time)));
}

void TfrmMain::RetimeProgram(const TMotionSettings& Settings) {
    CancelPlaybackIndex(); // it times the program with the options before
    {
        // The hourglass and the progress bar until the times are worked out, however it ends;
        // the window answers meanwhile, as during a load.
        const TBusyState::TScope Busy(FBusy, TBusy::Retiming);
        pbLoadProgress->setRange(0, std::max(FDocument.Reader().Points().Count(), 1));
        pbLoadProgress->setValue(0);
        QElapsedTimer Since;
        Since.start();
        FDocument.Retime(Settings, [this, &Since](std::int32_t Done, std::int32_t) {
            if (Since.elapsed() < ProgressEveryMs)
                return;
            ProgressStep(Done);
            Since.restart();
        });
    }
    ShowRunTime();
    if (FTimeLine >= 0)
        ShowLineTime(FTimeLine);
    PreparePlaybackIndex(); // with the new options
}
