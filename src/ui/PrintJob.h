#pragma once
// One print job: the picture stretched into the page setup's margins on the printer.
#include "PrintLayout.h"

class QImage;
class QPrinter;
class QString;

// Measures Printer, names the job Title, and stretches Picture into the target rectangle
// of Margins (hundredths of a millimetre from the paper's edges); proportions are not kept.
// The job is ended also when drawing fails. Raises EPrinter when the printer is not valid,
// the margins leave no room, or the job cannot be started or finished.
void PrintStretchedPicture(QPrinter& Printer, const QImage& Picture, const TPageMargins& Margins,
                           const QString& Title);
