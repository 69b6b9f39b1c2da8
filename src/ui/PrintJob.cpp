/*
 * Prints one image as one job: the printer is measured, the margins become a device rectangle, and
 * the image is drawn into it. Everything that can be checked beforehand is checked before the
 * painter begins, so unusable margins never start a job.
 */
#include "PrintJob.h"

#include "PrinterMetrics.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace {
// Ends the job however the drawing ends.
struct TJobGuard {
    QPainter& Canvas;
    ~TJobGuard() {
        // After a normal run the painter has already been ended; ending it twice would only draw a
        // Qt warning.
        if (Canvas.isActive())
            Canvas.end();
    }
};

// Where the job goes: the printer's name, or the file of a printer that prints to a file.
QString Destination(const QPrinter& Printer) {
    return Printer.outputFileName().isEmpty() ? Printer.printerName() : Printer.outputFileName();
}

// What is an untranslated literal marked for the "PrintJob" context, which is looked up here.
[[noreturn]] void Fail(const char* What, const QPrinter& Printer) {
    throw EPrinter(
        (QCoreApplication::translate("PrintJob", What) + " (" + Destination(Printer) + ")")
            .toStdString());
}
} // namespace

void PrintStretchedPicture(QPrinter& Printer, const QImage& Picture, const TPageMargins& Margins,
                           const QString& Title) {
    TPrinterMetrics M;
    GetPrinterMetrics(Printer, M);
    const TDeviceRect Target = PrintTargetRect(M, Margins);
    // Equal edges count as no room too, since the rectangle would have zero width or height.
    if (Target.Right <= Target.Left || Target.Bottom <= Target.Top)
        throw EPrinter(QCoreApplication::translate(
                           "PrintJob", "Поля страницы не оставляют места для изображения")
                           .toStdString());
    Printer.setDocName(Title);
    QPainter Canvas;
    if (!Canvas.begin(&Printer))
        Fail(QT_TRANSLATE_NOOP("PrintJob", "Не удалось начать задание печати"), Printer);
    const TJobGuard Guard{Canvas};
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    Canvas.drawImage(
        QRect(Target.Left, Target.Top, Target.Right - Target.Left, Target.Bottom - Target.Top),
        Picture);
    // Ended here and not left to the guard, because a destructor could not report the failure.
    if (!Canvas.end())
        Fail(QT_TRANSLATE_NOOP("PrintJob", "Не удалось завершить задание печати"), Printer);
}
