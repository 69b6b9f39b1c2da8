// The save dialogs of the exports: texts, proposed names, default extension, overwrite prompt.
#include "ExportDialogs.h"
#include "output_modal_driver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {
// The ASSERT leaves only this helper when the modal is not a file dialog; the calling driver
// callback still goes on and returns.
void TypeAndAccept(QWidget* Modal, const QString& Name) {
    auto* Dialog = qobject_cast<QFileDialog*>(Modal);
    ASSERT_NE(Dialog, nullptr);
    // Qt's own widget dialog has a child of this name. The result is used unchecked, so a native
    // dialog would break here.
    Dialog->findChild<QLineEdit*>("fileNameEdit")->setText(Name);
    // QFileDialog::accept() is protected, while the virtual QDialog::accept() is public, so the
    // call goes through the base and still reaches the override.
    static_cast<QDialog*>(Dialog)->accept(); // the file dialog's own accept checks the name
}

// Leaves a one-byte file, replacing what was there. The QFile closes on leaving the scope, so the
// content is written by the time the caller looks.
void Touch(const QString& Name) {
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("x");
}
} // namespace

// Only a dot in the last path component counts: the one in the folder "job.v2" is left alone and
// ".dxf" is appended to "part". A name that is nothing but an extension, ".nc", becomes ".bmp".
// Ext is passed with its dot.
TEST(ExportDialogs, ChangeFileExtReplacesTheLastExtensionOfTheName) {
    const struct {
        const char* In;
        const char* Ext;
        const char* Out;
    } Cases[] = {{"/home/u/part.nc", ".bmp", "/home/u/part.bmp"},
                 {"/home/u/part.tar.tap", ".cor", "/home/u/part.tar.cor"},
                 {"/home/u/job.v2/part", ".dxf", "/home/u/job.v2/part.dxf"},
                 {"/home/u/.nc", ".bmp", "/home/u/.bmp"},
                 {"part", ".bmp", "part.bmp"}};
    for (const auto& C : Cases)
        EXPECT_EQ(ChangeFileExt(C.In, C.Ext).toStdString(), C.Out) << C.In;
}

TEST(ExportDialogs, FileExistsOnlyForFiles) {
    QTemporaryDir Dir;
    Touch(Dir.filePath("a.nc"));
    EXPECT_TRUE(FileExists(Dir.filePath("a.nc")));
    EXPECT_FALSE(FileExists(Dir.filePath("b.nc")));
    EXPECT_FALSE(FileExists(Dir.path()));
    EXPECT_FALSE(FileExists(QString()));
}

TEST(ExportDialogs, EachExportHasItsTitleFilterAndProposedName) {
    QTemporaryDir Dir;
    // Two dots in the name show that only the last part is replaced: "bracket.v2.nc" must be
    // proposed as "bracket.v2.bmp", not "bracket.bmp".
    const QString Program = Dir.filePath("bracket.v2.nc");
    const struct {
        TExportKind Kind;
        const char* Title;
        const char* Filter;
        const char* Ext;
    } Cases[] = {
        {TExportKind::Picture, "Сохранить изображение как", "24-разрядный рисунок (*.bmp)", "bmp"},
        {TExportKind::Coordinates, "Сохранить координаты как", "Текстовые файлы координат (*.cor)",
         "cor"},
        {TExportKind::Dxf, "Сохранить траектории как", "Файлы AutoCAD DXF (*.dxf)", "dxf"},
    };
    for (const auto& C : Cases) {
        const auto Dialog = CreateExportDialog(nullptr, C.Kind, Program);
        EXPECT_EQ(Dialog->windowTitle(), QString::fromUtf8(C.Title));
        EXPECT_EQ(Dialog->nameFilters(), QStringList{QString::fromUtf8(C.Filter)});
        EXPECT_EQ(Dialog->defaultSuffix(), C.Ext);
        EXPECT_EQ(Dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(Dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_FALSE(Dialog->testOption(QFileDialog::ReadOnly));
        EXPECT_EQ(Dialog->directory().absolutePath(), Dir.path());
        // A native dialog has no such child, so the proposed name is compared only where the edit
        // exists.
        if (auto* Edit = Dialog->findChild<QLineEdit*>("fileNameEdit")) {
            EXPECT_EQ(Edit->text(), QString("bracket.v2.") + C.Ext);
        }
        // Compares two booleans, so the preview label must be there for pictures and absent for
        // the other two kinds.
        EXPECT_EQ(Dialog->findChild<QLabel*>("lblPicturePreview") != nullptr,
                  C.Kind == TExportKind::Picture);
    }
}

TEST(ExportDialogs, NameWithoutExtensionGetsTheDefaultOne) {
    QTemporaryDir Dir;
    const QString Program = Dir.filePath("part.nc");
    for (const auto& [Kind, Ext] :
         {std::pair{TExportKind::Picture, ".bmp"}, std::pair{TExportKind::Coordinates, ".cor"},
          std::pair{TExportKind::Dxf, ".dxf"}}) {
        // Must exist before the dialog is executed: that call blocks, and the driver's timer then
        // fires inside the dialog's event loop. Returning false stops it after the one dialog.
        TModalDriver Driver([](QWidget* Modal) {
            TypeAndAccept(Modal, "out");
            return false;
        });
        // "out" is typed without folder or extension, so the result shows both being filled in:
        // the program's folder and, for a picture, ".bmp".
        EXPECT_EQ(ExecuteExportDialog(nullptr, Kind, Program), Dir.filePath(QString("out") + Ext));
    }
}

TEST(ExportDialogs, ExistingFileIsOverwrittenOnlyAfterAsking) {
    QTemporaryDir Dir;
    const QString Program = Dir.filePath("part.nc");
    // This is the name proposed for part.nc, so accepting the dialog untouched already meets an
    // existing file.
    const QString Existing = Dir.filePath("part.cor");
    Touch(Existing);
    for (const bool Replace : {true, false}) {
        int Questions = 0;
        // The file dialog comes first and is accepted, then the question box raises Questions to
        // 1. After "No" the file dialog is the active modal again; it differs from the box seen
        // last, so the driver hands it over once more and it is rejected. After "Yes" there is no
        // third call.
        TModalDriver Driver([&](QWidget* Modal) {
            if (auto* Box = qobject_cast<QMessageBox*>(Modal)) {
                ++Questions;
                // Deferred so that this callback returns before the box closes. Box and Replace
                // are captured by value because the click runs after the callback's own variables
                // are gone.
                QTimer::singleShot(0, Box, [Box, Replace] {
                    Box->button(Replace ? QMessageBox::Yes : QMessageBox::No)->click();
                });
                return true;
            }
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            if (Questions == 0) {
                // Accepting opens the overwrite question in a nested event loop. Doing it later
                // lets the driver's timer callback finish first, so that polling can find the box.
                AcceptLater(Dialog);
                return true;
            }
            RejectLater(Dialog); // back after "No"
            return false;
        });
        const QString Chosen = ExecuteExportDialog(nullptr, TExportKind::Coordinates, Program);
        EXPECT_EQ(Questions, 1);
        EXPECT_EQ(Chosen, Replace ? Existing : QString());
    }
}

TEST(ExportDialogs, PictureDialogPreviewsThePictureUnderTheCursor) {
    QTemporaryDir Dir;
    QImage Picture(300, 200, QImage::Format_RGB888);
    Picture.fill(Qt::red);
    ASSERT_TRUE(Picture.save(Dir.filePath("part.bmp")));
    Touch(Dir.filePath("notes.txt"));
    // The proposed name is an existing picture: it shows at once.
    const auto Dialog = CreateExportDialog(nullptr, TExportKind::Picture, Dir.filePath("part.nc"));
    auto* Preview = Dialog->findChild<QLabel*>("lblPicturePreview");
    ASSERT_NE(Preview, nullptr);
    const QPixmap Shown = Preview->pixmap();
    ASSERT_FALSE(Shown.isNull());
    EXPECT_LE(Shown.width(), Preview->width());
    // 300 x 200 gives 1.5; the tolerance covers scaling to whole pixels.
    EXPECT_NEAR(double(Shown.width()) / Shown.height(), 1.5, 0.05);
    EXPECT_EQ(Shown.toImage().pixelColor(Shown.width() / 2, Shown.height() / 2), QColor(Qt::red));
    // Another file: no picture.
    emit Dialog->currentChanged(Dir.filePath("notes.txt"));
    // The signal is emitted by hand in place of a cursor move, as the dialog is never shown. The
    // text file holds only "x", which is no image, so the earlier preview must be cleared.
    EXPECT_TRUE(Preview->pixmap().isNull());
}
