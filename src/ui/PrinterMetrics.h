#pragma once
// Measuring a Qt printer into the numbers the print layout works with.
#include "PrintLayout.h"

#include <stdexcept>

class QPrinter;

// A printer that cannot be used: "Printer selected is not valid".
class EPrinter : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills M from Printer: resolution, printable area (millimetres and device units), its offset
// from the paper's top-left corner, the paper in device units, and the unprintable borders.
// Raises EPrinter for an invalid printer or one without a resolution.
void GetPrinterMetrics(const QPrinter& Printer, TPrinterMetrics& M);

// The unprintable borders of Printer in hundredths of a millimetre: the page setup's minimum
// margins.
TPageMargins PrinterMinMargins(const QPrinter& Printer);
