/*
 * Builds the page setup controls and moves values between them and the kept settings. LoadControls
 * fills the controls from the kept values, and StoreControls copies them back and on to the
 * printer, so edits leave the kept margins, paper and orientation alone until then. In between, a
 * change of paper, orientation or margin goes through UpdateFromControls, which renews the margin
 * ranges, the OK button and the sample. The sample widget reads the edited values from the dialog
 * at each paint.
 */
#include "PageSetupDialog.h"

#include "PrinterMetrics.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The sample page: the paper in its proportions, painted by the owner's hook when there is
// one, otherwise with the margins and a few lines of sample text.
class TPageSampleWidget : public QWidget {
public:
    explicit TPageSampleWidget(TPageSetupDialog* Dialog) : QWidget(Dialog), FDialog(Dialog) {
        setObjectName("pbSample");
        setMinimumSize(220, 280);
    }

protected:
    // Paints from back to front: shadow, paper, the hook's drawing or the margins, and the outline
    // last, so that nothing drawn on the page covers it.
    void paintEvent(QPaintEvent*) override {
        QPainter Canvas(this);
        Canvas.fillRect(rect(), palette().window());
        const QRect Page = FDialog->SamplePageRect();
        Canvas.fillRect(Page.translated(3, 3), palette().shadow());
        Canvas.fillRect(Page, Qt::white);
        bool DoneDrawing = false;
        if (FDialog->FOnDrawFullPage) {
            // The hook may change the pen, clipping or transform; restoring the painter keeps that
            // out of the drawing that follows.
            Canvas.save();
            FDialog->FOnDrawFullPage(Canvas, Page, DoneDrawing);
            Canvas.restore();
        }
        if (!DoneDrawing)
            DrawMarginsAndText(Canvas, Page);
        Canvas.setPen(Qt::black);
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawRect(Page.adjusted(0, 0, -1, -1));
    }

private:
    // Scales the margins from hundredths of a millimetre to pixels by the ratio of page to paper.
    // For A4 portrait PaperW is 21000, so on a page 210 pixels wide a left margin of 1500 puts the
    // frame 15 pixels in.
    void DrawMarginsAndText(QPainter& Canvas, const QRect& Page) {
        const TPageMargins M = FDialog->EditedMargins();
        const QSizeF Paper = FDialog->EditedPageSize().size(QPageSize::Millimeter);
        const bool Landscape = FDialog->EditedOrientation() == QPageLayout::Landscape;
        const double PaperW = (Landscape ? Paper.height() : Paper.width()) * 100.0;
        const double PaperH = (Landscape ? Paper.width() : Paper.height()) * 100.0;
        const QRectF Inner(Page.left() + Page.width() * M.Left / PaperW,
                           Page.top() + Page.height() * M.Top / PaperH,
                           Page.width() * (PaperW - M.Left - M.Right) / PaperW,
                           Page.height() * (PaperH - M.Top - M.Bottom) / PaperH);
        Canvas.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        Canvas.drawRect(Inner);
        Canvas.setPen(QPen(Qt::lightGray, 2));
        for (double Y = Inner.top() + 4; Y < Inner.bottom() - 2; Y += 5)
            Canvas.drawLine(QPointF(Inner.left() + 3, Y), QPointF(Inner.right() - 3, Y));
    }

    TPageSetupDialog* FDialog;
};

namespace {
// Hundredths of a millimetre from a value in millimetres.
std::int32_t ToHundredths(double Mm) {
    // Rounding absorbs binary noise: 0.29 * 100.0 comes out just under 29, and cutting off the
    // fraction would give 28.
    return RoundHalfEven(Mm * 100.0);
}

QDoubleSpinBox* NewMarginEdit(QWidget* Parent, const char* Name) {
    auto* Edit = new QDoubleSpinBox(Parent);
    Edit->setObjectName(Name);
    // Two decimals match the stored unit of 0.01 mm, so a kept margin passes through the edit
    // unchanged.
    Edit->setDecimals(2);
    Edit->setSingleStep(1.0);
    Edit->setSuffix(QCoreApplication::translate("TPageSetupDialog", " мм"));
    return Edit;
}
} // namespace

TPageSetupDialog::TPageSetupDialog(QWidget* Parent)
    : QDialog(Parent), FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName("dlgPageSetup");
    setWindowTitle(tr("Параметры страницы"));
    CreateControls();
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the complete type
// to delete it.
TPageSetupDialog::~TPageSetupDialog() = default;

void TPageSetupDialog::CreateControls() {
    pbSample = new TPageSampleWidget(this);

    auto* PaperBox = new QGroupBox(tr("Бумага"), this);
    cbPrinter = new QComboBox(PaperBox);
    cbPrinter->setObjectName("cbPrinter");
    cbPaperSize = new QComboBox(PaperBox);
    cbPaperSize->setObjectName("cbPaperSize");
    FillPaperSizes();
    auto* PaperForm = new QFormLayout(PaperBox);
    PaperForm->addRow(tr("Принтер:"), cbPrinter);
    PaperForm->addRow(tr("Размер:"), cbPaperSize);

    auto* OrientationBox = new QGroupBox(tr("Ориентация"), this);
    rbPortrait = new QRadioButton(tr("&Книжная"), OrientationBox);
    rbPortrait->setObjectName("rbPortrait");
    rbLandscape = new QRadioButton(tr("&Альбомная"), OrientationBox);
    rbLandscape->setObjectName("rbLandscape");
    auto* OrientationLayout = new QVBoxLayout(OrientationBox);
    OrientationLayout->addWidget(rbPortrait);
    OrientationLayout->addWidget(rbLandscape);

    auto* MarginsBox = new QGroupBox(tr("Поля"), this);
    edMarginLeft = NewMarginEdit(MarginsBox, "edMarginLeft");
    edMarginRight = NewMarginEdit(MarginsBox, "edMarginRight");
    edMarginTop = NewMarginEdit(MarginsBox, "edMarginTop");
    edMarginBottom = NewMarginEdit(MarginsBox, "edMarginBottom");
    auto* MarginsForm = new QFormLayout(MarginsBox);
    MarginsForm->addRow(tr("&Левое:"), edMarginLeft);
    MarginsForm->addRow(tr("&Правое:"), edMarginRight);
    MarginsForm->addRow(tr("&Верхнее:"), edMarginTop);
    MarginsForm->addRow(tr("&Нижнее:"), edMarginBottom);

    btnBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnBox->button(QDialogButtonBox::Ok)->setText(tr("ОК"));
    btnBox->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(btnBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btnBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* Right = new QVBoxLayout;
    Right->addWidget(PaperBox);
    Right->addWidget(OrientationBox);
    Right->addWidget(MarginsBox);
    Right->addStretch();
    auto* Top = new QHBoxLayout;
    Top->addWidget(pbSample, 1);
    Top->addLayout(Right);
    auto* Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addWidget(btnBox);

    // Connected last: adding the first paper size already changes the current index, and
    // UpdateFromControls needs the margin edits, btnBox and pbSample to exist.
    connect(cbPaperSize, &QComboBox::currentIndexChanged, this,
            &TPageSetupDialog::UpdateFromControls);
    // The two buttons share a parent and exclude each other, so a switch either way toggles
    // rbPortrait and one connection is enough.
    connect(rbPortrait, &QRadioButton::toggled, this, &TPageSetupDialog::UpdateFromControls);
    for (QDoubleSpinBox* Edit : {edMarginLeft, edMarginRight, edMarginTop, edMarginBottom})
        connect(Edit, &QDoubleSpinBox::valueChanged, this, &TPageSetupDialog::UpdateFromControls);
    // The activated signal comes only from a choice by the user, so refilling the list in
    // FillPrinters does not replace the minimum margins.
    connect(cbPrinter, &QComboBox::activated, this, &TPageSetupDialog::PrinterChanged);
}

void TPageSetupDialog::FillPaperSizes() {
    const QPageSize::PageSizeId Ids[] = {QPageSize::A3,    QPageSize::A4,     QPageSize::A5,
                                         QPageSize::B4,    QPageSize::B5,     QPageSize::Letter,
                                         QPageSize::Legal, QPageSize::Ledger, QPageSize::Executive};
    for (QPageSize::PageSizeId Id : Ids) {
        const QPageSize Size(Id);
        const QSizeF Mm = Size.size(QPageSize::Millimeter);
        cbPaperSize->addItem(
            QString(tr("%1 (%2 x %3 мм)")).arg(Size.name()).arg(Mm.width()).arg(Mm.height()),
            int(Id));
    }
}

// Each item carries the printer's name as its data. With no printers the single entry carries an
// empty name, which StoreControls and PrinterChanged take as no printer to set.
void TPageSetupDialog::FillPrinters() {
    cbPrinter->clear();
    const QStringList Names = QPrinterInfo::availablePrinterNames();
    if (Names.isEmpty()) {
        cbPrinter->addItem(tr("Печать в файл PDF"), QString());
        cbPrinter->setEnabled(false);
        return;
    }
    for (const QString& Name : Names)
        cbPrinter->addItem(Name, Name);
    cbPrinter->setEnabled(true);
    // Prefers the printer already set, then the system's default, and falls back to the first
    // entry when that name is not listed.
    const QString Current = FPrinter->printerName();
    const int Index =
        cbPrinter->findData(Current.isEmpty() ? QPrinterInfo::defaultPrinterName() : Current);
    cbPrinter->setCurrentIndex(Index < 0 ? 0 : Index);
}

// Works from the kept paper, not the edited one. A4 is 210 x 297 mm, so landscape gives 29700 here
// and 21000 in PaperHeight.
std::int32_t TPageSetupDialog::PaperWidth() const {
    const QSizeF Mm = FPageSize.size(QPageSize::Millimeter);
    return ToHundredths(FOrientation == QPageLayout::Landscape ? Mm.height() : Mm.width());
}

std::int32_t TPageSetupDialog::PaperHeight() const {
    const QSizeF Mm = FPageSize.size(QPageSize::Millimeter);
    return ToHundredths(FOrientation == QPageLayout::Landscape ? Mm.width() : Mm.height());
}

QPageSize TPageSetupDialog::EditedPageSize() const {
    return QPageSize(QPageSize::PageSizeId(cbPaperSize->currentData().toInt()));
}

QPageLayout::Orientation TPageSetupDialog::EditedOrientation() const {
    return rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

TPageMargins TPageSetupDialog::EditedMargins() const {
    return {ToHundredths(edMarginLeft->value()), ToHundredths(edMarginTop->value()),
            ToHundredths(edMarginRight->value()), ToHundredths(edMarginBottom->value())};
}

void TPageSetupDialog::LoadControls() {
    FillPrinters();
    // Keeps the paper list from running UpdateFromControls while the other controls still hold
    // earlier values.
    const QSignalBlocker BlockPaper(cbPaperSize);
    int Index = cbPaperSize->findData(int(FPageSize.id()));
    if (Index < 0) {
        cbPaperSize->addItem(FPageSize.name(), int(FPageSize.id()));
        Index = cbPaperSize->count() - 1;
    }
    cbPaperSize->setCurrentIndex(Index);
    (FOrientation == QPageLayout::Landscape ? rbLandscape : rbPortrait)->setChecked(true);
    // The ranges depend on the paper and orientation just selected and must be set before the
    // values, because a spin box clamps setValue to its current range.
    ApplyMinimaToControls();
    edMarginLeft->setValue(FMargins.Left / 100.0);
    edMarginTop->setValue(FMargins.Top / 100.0);
    edMarginRight->setValue(FMargins.Right / 100.0);
    edMarginBottom->setValue(FMargins.Bottom / 100.0);
    // Needed although the edits are connected: a value equal to the one already shown sends no
    // signal, and the paper list is blocked here.
    UpdateFromControls();
}

void TPageSetupDialog::StoreControls() {
    FMargins = EditedMargins();
    FPageSize = EditedPageSize();
    FOrientation = EditedOrientation();
    const QString Name = cbPrinter->currentData().toString();
    // The name goes first, so that the paper and orientation below are set on the chosen printer.
    if (!Name.isEmpty() && Name != FPrinter->printerName())
        FPrinter->setPrinterName(Name);
    FPrinter->setPageSize(FPageSize);
    FPrinter->setPageOrientation(FOrientation);
}

bool TPageSetupDialog::Execute() {
    // Reloading on each call discards edits left in the controls by a cancelled run.
    LoadControls();
    if (exec() != QDialog::Accepted)
        return false;
    StoreControls();
    return true;
}

// Narrowing a range may clamp a value, which emits valueChanged and enters this method again
// through UpdateFromControls. That ends by itself, since the repeated range leaves the clamped
// value alone. A top margin of 250 mm on A4 portrait becomes 210 when the paper is turned to
// landscape.
void TPageSetupDialog::ApplyMinimaToControls() {
    // Each margin may take the whole paper at most; MarginsFit judges the pair.
    const QSizeF Mm = EditedPageSize().size(QPageSize::Millimeter);
    const bool Landscape = EditedOrientation() == QPageLayout::Landscape;
    const double W = Landscape ? Mm.height() : Mm.width();
    const double H = Landscape ? Mm.width() : Mm.height();
    edMarginLeft->setRange(FMinMargins.Left / 100.0, W);
    edMarginRight->setRange(FMinMargins.Right / 100.0, W);
    edMarginTop->setRange(FMinMargins.Top / 100.0, H);
    edMarginBottom->setRange(FMinMargins.Bottom / 100.0, H);
}

bool TPageSetupDialog::MarginsFit() const {
    const QSizeF Mm = EditedPageSize().size(QPageSize::Millimeter);
    const bool Landscape = EditedOrientation() == QPageLayout::Landscape;
    const std::int32_t W = ToHundredths(Landscape ? Mm.height() : Mm.width());
    const std::int32_t H = ToHundredths(Landscape ? Mm.width() : Mm.height());
    const TPageMargins M = EditedMargins();
    // The comparison is strict, so some picture area must remain: on A4 portrait 10500 + 10500
    // equals the width of 21000 and does not fit, while 10499 + 10500 does.
    return M.Left + M.Right < W && M.Top + M.Bottom < H;
}

void TPageSetupDialog::UpdateFromControls() {
    ApplyMinimaToControls();
    btnBox->button(QDialogButtonBox::Ok)->setEnabled(MarginsFit());
    pbSample->update();
}

void TPageSetupDialog::PrinterChanged() {
    const QString Name = cbPrinter->currentData().toString();
    if (Name.isEmpty())
        return;
    // A separate printer is asked, so Printer() keeps its settings until StoreControls. If the
    // probe is not valid, the earlier minimum margins stay in force.
    QPrinter Probe(QPrinter::HighResolution);
    Probe.setPrinterName(Name);
    Probe.setPageSize(EditedPageSize());
    Probe.setPageOrientation(EditedOrientation());
    if (Probe.isValid())
        FMinMargins = PrinterMinMargins(Probe);
    UpdateFromControls();
}

// Fits the paper into the sample area and centres it. The right and bottom borders are 3 pixels
// wider than the others to hold the shadow. A widget of 220 x 280 leaves 201 x 261; A4 portrait
// scales to 185 x 261 and starts at x = 8 + 16 / 2 = 16, y = 8.
QRect TPageSetupDialog::SamplePageRect() const {
    const QRect Area = pbSample->rect().adjusted(8, 8, -11, -11);
    const QSizeF Mm = EditedPageSize().size(QPageSize::Millimeter);
    const bool Landscape = EditedOrientation() == QPageLayout::Landscape;
    QSizeF Paper = Landscape ? Mm.transposed() : Mm;
    Paper.scale(Area.size(), Qt::KeepAspectRatio);
    const QSize Size = Paper.toSize();
    return QRect(Area.left() + (Area.width() - Size.width()) / 2,
                 Area.top() + (Area.height() - Size.height()) / 2, Size.width(), Size.height());
}

QWidget* TPageSetupDialog::SampleWidget() const {
    return pbSample;
}
