// Loading a program: the open dialog, a dropped file, the command line, the load itself with
// its progress, and the texts of the File and Bounds tabs.
#include "UfrmMain.h"

#include "ErrorDisplay.h"
#include "ExportDialogs.h"
#include "FileInfo.h"
#include "FileTextList.h"
#include "GuiHelpers.h"
#include "ProgressPaint.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"
#include "moxStatusBar.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// The interpreter's options as the viewer options have them.
TReadSettings ReadSettingsOf(const TVoxtrelOptions& Options) {
    return {Options.ArcSegmentSize(), Options.SmoothSmallArcs(), Options.MotionSettings(),
            Options.ExtendedDialect()};
}

} // namespace

QFileDialog* TfrmMain::CreateOpenDialog(QWidget* Parent, const QString& LoadedFile) {
    auto* Dialog = new QFileDialog(Parent, tr("Открыть файл g-codes"));
    Dialog->setObjectName(QStringLiteral("OpenDialog"));
    Dialog->setAcceptMode(QFileDialog::AcceptOpen);
    Dialog->setFileMode(QFileDialog::AnyFile);
    // The last group of patterns is the one the dialog uses; it is not shown, so each filter
    // shows its text as written. The programs' filter (the extensions of the G-code file
    // type, in either letter case) comes first and is selected; any other file can be chosen
    // with the second.
    Dialog->setNameFilters({tr("Файлы g-code (*.tap;*.cnc;*.nc;*.iso;*.ngc;*.gcode) "
                               "(*.tap *.cnc *.nc *.iso *.ngc *.gcode *.TAP *.CNC *.NC *.ISO *.NGC "
                               "*.GCODE)"),
                            tr("Все файлы (*) (*)")});
    Dialog->setOption(QFileDialog::HideNameFilterDetails);
    Dialog->setDefaultSuffix(QStringLiteral("tap"));
    Dialog->setSizeGripEnabled(true);
    if (!LoadedFile.isEmpty() && FileExists(LoadedFile))
        Dialog->selectFile(LoadedFile);
    else
        Dialog->setDirectory(QApplication::applicationDirPath());
    return Dialog;
}

void TfrmMain::OpenFile() {
    const std::unique_ptr<QFileDialog> Dialog(CreateOpenDialog(this, FileName()));
    if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
        return;
    const QString Chosen = Dialog->selectedFiles().constFirst();
    if (LoadFile(Chosen))
        AddToRecentFiles(FileName());
}

void TfrmMain::MruHandlerClick(const QString& AFileName) {
    LoadFile(AFileName);
}

// ---- The load -------------------------------------------------------------------------------

void TfrmMain::ReportLoadProgress(std::int32_t From, std::int32_t To, std::int32_t LinesCount) {
    const std::int64_t Every = LinesCount <= 20 ? 1 : LinesCount / 20;
    for (std::int64_t Num = (From + Every - 1) / Every * Every; Num < To; Num += Every)
        pbLoadProgress->setValue(static_cast<int>(Num));
}

void TfrmMain::ProgressStep(std::int32_t Position) {
    pbLoadProgress->setValue(Position);
    QCoreApplication::processEvents();
}

void TfrmMain::CancelLoad() {
    FDocument.CancelRead();
}

void TfrmMain::ForgetLoadedFile() {
    // No file is loaded from here until a load succeeds, and no line of it has its time shown.
    FDocument.SetFileName({});
    FTimeLine = -1;
    sBar->SetPanelText(0, {});
    sBar->SetPanelText(1, {});
    SetLayerListCount(0);
    FLayerState.ClearLayers();
    ResetLayerButtons();
}

bool TfrmMain::LoadFile(const QString& FileName) {
    if (!FBusy.Allows(TCommand::Load))
        return false; // one load at a time; a layer rebuild is not interrupted
    // Playback stops, and its time index goes with the program it was built for.
    ForgetPlaybackIndex();
    // The hourglass and the progress bar until the load ends, however it ends.
    const TBusyState::TScope Busy(FBusy, TBusy::Loading);
    // The bar is painted a few times a second, not at each of its steps.
    const TProgressPaint Paint(pbLoadProgress);
    // No command needs the file while it loads; the refresh after the load tells again.
    FBusy.SetFileLoaded(false);
    // An empty bar until the lines are counted: a busy bar's animation would make the window
    // draw itself anew many times a second, the 3D view with it, taking a core from the load.
    pbLoadProgress->setRange(0, 1);
    pbLoadProgress->setValue(0);
    TReadProgress Progress;
    // The program is read and interpreted on a worker; the window keeps answering meanwhile.
    Progress.Waiting = [] { QCoreApplication::processEvents(); };
    Progress.LinesRead = [this](std::int32_t Lines) {
        pbLoadProgress->setRange(0, Lines > std::numeric_limits<int>::max() / 2
                                        ? std::numeric_limits<int>::max()
                                        : Lines * 2);
    };
    Progress.LinesDone = [this](std::int32_t From, std::int32_t To, std::int32_t Lines) {
        ReportLoadProgress(From, To, Lines);
    };
    try {
        FDocument.Read(LocalPath(FileName), ReadSettingsOf(*ViewerOptions), Progress);
    } catch (const ELoadCancelled&) {
        return false; // Esc: the program on screen stays as it was, file and all
    } catch (...) {
        ForgetLoadedFile();
        throw;
    }
    ForgetLoadedFile();
    QCoreApplication::processEvents();
    FLayerState.EndModes();
    FDocument.TakePoints();
    // The text goes to the list as soon as the runs are made if it is packed by then: the
    // reader's copy of it is freed, and the simplified levels of the runs take its memory
    // instead of fresh pages. A packing still at work goes on beside the levels instead.
    bool TextShown = false;
    const auto ShowPackedText = [this, &TextShown] {
        if (FDocument.TextPacked()) {
            ShowProgramText();
            TextShown = true;
        }
    };
    if (FDocument.Reader().Points().Count() > 0)
        BuildScene(T3DView::tdSWIso, false, ShowPackedText);
    else
        ClearScene();
    if (!TextShown)
        ShowProgramText();
    pbLoadProgress->setValue(pbLoadProgress->maximum());
    FDocument.SetFileName(FileName.toStdString());
    UpdateFileInfo();
    WantPlaybackIndex(); // built once the program is on screen
    return true;
}

void TfrmMain::ShowProgramText() {
    FFileTextModel->SetCount(0);
    // The text before lives until the list no longer shows it.
    const std::unique_ptr<TProgramText> Before =
        FDocument.TakeText([] { QCoreApplication::processEvents(); });
    FFileTextModel->SetLines(&FDocument.Text());
    FFileTextModel->SetCount(FDocument.Text().Count());
    FFileTextDelegate->SetGutter(QString::number(FFileTextModel->Count()));
    static_cast<TFileTextView*>(lbFileText)->SetLongestLine(FDocument.Text().LongestLineCells());
    lbFileText->viewport()->update();
}

void TfrmMain::UpdateFileInfo() {
    const TToolpathFigures& Shown = FDocument.Figures();
    TFileInfoFigures Figures;
    Figures.FileName = FDocument.FileName();
    Figures.PointsCount = Shown.PointsCount;
    Figures.LinesCount = ToolpathObjectCount();
    Figures.PointsPerLine = Shown.PointsPerLine;
    Figures.Bounds = Shown.Bounds;
    const TFileInfoTexts T = FormatFileInfo(Figures, GuiDecimalSeparator());
    lblFileName->setText(QString::fromStdString(T.FileName));
    // the whole path, for a name cut short
    const QString Name = QString::fromStdString(FDocument.FileName());
    lblFileName->setToolTip(
        Name.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(Name).absoluteFilePath()));
    lblPoints->setText(QString::fromStdString(T.Points));
    lblLines->setText(QString::fromStdString(T.Lines));
    lblMaxNodes->setText(QString::fromStdString(T.MaxNodes));
    lblBoundsWHD->setText(QString::fromStdString(T.BoundsWHD));
    lblBoundsPosition->setText(QString::fromStdString(T.BoundsPosition));
    lblBoundsRadius->setText(QString::fromStdString(T.BoundsRadius));
    ShowRunTime();
}

// ---- The ways a file arrives ------------------------------------------------------------------

void TfrmMain::FormActivate() {
    if (FDropFileLoaded || FCommandLineFile.isEmpty() || !FileExists(FCommandLineFile))
        return;
    FDropFileLoaded = true; // a failing command-line file is not tried again
    if (LoadFile(FCommandLineFile))
        AddToRecentFiles(FileName());
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* Event) {
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* Event) {
    const QList<QUrl> Urls = Event->mimeData()->urls();
    if (Urls.isEmpty())
        return;
    Event->acceptProposedAction();
    const QString Path = Urls.constFirst().toLocalFile();
    // Loaded once the drop has been answered, so the source is not kept waiting.
    QTimer::singleShot(0, this, [this, Path] { Guarded([this, Path] { DropFile(Path); }); });
}

void TfrmMain::DropFile(const QString& Path) {
    if (Path.isEmpty() || !FileExists(Path))
        return;
    if (LoadFile(Path))
        AddToRecentFiles(FileName());
}

// ---- Program text list --------------------------------------------------------------------------

void TfrmMain::miScrollUpClick() {
    lbFileText->scrollToTop();
}

void TfrmMain::miScrollDownClick() {
    lbFileText->scrollToBottom();
}

void TfrmMain::SetFileTextItemIndex(int Index) {
    static_cast<TFileTextView*>(lbFileText)->SetItemIndex(Index);
}

int TfrmMain::FileTextItemIndex() const {
    return static_cast<const TFileTextView*>(lbFileText)->ItemIndex();
}
