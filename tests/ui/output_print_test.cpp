// Printing: the printer's metrics as Qt reports them, and the picture landing in the target
// rectangle of a printed PDF page (checked on the page rendered by pdftoppm).
#include "PrintJob.h"
#include "PrinterMetrics.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
constexpr int PrinterDpi = 300;
constexpr int PageDpi = 100; // pdftoppm's rendering of the page

void SetUpPdfPrinter(QPrinter& Printer, const QString& FileName,
                     QPageLayout::Orientation Orientation) {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(FileName);
    Printer.setResolution(PrinterDpi);
    Printer.setPageSize(QPageSize(QPageSize::A4));
    Printer.setPageOrientation(Orientation);
}

// Red on the left half, blue on the right: shows both where the picture lands and that it is
// neither mirrored nor cut.
QImage TwoColourPicture() {
    QImage Picture(300, 200, QImage::Format_RGB888);
    QPainter Canvas(&Picture);
    Canvas.fillRect(0, 0, 150, 200, Qt::red);
    Canvas.fillRect(150, 0, 150, 200, Qt::blue);
    return Picture;
}

QImage RenderPage(const QString& Pdf, const QString& OutBase) {
    const QString Tool = QStandardPaths::findExecutable("pdftoppm");
    EXPECT_FALSE(Tool.isEmpty()) << "pdftoppm (poppler-utils) is needed";
    QProcess P;
    P.start(Tool, {"-r", QString::number(PageDpi), "-png", "-singlefile", Pdf, OutBase});
    EXPECT_TRUE(P.waitForFinished(-1));
    EXPECT_EQ(P.exitCode(), 0) << P.readAllStandardError().toStdString();
    return QImage(OutBase + ".png");
}

// Bounding box of the pixels that Match accepts, as [left, right) x [top, bottom).
template <class F> QRect BoundingBox(const QImage& Page, F Match) {
    int L = Page.width(), T = Page.height(), R = -1, B = -1;
    for (int Y = 0; Y < Page.height(); ++Y)
        for (int X = 0; X < Page.width(); ++X)
            if (Match(Page.pixelColor(X, Y))) {
                L = std::min(L, X);
                T = std::min(T, Y);
                R = std::max(R, X);
                B = std::max(B, Y);
            }
    return R < 0 ? QRect() : QRect(QPoint(L, T), QPoint(R, B));
}

bool IsRed(const QColor& C) {
    return C.red() > 200 && C.green() < 80 && C.blue() < 80;
}
bool IsBlue(const QColor& C) {
    return C.blue() > 200 && C.red() < 80 && C.green() < 80;
}

// A paper coordinate at the printer's resolution on the rendered page.
double OnPage(int Device) {
    return Device * double(PageDpi) / PrinterDpi;
}
} // namespace

TEST(PrintOutput, PdfPrinterMetricsComeFromThePageLayout) {
    QTemporaryDir Dir;
    QPrinter Printer(QPrinter::HighResolution);
    SetUpPdfPrinter(Printer, Dir.filePath("m.pdf"), QPageLayout::Portrait);
    TPrinterMetrics M;
    GetPrinterMetrics(Printer, M);
    // Qt's PDF printer: A4 with 10 pt page margins (42 units at 300 dpi).
    EXPECT_EQ(M.DpiX, 300);
    EXPECT_EQ(M.DpiY, 300);
    EXPECT_EQ(M.OffsetX, 42);
    EXPECT_EQ(M.OffsetY, 42);
    EXPECT_EQ(M.ResX, Printer.width());
    EXPECT_EQ(M.ResY, Printer.height());
    EXPECT_EQ(M.PhysWidth, 2479);
    EXPECT_EQ(M.PhysHeight, 3508);
    EXPECT_EQ(M.WidthMm, 203);
    EXPECT_EQ(M.HeightMm, 290);
    EXPECT_EQ(M.MarginLeft, 4); // 3.56 mm
    EXPECT_EQ(M.MarginTop, 4);
    EXPECT_EQ(M.MarginRight, 4);
    EXPECT_EQ(M.MarginBottom, 4);
    EXPECT_EQ(PrinterMinMargins(Printer), (TPageMargins{400, 400, 400, 400}));
}

TEST(PrintOutput, PictureIsStretchedIntoTheMargins) {
    // Expected: the target rectangle on the paper, in units of 1/300 inch from its top-left
    // corner ([left, right) x [top, bottom)).
    const struct {
        const char* Name;
        QPageLayout::Orientation Orientation;
        TPageMargins Margins;
        QRect Paper;
    } Cases[] = {
        {"start margins", QPageLayout::Portrait, {}, QRect(QPoint(172, 172), QPoint(2309, 3336))},
        {"10/20/30/40 mm",
         QPageLayout::Portrait,
         {1000, 2000, 3000, 4000},
         QRect(QPoint(113, 231), QPoint(2132, 3041))},
        {"landscape", QPageLayout::Landscape, {}, QRect(QPoint(172, 172), QPoint(3336, 2309))},
        // Margins inside the unprintable border: the picture starts outside the printable area.
        {"2/3 mm",
         QPageLayout::Portrait,
         {200, 300, 1500, 1500},
         QRect(QPoint(18, 30), QPoint(2309, 3336))},
    };
    QTemporaryDir Dir;
    const QImage Picture = TwoColourPicture();
    int N = 0;
    for (const auto& C : Cases) {
        const QString Pdf = Dir.filePath(QString("p%1.pdf").arg(N));
        {
            QPrinter Printer(QPrinter::HighResolution);
            SetUpPdfPrinter(Printer, Pdf, C.Orientation);
            PrintStretchedPicture(Printer, Picture, C.Margins, "/tmp/part.nc");
        }
        const QImage Page = RenderPage(Pdf, Dir.filePath(QString("p%1").arg(N++)));
        ASSERT_FALSE(Page.isNull()) << C.Name;
        const QRect Red = BoundingBox(Page, IsRed);
        const QRect Blue = BoundingBox(Page, IsBlue);
        const QRect All = Red.united(Blue);
        // One pixel of the rendered page for rounding and the image's edge filtering.
        EXPECT_NEAR(All.left(), OnPage(C.Paper.left()), 1.5) << C.Name;
        EXPECT_NEAR(All.top(), OnPage(C.Paper.top()), 1.5) << C.Name;
        EXPECT_NEAR(All.right() + 1, OnPage(C.Paper.right() + 1), 1.5) << C.Name;
        EXPECT_NEAR(All.bottom() + 1, OnPage(C.Paper.bottom() + 1), 1.5) << C.Name;
        // Left half red, right half blue, both the full height; the seam may blur over one
        // picture pixel.
        const double PicturePixel = All.width() / double(Picture.width());
        EXPECT_NEAR(Red.right() + 1, (All.left() + All.right() + 1) / 2.0, PicturePixel + 1)
            << C.Name;
        EXPECT_EQ(Red.top(), Blue.top()) << C.Name;
        EXPECT_EQ(Red.bottom(), Blue.bottom()) << C.Name;
    }
}

TEST(PrintOutput, JobThatCannotStartIsReportedAndLeavesNoFile) {
    QTemporaryDir Dir;
    const QString Pdf = Dir.filePath("missing/folder/p.pdf");
    QPrinter Printer(QPrinter::HighResolution);
    SetUpPdfPrinter(Printer, Pdf, QPageLayout::Portrait);
    try {
        PrintStretchedPicture(Printer, TwoColourPicture(), {}, "x");
        ADD_FAILURE() << "no error";
    } catch (const EPrinter& E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).contains(Pdf)) << E.what(); // says where
    }
    EXPECT_FALSE(QFile::exists(Pdf));
}

TEST(PrintOutput, MarginsWithoutRoomAreRefusedBeforeTheJob) {
    QTemporaryDir Dir;
    const QString Pdf = Dir.filePath("p.pdf");
    QPrinter Printer(QPrinter::HighResolution);
    SetUpPdfPrinter(Printer, Pdf, QPageLayout::Portrait);
    EXPECT_THROW(
        PrintStretchedPicture(Printer, TwoColourPicture(), {11000, 1500, 11000, 1500}, "x"),
        EPrinter);
    EXPECT_FALSE(QFile::exists(Pdf));
}

TEST(PrintOutput, JobTitleIsTheProgramPath) {
    QTemporaryDir Dir;
    QPrinter Printer(QPrinter::HighResolution);
    SetUpPdfPrinter(Printer, Dir.filePath("t.pdf"), QPageLayout::Portrait);
    PrintStretchedPicture(Printer, TwoColourPicture(), {}, "/home/user/parts/bracket.nc");
    EXPECT_EQ(Printer.docName(), "/home/user/parts/bracket.nc");
}
