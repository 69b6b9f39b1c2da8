// Loading a program: the open dialog, a dropped file, the command line, the load itself with
// its progress, and the texts of the File and Bounds tabs.
#include "UfrmMain.h"

#include "ErrorDisplay.h"
#include "ExportDialogs.h"
#include "FileInfo.h"
#include "FileTextList.h"
#include "GuiHelpers.h"
#include "RunTimeText.h"
#include "TextLines.h"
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

QFileDialog* TfrmMain::CreateOpenDialog(QWidget* Parent, const QString& LoadedFile) {
    auto* Dialog = new QFileDialog(Parent, QStringLiteral("Открыть файл g-codes"));
    Dialog->setObjectName(QStringLiteral("OpenDialog"));
    Dialog->setAcceptMode(QFileDialog::AcceptOpen);
    Dialog->setFileMode(QFileDialog::AnyFile);
    // The last group of patterns is the one the dialog uses; it is not shown. The programs'
    // filter comes first and is selected; any other file can be chosen with the second.
    Dialog->setNameFilters({QStringLiteral("Файлы g-code (*.tap;*.cnc;*.nc;*.iso) "
                                           "(*.tap *.cnc *.nc *.iso *.TAP *.CNC *.NC *.ISO)"),
                            QStringLiteral("Все файлы (*)")});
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
    if (FLoading || FUpdatingLayers)
        return;
    const std::unique_ptr<QFileDialog> Dialog(CreateOpenDialog(this, FFileName));
    if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
        return;
    const QString Chosen = Dialog->selectedFiles().constFirst();
    if (LoadFile(Chosen))
        AddToRecentFiles(FFileName);
}

void TfrmMain::MruHandlerClick(const QString& AFileName) {
    LoadFile(AFileName);
}

// ---- The load -------------------------------------------------------------------------------

void TfrmMain::ReportLoadProgress(std::int32_t Num) {
    const std::int32_t N = FReader->LinesCount();
    if (N <= 20 || Num % (N / 20) == 0)
        ProgressStep(Num);
}

void TfrmMain::ProgressStep(std::int32_t Position) {
    pbLoadProgress->setValue(Position);
    QCoreApplication::processEvents();
}

bool TfrmMain::LoadFile(const QString& FileName) {
    if (FLoading || FUpdatingLayers)
        return false; // one load at a time; a layer rebuild is not interrupted
    FLoading = true;
    const TBusyCursor Busy;
    pbLoadProgress->show();
    FFileName.clear();
    actMainUpdate(); // the file-dependent commands are off while the load runs
    sBar->SetPanelText(0, {});
    sBar->SetPanelText(1, {});
    SetLayerListCount(0);
    FLayersState.clear();
    FLayers.clear();
    struct TCleanUp {
        TfrmMain* Form;
        ~TCleanUp() {
            Form->pbLoadProgress->hide();
            Form->FLoading = false;
            Form->ScheduleUpdate();
            if (Form->FCloseWhenLoaded)
                QTimer::singleShot(0, Form, &QWidget::close);
        }
    } CleanUp{this};

    ResetLayerButtons();
    pbLoadProgress->setRange(0, 0);
    pbLoadProgress->setValue(0);
    FReader->LoadFormFile(LocalPath(FileName), TFileKinds::RegularOnly);
    const std::int32_t Lines = FReader->LinesCount();
    pbLoadProgress->setRange(0, Lines > std::numeric_limits<int>::max() / 2
                                    ? std::numeric_limits<int>::max()
                                    : Lines * 2);
    FReader->SetArcSegmentSize(ViewerOptions->ArcSegmentSize());
    FReader->SetSmoothSmallArcs(ViewerOptions->SmoothSmallArcs());
    FReader->SetMotionSettings(ViewerOptions->MotionSettings());
    FReader->Recognize([this](std::string_view, std::int32_t Num) { ReportLoadProgress(Num); });
    // The reader's lines become the program text list's: the list shows exactly the lines
    // that were interpreted, and the file is not read a second time.
    auto Text = std::make_unique<TTextLines>(FReader->TakeLines());
    QCoreApplication::processEvents();
    FAskLayers = false;
    FShowLayers = false;
    if (FReader->Points().Count() > 0)
        BuildScene(T3DView::tdSWIso, false);
    else
        ClearScene();
    ShowProgramText(std::move(Text));
    pbLoadProgress->setValue(pbLoadProgress->maximum());
    FFileName = FileName;
    UpdateFileInfo();
    return true;
}

void TfrmMain::ShowProgramText(std::unique_ptr<TTextLines> Fresh) {
    FFileTextModel->SetCount(0);
    FFileTextModel->SetLines(Fresh.get());
    FList = std::move(Fresh);
    FFileTextModel->SetCount(FList->Count());
    FFileStrCount = QString::number(FFileTextModel->Count());
    FGutterFomat =
        QStringLiteral("%") + QString::number(FFileStrCount.size()) + QStringLiteral("d");
    FFileTextDelegate->SetGutter(FFileStrCount);
    lbFileText->viewport()->update();
}

void TfrmMain::UpdateFileInfo() {
    TFileInfoFigures Figures;
    Figures.FileName = FFileName.toStdString();
    Figures.PointsCount = FPointsCount;
    Figures.LinesCount = ToolpathObjectCount();
    Figures.PointsPerLine = FPointsPerLine;
    Figures.Bounds = FBounds;
    const TFileInfoTexts T = FormatFileInfo(Figures, GuiDecimalSeparator());
    lblFileName->setText(QString::fromStdString(T.FileName));
    // the whole path, for a name cut short
    lblFileName->setToolTip(
        FFileName.isEmpty() ? QString()
                            : QDir::toNativeSeparators(QFileInfo(FFileName).absoluteFilePath()));
    lblPoints->setText(QString::fromStdString(T.Points));
    lblLines->setText(QString::fromStdString(T.Lines));
    lblMaxNodes->setText(QString::fromStdString(T.MaxNodes));
    lblBoundsWHD->setText(QString::fromStdString(T.BoundsWHD));
    lblBoundsPosition->setText(QString::fromStdString(T.BoundsPosition));
    lblBoundsRadius->setText(QString::fromStdString(T.BoundsRadius));
    const TRunTime& Time = FReader->RunTime();
    lblRunTime->setText(QString::fromStdString(RunTimeText(Time, GuiDecimalSeparator())));
    lblRunTime->setToolTip(QString::fromStdString(RunTimeHint(Time)));
}

// ---- The ways a file arrives ------------------------------------------------------------------

void TfrmMain::FormActivate() {
    if (FDropFileLoaded || FCommandLineFile.isEmpty() || !FileExists(FCommandLineFile))
        return;
    FDropFileLoaded = true; // a failing command-line file is not tried again
    if (LoadFile(FCommandLineFile))
        AddToRecentFiles(FFileName);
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
        AddToRecentFiles(FFileName);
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
