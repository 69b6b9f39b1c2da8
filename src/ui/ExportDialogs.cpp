/*
 * Builds and runs the save dialogs of the exports. The kind selects the texts and the extension,
 * the loaded file's name gives the proposed folder and name, and the picture kind also gets a
 * preview label fed by the dialog's currentChanged signal. CreateExportDialog sets all this up
 * without showing anything; ExecuteExportDialog runs the result and reduces it to one file name.
 */
#include "ExportDialogs.h"

#include "FilePaths.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

namespace {
struct TExportDialogText {
    const char* Title;
    const char* Filter;
    const char* DefaultExt;
};

TExportDialogText TextOf(TExportKind Kind) {
    switch (Kind) {
    case TExportKind::Picture:
        return {QT_TRANSLATE_NOOP("ExportDialogs", "Сохранить изображение как"),
                QT_TRANSLATE_NOOP("ExportDialogs", "24-разрядный рисунок (*.bmp)"), "bmp"};
    case TExportKind::Coordinates:
        return {QT_TRANSLATE_NOOP("ExportDialogs", "Сохранить координаты как"),
                QT_TRANSLATE_NOOP("ExportDialogs", "Текстовые файлы координат (*.cor)"), "cor"};
    case TExportKind::Dxf:
        break;
    }
    // Dxf leaves the switch to arrive here, so the function returns a value on every path.
    return {QT_TRANSLATE_NOOP("ExportDialogs", "Сохранить траектории как"),
            QT_TRANSLATE_NOOP("ExportDialogs", "Файлы AutoCAD DXF (*.dxf)"), "dxf"};
}

// Shows in Preview a small copy of the picture file Path; nothing for other files.
void ShowPicturePreview(QLabel* Preview, const QString& Path) {
    QImageReader Reader(Path);
    const QSize Size = Reader.size();
    // The scaled size must be set before read, which then delivers the small image directly. In
    // the label of 160 by 160 the room is 152 by 152, so a picture of 1600 by 800 becomes 152 by
    // 76.
    if (Size.isValid())
        Reader.setScaledSize(Size.scaled(Preview->size() - QSize(8, 8), Qt::KeepAspectRatio));
    const QImage Picture = Reader.read();
    if (Picture.isNull())
        Preview->clear();
    else
        Preview->setPixmap(QPixmap::fromImage(Picture));
}

// A small picture of the file under the cursor, beside the file list.
void AddPicturePreview(QFileDialog& Dialog, const QString& Proposed) {
    // The preview needs the grid layout of Qt's own dialog; with any other layout the dialog stays
    // as it is.
    auto* Grid = qobject_cast<QGridLayout*>(Dialog.layout());
    if (!Grid)
        return;
    auto* Preview = new QLabel(&Dialog);
    Preview->setObjectName("lblPicturePreview");
    Preview->setFixedSize(160, 160);
    Preview->setAlignment(Qt::AlignCenter);
    Preview->setFrameShape(QFrame::StyledPanel);
    // columnCount is taken before the label is added, so the label lands in a new column to the
    // right of the existing ones.
    Grid->addWidget(Preview, 1, Grid->columnCount(), 1, 1, Qt::AlignTop);
    QObject::connect(&Dialog, &QFileDialog::currentChanged, Preview,
                     [Preview](const QString& Path) { ShowPicturePreview(Preview, Path); });
    ShowPicturePreview(Preview, Proposed);
}
} // namespace

QString ChangeFileExt(const QString& FileName, const QString& Ext) {
    // The std::string arguments select the overload from FilePaths.h; with QString arguments this
    // function would call itself.
    return QString::fromStdString(::ChangeFileExt(FileName.toStdString(), Ext.toStdString()));
}

bool FileExists(const QString& FileName) {
    const QFileInfo Info(FileName);
    return !FileName.isEmpty() && Info.exists() && !Info.isDir();
}

std::unique_ptr<QFileDialog> CreateExportDialog(QWidget* Parent, TExportKind Kind,
                                                const QString& LoadedFile) {
    const TExportDialogText Text = TextOf(Kind);
    auto Dialog = std::make_unique<QFileDialog>(
        Parent, QCoreApplication::translate("ExportDialogs", Text.Title));
    Dialog->setObjectName("SaveDialog");
    Dialog->setAcceptMode(QFileDialog::AcceptSave);
    Dialog->setFileMode(QFileDialog::AnyFile);
    Dialog->setNameFilter(QCoreApplication::translate("ExportDialogs", Text.Filter));
    Dialog->setDefaultSuffix(Text.DefaultExt);
    Dialog->setSizeGripEnabled(true);
    const QString Proposed = ChangeFileExt(LoadedFile, QString(".") + Text.DefaultExt);
    if (Kind == TExportKind::Picture) {
        // Must come before AddPicturePreview: the option makes Qt build the dialog from its own
        // widgets, whose layout the preview is added to.
        Dialog->setOption(QFileDialog::DontUseNativeDialog);
        AddPicturePreview(*Dialog, Proposed);
    }
    Dialog->setDirectory(QFileInfo(Proposed).absolutePath());
    Dialog->selectFile(QFileInfo(Proposed).fileName());
    return Dialog;
}

QString ExecuteExportDialog(QWidget* Parent, TExportKind Kind, const QString& LoadedFile) {
    const std::unique_ptr<QFileDialog> Dialog = CreateExportDialog(Parent, Kind, LoadedFile);
    if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
        return {};
    return Dialog->selectedFiles().constFirst();
}
