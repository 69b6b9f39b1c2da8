#pragma once
// The page setup dialog of the main window: margins in millimetres, paper size and
// orientation, the printer, and a sample page that the owner may paint whole. The dialog
// object lives as long as its owner, so what the user confirms stays for the session.
#include "PrintLayout.h"

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>

#include <functional>
#include <memory>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QPrinter;
class QRadioButton;
class TPageSampleWidget;

class TPageSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Paints the whole sample page into PageRect; set DoneDrawing to keep the dialog from
    // drawing its own margin lines and sample text over it.
    using TDrawFullPageEvent =
        std::function<void(QPainter& Canvas, const QRect& PageRect, bool& DoneDrawing)>;

    explicit TPageSetupDialog(QWidget* Parent = nullptr);
    ~TPageSetupDialog() override;

    // Margins and minimum margins in hundredths of a millimetre (start: 15 mm each, minimum 0).
    TPageMargins Margins() const { return FMargins; }
    void SetMargins(const TPageMargins& V) { FMargins = V; }
    TPageMargins MinMargins() const { return FMinMargins; }
    void SetMinMargins(const TPageMargins& V) { FMinMargins = V; }

    // The paper (start: A4 portrait); width and height in hundredths of a millimetre as the
    // paper lies, so landscape swaps them.
    QPageSize PageSize() const { return FPageSize; }
    QPageLayout::Orientation Orientation() const { return FOrientation; }
    std::int32_t PaperWidth() const;
    std::int32_t PaperHeight() const;

    // The printer that printing uses; confirmed settings go to it (paper, orientation and
    // printer name). Owned by the dialog, so it lasts as long as the dialog.
    QPrinter& Printer() const { return *FPrinter; }

    TDrawFullPageEvent OnDrawFullPage() const { return FOnDrawFullPage; }
    void SetOnDrawFullPage(TDrawFullPageEvent V) { FOnDrawFullPage = std::move(V); }

    // Shows the dialog modally. Confirmed: keeps the edited values, hands paper, orientation
    // and printer to Printer() and returns true. Cancelled: everything stays as it was.
    bool Execute();

    // The editing steps of Execute, apart so that they can be driven without a modal loop:
    // LoadControls fills the controls from the kept values, StoreControls keeps what the
    // controls hold and updates Printer().
    void LoadControls();
    void StoreControls();

    // The sample page's rectangle inside the sample area, in the sample widget's coordinates.
    QRect SamplePageRect() const;
    QWidget* SampleWidget() const;
    // Whether the edited margins leave room for a picture (the OK button follows this).
    bool MarginsFit() const;

private:
    void CreateControls();
    void FillPaperSizes();
    void FillPrinters();
    void ApplyMinimaToControls();
    void UpdateFromControls();
    void PrinterChanged();
    QPageSize EditedPageSize() const;
    QPageLayout::Orientation EditedOrientation() const;
    TPageMargins EditedMargins() const;

    TPageMargins FMargins;
    TPageMargins FMinMargins{0, 0, 0, 0};
    QPageSize FPageSize{QPageSize::A4};
    QPageLayout::Orientation FOrientation = QPageLayout::Portrait;
    std::unique_ptr<QPrinter> FPrinter;
    TDrawFullPageEvent FOnDrawFullPage;

    QComboBox* cbPrinter = nullptr;
    QComboBox* cbPaperSize = nullptr;
    QRadioButton* rbPortrait = nullptr;
    QRadioButton* rbLandscape = nullptr;
    QDoubleSpinBox* edMarginLeft = nullptr;
    QDoubleSpinBox* edMarginTop = nullptr;
    QDoubleSpinBox* edMarginRight = nullptr;
    QDoubleSpinBox* edMarginBottom = nullptr;
    TPageSampleWidget* pbSample = nullptr;
    QDialogButtonBox* btnBox = nullptr;

    friend class TPageSampleWidget;
};
