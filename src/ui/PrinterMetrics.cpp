/*
 * Reads a Qt printer's figures into a TPrinterMetrics and offers its borders as page margins. An
 * unusable printer raises EPrinter before the record is touched.
 */
#include "PrinterMetrics.h"

#include <QPrinter>

void GetPrinterMetrics(const QPrinter& Printer, TPrinterMetrics& M) {
    // The resolutions are divisors in ComputeUnprintableMargins, so zero must not get that far.
    if (!Printer.isValid() || Printer.logicalDpiX() <= 0 || Printer.logicalDpiY() <= 0)
        throw EPrinter("Printer selected is not valid");
    const QRectF Paper = Printer.paperRect(QPrinter::DevicePixel);
    const QRectF Page = Printer.pageRect(QPrinter::DevicePixel);
    M.DpiX = Printer.logicalDpiX();
    M.DpiY = Printer.logicalDpiY();
    M.WidthMm = Printer.widthMM();
    M.HeightMm = Printer.heightMM();
    M.OffsetX = RoundHalfEven(Page.left() - Paper.left());
    M.OffsetY = RoundHalfEven(Page.top() - Paper.top());
    M.ResX = Printer.width();
    M.ResY = Printer.height();
    M.PhysWidth = RoundHalfEven(Paper.width());
    M.PhysHeight = RoundHalfEven(Paper.height());
    // Comes last, as it needs the resolution, offsets and sizes set above.
    ComputeUnprintableMargins(M);
}

TPageMargins PrinterMinMargins(const QPrinter& Printer) {
    TPrinterMetrics M;
    GetPrinterMetrics(Printer, M);
    // Whole millimetres to hundredths: 4 becomes 400.
    return {M.MarginLeft * 100, M.MarginTop * 100, M.MarginRight * 100, M.MarginBottom * 100};
}
