// The page setup dialog: start values, minimum margins, what confirming and cancelling keep,
// and the sample page painted whole by the owner.
#include "PageSetupDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
class PageSetupDialogTest : public ::testing::Test {
protected:
    // Sends the dialog's printer to a PDF in the temporary folder, so the tests need no installed
    // printer.
    PageSetupDialogTest() {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(Dir.filePath("out.pdf"));
    }
    // Returns null for an unknown name, and the tests use the result unchecked, so the names must
    // match the dialog's object names.
    QDoubleSpinBox* Edit(const char* Name) { return Dialog.findChild<QDoubleSpinBox*>(Name); }
    QPushButton* OkButton() {
        return Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }
    // The combo box items carry the page size id as an int. For a size not in the list findData
    // gives -1, which would clear the selection.
    void SelectPaper(QPageSize::PageSizeId Id) {
        auto* Box = Dialog.findChild<QComboBox*>("cbPaperSize");
        Box->setCurrentIndex(Box->findData(int(Id)));
    }

    QTemporaryDir Dir;
    TPageSetupDialog Dialog;
    // Refers to the printer owned by Dialog, so it must be declared after it: members are
    // initialised in order of declaration.
    QPrinter& Printer = Dialog.Printer();
};
} // namespace

TEST_F(PageSetupDialogTest, StartsWithFifteenMillimetresOnA4) {
    // Margins and paper sizes are in hundredths of a millimetre: 1500 is 15 mm and 21000 is 210
    // mm. The edits show millimetres.
    EXPECT_EQ(Dialog.Margins(), (TPageMargins{1500, 1500, 1500, 1500}));
    EXPECT_EQ(Dialog.MinMargins(), (TPageMargins{0, 0, 0, 0}));
    EXPECT_EQ(Dialog.PaperWidth(), 21000);
    EXPECT_EQ(Dialog.PaperHeight(), 29700);
    EXPECT_EQ(Dialog.Orientation(), QPageLayout::Portrait);
    Dialog.LoadControls();
    for (const char* Name : {"edMarginLeft", "edMarginTop", "edMarginRight", "edMarginBottom"})
        EXPECT_DOUBLE_EQ(Edit(Name)->value(), 15.0) << Name;
    EXPECT_TRUE(OkButton()->isEnabled());
}

TEST_F(PageSetupDialogTest, ConfirmedValuesStayAndReachThePrinter) {
    Dialog.LoadControls();
    Edit("edMarginLeft")->setValue(10.25);
    Edit("edMarginTop")->setValue(20);
    Edit("edMarginRight")->setValue(30);
    Edit("edMarginBottom")->setValue(40.5);
    SelectPaper(QPageSize::Letter);
    Dialog.findChild<QRadioButton*>("rbLandscape")->setChecked(true);
    // The edits so far live only in the controls; this step moves them into the kept values and
    // the printer. 10.25 mm becomes 1025.
    Dialog.StoreControls();

    EXPECT_EQ(Dialog.Margins(), (TPageMargins{1025, 2000, 3000, 4050}));
    EXPECT_EQ(Dialog.PaperWidth(), 27940); // Letter across: 279.4 x 215.9 mm
    EXPECT_EQ(Dialog.PaperHeight(), 21590);
    // The printer keeps Letter as the size and holds the turn separately as orientation, whereas
    // PaperWidth and PaperHeight are already swapped.
    EXPECT_EQ(Printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(Printer.pageLayout().orientation(), QPageLayout::Landscape);

    // Showing again starts from the kept values.
    Dialog.LoadControls();
    EXPECT_DOUBLE_EQ(Edit("edMarginLeft")->value(), 10.25);
    EXPECT_TRUE(Dialog.findChild<QRadioButton*>("rbLandscape")->isChecked());
}

TEST_F(PageSetupDialogTest, CancelKeepsEverything) {
    // Queued before Execute blocks, so it runs inside the dialog's event loop: values are changed
    // while it is open, then it is cancelled.
    QTimer::singleShot(0, &Dialog, [this] {
        Edit("edMarginLeft")->setValue(50);
        SelectPaper(QPageSize::A3);
        Dialog.reject();
    });
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Dialog.Margins(), TPageMargins());
    EXPECT_EQ(Dialog.PaperWidth(), 21000);
    EXPECT_EQ(Printer.pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(PageSetupDialogTest, MarginsCannotGoBelowTheMinimum) {
    // Left (3 mm) and bottom (1 mm) lie below the minimums set next, while top and right lie above
    // theirs, so both raising and keeping are covered.
    Dialog.SetMargins({300, 1500, 1500, 100});
    Dialog.SetMinMargins({400, 400, 500, 600});
    Dialog.LoadControls();
    EXPECT_DOUBLE_EQ(Edit("edMarginLeft")->value(), 4.0);
    EXPECT_DOUBLE_EQ(Edit("edMarginBottom")->value(), 6.0);
    // The spin box itself limits the value: 1 mm becomes the right minimum of 5 mm.
    Edit("edMarginRight")->setValue(1.0);
    EXPECT_DOUBLE_EQ(Edit("edMarginRight")->value(), 5.0);
    Dialog.StoreControls();
    // Left and bottom were raised on loading, right was limited while editing, and top kept its 15
    // mm.
    EXPECT_EQ(Dialog.Margins(), (TPageMargins{400, 1500, 500, 600}));
}

TEST_F(PageSetupDialogTest, MarginsThatLeaveNoRoomDisableOk) {
    Dialog.LoadControls();
    Edit("edMarginLeft")->setValue(105);
    Edit("edMarginRight")->setValue(105); // 210 mm of 210
    EXPECT_FALSE(Dialog.MarginsFit());
    EXPECT_FALSE(OkButton()->isEnabled());
    // Leaves 210 - 105 - 104.99 = 0.01 mm, one unit of width, which is enough. The button follows
    // each edit without StoreControls.
    Edit("edMarginRight")->setValue(104.99);
    EXPECT_TRUE(OkButton()->isEnabled());
}

TEST_F(PageSetupDialogTest, SamplePageIsPaintedWholeByTheOwner) {
    for (const bool Done : {true, false}) {
        // Done is captured by value, since the dialog keeps the handler for later paints.
        // DoneDrawing is the handler's answer: true means the dialog adds nothing of its own to
        // the page.
        Dialog.SetOnDrawFullPage([Done](QPainter& Canvas, const QRect& Page, bool& DoneDrawing) {
            Canvas.fillRect(Page, QColor(0, 0, 255));
            DoneDrawing = Done;
        });
        Dialog.LoadControls();
        Dialog.resize(600, 500);
        QWidget* Sample = Dialog.SampleWidget();
        Sample->resize(300, 400);
        // The image has the widget's size, so SamplePageRect can be used directly as pixel
        // coordinates in it.
        QImage Shot(Sample->size(), QImage::Format_RGB32);
        Sample->render(&Shot);
        const QRect Page = Dialog.SamplePageRect();
        // A4 proportions inside the sample area.
        EXPECT_NEAR(double(Page.width()) / Page.height(), 210.0 / 297.0, 0.01);
        // Counts the pixels that are not the owner's blue. QRect's right() and bottom() are the
        // last pixels inside, so these bounds leave out a one-pixel edge on all four sides.
        int Other = 0;
        for (int Y = Page.top() + 1; Y < Page.bottom(); ++Y)
            for (int X = Page.left() + 1; X < Page.right(); ++X)
                Other += Shot.pixelColor(X, Y) != QColor(0, 0, 255);
        if (Done)
            EXPECT_EQ(Other, 0) << "nothing but the owner's picture inside the page";
        else
            EXPECT_GT(Other, 0) << "margin lines and sample text drawn over it";
    }
}
