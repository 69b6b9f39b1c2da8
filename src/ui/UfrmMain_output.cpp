// The output commands of the main window: the view as a picture file, the toolpath as a
// coordinates file or a DXF drawing, page setup and printing. The picture commands share one
// step, RenderPrintPicture: the view as the camera frames it, rendered off screen at
// 300 dots per inch into FPrintBitmap.
#include "UfrmMain.h"

#include "ExportDialogs.h"
#include "GLSceneViewer.h"
#include "GuiHelpers.h"
#include "Offscreen.h"
#include "OptionStyles.h"
#include "PageSetupDialog.h"
#include "PictureFile.h"
#include "PrintJob.h"
#include "PrinterMetrics.h"
#include "VoxtrelOptions.h"
#include "gCodeDxfOut.h"
#include "gCodeReader.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

TPageSetupDialog& TfrmMain::PageSetupDialog() {
    if (!dlgPageSetup) {
        dlgPageSetup = new TPageSetupDialog(this);
        dlgPageSetup->SetOnDrawFullPage(
            [this](QPainter& Canvas, const QRect& PageRect, bool& DoneDrawing) {
                DrawPagePreview(Canvas, PageRect, DoneDrawing);
            });
    }
    return *dlgPageSetup;
}

void TfrmMain::ExportPicture() {
    if (!FileExists(FileName()))
        return;
    const QString Chosen = ExecuteExportDialog(this, TExportKind::Picture, FileName());
    if (Chosen.isEmpty())
        return;
    RenderPrintPicture();
    SavePictureAsBmp(FPrintBitmap, Chosen);
}

void TfrmMain::ExportCoordinates() {
    if (!FileExists(FileName()))
        return;
    const QString Chosen = ExecuteExportDialog(this, TExportKind::Coordinates, FileName());
    if (Chosen.isEmpty())
        return;
    FDocument.Reader().SaveToFile(LocalPath(Chosen));
}

void TfrmMain::ExportDxf() {
    if (!FileExists(FileName()))
        return;
    const QString Chosen = ExecuteExportDialog(this, TExportKind::Dxf, FileName());
    if (Chosen.isEmpty())
        return;
    const TBusyCursor Busy;
    ExportToDxf(FDocument.Reader(), LocalPath(Chosen), FDocument.Figures().Bounds,
                DxfLayersOf(*ViewerOptions));
}

void TfrmMain::PageSetup() {
    if (!FileExists(FileName()))
        return;
    RenderPrintPicture();
    TPageSetupDialog& Dialog = PageSetupDialog();
    Dialog.SetMinMargins(PrinterMinMargins(Dialog.Printer()));
    Dialog.Execute();
}

void TfrmMain::DrawPagePreview(QPainter& Canvas, const QRect& PageRect, bool& DoneDrawing) {
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    Canvas.drawImage(PageRect, FPrintBitmap);
    DoneDrawing = true;
}

void TfrmMain::PrintPicture() {
    TPageSetupDialog& Setup = PageSetupDialog();
    QPrinter& Printer = Setup.Printer();
    // Printing to a PDF file (always offered, the only way without printers): the program's
    // name with ".pdf" is proposed until the user picks another file.
    if (Printer.outputFormat() == QPrinter::PdfFormat && Printer.outputFileName().isEmpty() &&
        !FileName().isEmpty())
        Printer.setOutputFileName(ChangeFileExt(FileName(), ".pdf"));
    QPrintDialog Dialog(&Printer, this);
    if (Dialog.exec() != QDialog::Accepted)
        return;
    PrintLoadedPicture();
}

void TfrmMain::PrintLoadedPicture() {
    TPageSetupDialog& Setup = PageSetupDialog();
    RenderPrintPicture();
    PrintStretchedPicture(Setup.Printer(), FPrintBitmap, Setup.Margins(), FileName());
}

void TfrmMain::RenderPrintPicture() {
    scViewer->Repaint();
    const TGLSceneBuffer& View = scViewer->Buffer();
    const TPictureSize Size = PrintPictureSize(View.Width(), View.Height());
    static const TGLDummyCube Empty;
    FPrintBitmap = RenderSceneOffscreen(scViewer->Scene() ? *scViewer->Scene() : Empty, View,
                                        {Size.Width, Size.Height, float(PrintScaleFactor)});
}
