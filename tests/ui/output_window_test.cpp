// The output commands of the main window under a real X server with Mesa's software OpenGL:
// the rendered picture against the view on screen, the exported files, the existence test of
// the loaded program, the busy cursor of the DXF export, page setup and printing to a PDF.
#include "ErrorDisplay.h"
#include "GLSceneViewer.h"
#include "PageSetupDialog.h"
#include "PrintLayout.h"
#include "PrinterMetrics.h"
#include "UfrmMain.h"
#include "WindowFixture.h"
#include "output_modal_driver.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const QColor Cut(0xFF, 0xFF, 0x80); // the default cutting colour $0080FFFF
const QColor Back(Qt::black);       // the default background

// Bounding box of the pixels of Image close to Colour (smooth line edges are blended).
QRect BoxOf(const QImage& Image, const QColor& Colour) {
    const auto Near = [&](QRgb P) {
        return std::abs(qRed(P) - Colour.red()) <= 24 &&
               std::abs(qGreen(P) - Colour.green()) <= 24 &&
               std::abs(qBlue(P) - Colour.blue()) <= 24;
    };
    QRect Box;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Near(Image.pixel(X, Y)))
                Box |= QRect(X, Y, 1, 1);
    return Box;
}

class OutputWindowTest : public TMainWindowFixture {
protected:
    void SetUp() override {
        TMainWindowFixture::SetUp();
        Open();
        Program = Write("rect.nc", Rectangle);
        Load(Program);
        Action("acViewFront")->trigger(); // from above: X right, Y up
    }
    // Runs a save command, typing Name into its dialog.
    void SaveAs(const char* Command, const QString& Name) {
        TModalDriver Driver([&](QWidget* Modal) {
            auto* Dialog = qobject_cast<QFileDialog*>(Modal);
            EXPECT_NE(Dialog, nullptr);
            if (Dialog) {
                Dialog->findChild<QLineEdit*>("fileNameEdit")->setText(Name);
                AcceptLater(Dialog);
            }
            return false;
        });
        Action(Command)->trigger();
        EXPECT_EQ(Driver.Count(), 1) << Command;
    }

    QString Program;
};

} // namespace

TEST_F(OutputWindowTest, PictureIsTheViewAsOnScreenAtThreePointOneTwoFiveTimesItsSize) {
    const QImage Screen = Frame();
    SaveAs("acFileExportAsPicture", "view"); // the dialog adds ".bmp"
    ASSERT_TRUE(ErrorsShown.isEmpty()) << ErrorsShown.join("; ").toStdString();
    const QString File = Dir.filePath("view.bmp");
    QFile Bmp(File);
    ASSERT_TRUE(Bmp.open(QIODevice::ReadOnly));
    const QByteArray Header = Bmp.read(54);
    EXPECT_EQ(Header.left(2), "BM");
    EXPECT_EQ(quint8(Header[28]), 24); // bits per pixel

    const QImage Picture(File);
    const TPictureSize Expected =
        PrintPictureSize(Window->Viewer()->width(), Window->Viewer()->height());
    EXPECT_EQ(Picture.width(), Expected.Width);
    EXPECT_EQ(Picture.height(), Expected.Height);
    EXPECT_FALSE(Picture.hasAlphaChannel());

    // The cutting rectangle sits where the view shows it, scaled; line widths scale too.
    const QRect OnScreen = BoxOf(Screen, Cut);
    const QRect InPicture = BoxOf(Picture, Cut);
    ASSERT_FALSE(OnScreen.isEmpty());
    ASSERT_FALSE(InPicture.isEmpty());
    const double S = PrintScaleFactor;
    EXPECT_NEAR(InPicture.left(), OnScreen.left() * S, 2 * S);
    EXPECT_NEAR(InPicture.top(), OnScreen.top() * S, 2 * S);
    EXPECT_NEAR(InPicture.right() + 1, (OnScreen.right() + 1) * S, 2 * S);
    EXPECT_NEAR(InPicture.bottom() + 1, (OnScreen.bottom() + 1) * S, 2 * S);
    // Inside the rectangle and in the corners: the background.
    EXPECT_EQ(QColor(Picture.pixel(InPicture.center())), Back);
    EXPECT_EQ(QColor(Picture.pixel(0, 0)), Back);
    EXPECT_EQ(QColor(Picture.pixel(Picture.width() - 1, Picture.height() - 1)), Back);
    EXPECT_EQ(Window->PrintBitmap().size(), Picture.size()); // kept for page setup
}

TEST_F(OutputWindowTest, CoordinatesAndDxfAreWrittenUnderTheBusyCursorAndNothingStays) {
    SaveAs("acFileExportAsCoords", "path");
    QFile Cor(Dir.filePath("path.cor"));
    ASSERT_TRUE(Cor.open(QIODevice::ReadOnly));
    // The first point, with the locale's decimal separator.
    const QString First = QString::fromLatin1(Cor.readLine());
    EXPECT_TRUE(
        QRegularExpression("^0([.,])0000 0\\g{1}0000 5\\g{1}0000 0\r\n$").match(First).hasMatch())
        << First.toStdString();

    SaveAs("acFileExportAsDXF", "drawing");
    EXPECT_TRUE(QFile::exists(Dir.filePath("drawing.dxf")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ErrorsShown.isEmpty()) << ErrorsShown.join("; ").toStdString();

    // A failing DXF export: the error is shown and the cursor restored.
    const QString Locked = Dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(Locked));
    QFile::setPermissions(Locked, QFile::ReadOwner | QFile::ExeOwner);
    SaveAs("acFileExportAsDXF", Locked + "/drawing.dxf");
    QFile::setPermissions(Locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(ErrorsShown.size(), 1);
    EXPECT_TRUE(ErrorsShown[0].startsWith("Cannot create file")) << ErrorsShown[0].toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(QFile::exists(Locked + "/drawing.dxf"));
}

TEST_F(OutputWindowTest, DeletedProgramFileStopsExportsAndPageSetupButNotPrinting) {
    ASSERT_TRUE(QFile::remove(Program));
    for (const char* Command : {"acFileExportAsPicture", "acFileExportAsCoords",
                                "acFileExportAsDXF", "acFilePageSetup"}) {
        TModalDriver Driver([](QWidget* Modal) {
            RejectLater(qobject_cast<QDialog*>(Modal));
            return false;
        });
        Action(Command)->trigger();
        EXPECT_EQ(Driver.Count(), 0) << Command << " showed a dialog";
    }
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{});

    bool PrintDialogShown = false;
    TModalDriver Driver([&](QWidget* Modal) {
        PrintDialogShown = qobject_cast<QPrintDialog*>(Modal) != nullptr;
        RejectLater(qobject_cast<QDialog*>(Modal));
        return false;
    });
    Action("acFilePrint")->trigger();
    EXPECT_TRUE(PrintDialogShown);
    EXPECT_TRUE(ErrorsShown.isEmpty()) << ErrorsShown.join("; ").toStdString();
    // Without printers the job goes to a PDF file named after the program.
    const QPrinter& Printer = Window->PageSetupDialog().Printer();
    if (Printer.outputFormat() == QPrinter::PdfFormat) {
        EXPECT_EQ(Printer.outputFileName(), Dir.filePath("rect.pdf"));
    }
}

TEST_F(OutputWindowTest, PageSetupShowsThePictureOnTheWholeSamplePageAndKeepsTheMargins) {
    TPageSetupDialog& Setup = Window->PageSetupDialog();
    Setup.Printer().setOutputFormat(QPrinter::PdfFormat);
    Setup.Printer().setOutputFileName(Dir.filePath("page.pdf"));
    QImage Sample;
    TModalDriver Driver([&](QWidget* Modal) {
        auto* Dialog = qobject_cast<TPageSetupDialog*>(Modal);
        EXPECT_NE(Dialog, nullptr);
        if (!Dialog)
            return false;
        Dialog->findChild<QDoubleSpinBox*>("edMarginLeft")->setValue(25);
        Sample = QImage(Dialog->SampleWidget()->size(), QImage::Format_RGB32);
        Dialog->SampleWidget()->render(&Sample);
        AcceptLater(Dialog);
        return false;
    });
    Action("acFilePageSetup")->trigger();
    ASSERT_EQ(Driver.Count(), 1);
    // Minimum margins from the printer: Qt's PDF printer keeps 10 pt (4 mm) unprintable.
    EXPECT_EQ(Setup.MinMargins(), PrinterMinMargins(Setup.Printer()));
    EXPECT_EQ(Setup.Margins(), (TPageMargins{2500, 1500, 1500, 1500}));
    // The sample page holds the picture: its cutting colour shows, and its background fills
    // the page to the corners.
    const QRect Page = Setup.SamplePageRect();
    EXPECT_FALSE(BoxOf(Sample.copy(Page), Cut).isEmpty());
    EXPECT_EQ(QColor(Sample.pixel(Page.topLeft() + QPoint(2, 2))), Back);
    EXPECT_EQ(QColor(Sample.pixel(Page.bottomRight() - QPoint(2, 2))), Back);
}

TEST_F(OutputWindowTest, PrintingPutsThePictureIntoTheMarginsOfThePage) {
    const QString Tool = QStandardPaths::findExecutable("pdftoppm");
    ASSERT_FALSE(Tool.isEmpty()) << "pdftoppm (poppler-utils) is needed";
    TPageSetupDialog& Setup = Window->PageSetupDialog();
    QPrinter& Printer = Setup.Printer();
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(Dir.filePath("print.pdf"));
    Printer.setResolution(300);
    Setup.SetMargins({2000, 1500, 3000, 4000});
    TModalDriver Driver([](QWidget* Modal) {
        auto* Dialog = qobject_cast<QPrintDialog*>(Modal);
        EXPECT_NE(Dialog, nullptr);
        if (Dialog)
            AcceptLater(Dialog);
        return false;
    });
    Action("acFilePrint")->trigger();
    EXPECT_EQ(Driver.Count(), 1);
    EXPECT_TRUE(ErrorsShown.isEmpty()) << ErrorsShown.join("; ").toStdString();
    EXPECT_EQ(Printer.docName(), Program);

    QProcess P;
    P.start(Tool,
            {"-r", "100", "-png", "-singlefile", Dir.filePath("print.pdf"), Dir.filePath("print")});
    ASSERT_TRUE(P.waitForFinished(-1));
    const QImage Page(Dir.filePath("print.png"));
    ASSERT_FALSE(Page.isNull());
    // The black background of the picture marks where it lies on the white paper.
    QRect Picture;
    for (int Y = 0; Y < Page.height(); ++Y)
        for (int X = 0; X < Page.width(); ++X)
            if (qGray(Page.pixel(X, Y)) < 40)
                Picture |= QRect(X, Y, 1, 1);
    TPrinterMetrics M;
    GetPrinterMetrics(Printer, M);
    const TDeviceRect R = PrintTargetRect(M, Setup.Margins());
    const auto OnPage = [](int Device, int Offset) { return (Device + Offset) / 3.0; };
    EXPECT_NEAR(Picture.left(), OnPage(R.Left, M.OffsetX), 1.5);
    EXPECT_NEAR(Picture.top(), OnPage(R.Top, M.OffsetY), 1.5);
    EXPECT_NEAR(Picture.right() + 1, OnPage(R.Right, M.OffsetX), 1.5);
    EXPECT_NEAR(Picture.bottom() + 1, OnPage(R.Bottom, M.OffsetY), 1.5);
    // 20 mm from the left edge of the paper (within the rounding of the unprintable border).
    EXPECT_NEAR(Picture.left(), 20 / 25.4 * 100, 0.5 / 25.4 * 100 + 1.5);
}
