// The machining time on the File tab, and timing the program on screen again when the motion
// options change.
#include "UfrmMain.h"

#include "GuiHelpers.h"
#include "RunTimeText.h"
#include "gCodeReader.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

void TfrmMain::ShowRunTime() {
    const TRunTime& Time = FDocument.Reader().RunTime();
    lblRunTime->setText(QString::fromStdString(RunTimeText(Time, GuiDecimalSeparator())));
    lblRunTime->setToolTip(QString::fromStdString(RunTimeHint(Time)));
}

void TfrmMain::RetimeProgram(const TMotionSettings& Settings) {
    {
        // The hourglass and the progress bar until the times are worked out, however it ends;
        // the window answers meanwhile, as during a load.
        const TBusyState::TScope Busy(FBusy, TBusy::Retiming);
        pbLoadProgress->setRange(0, std::max(FDocument.Reader().Points().Count(), 1));
        pbLoadProgress->setValue(0);
        FDocument.Retime(Settings, [this](std::int32_t Done, std::int32_t) { ProgressStep(Done); });
    }
    ShowRunTime();
    if (FTimeLine >= 0)
        ShowLineTime(FTimeLine);
}
