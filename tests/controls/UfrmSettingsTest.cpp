/*
 * Checks the settings dialog at two levels. SettingsDialogTest drives a dialog directly: options
 * go in through LoadControls and come out through StoreControls. The later fixtures call
 * EditSettings, which blocks in a modal dialog, so WhenModal has to be given the user's actions
 * beforehand. Options live in files in a temporary directory, which starts the tests from the
 * defaults and lets the round-trip tests compare saved text. The rule running through the second
 * half is that a number is stored exactly as loaded unless its own field was edited.
 */
#include "UfrmSettings.h"

#include "ColorPickerButton.h"
#include "Shape.h"
#include "SystemColors.h"
#include "moxNumericEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs Action on the next modal dialog once it shows (from inside its event loop).
void WhenModal(std::function<void(QWidget*)> Action) {
    // Has to be called before the code that opens the dialog, because that call does not return
    // until the dialog closes. The timer fires whenever the event loop is idle and waits for a
    // visible modal window. Action must close the dialog, or the caller stays blocked.
    auto* Timer = new QTimer;
    Timer->setInterval(0);
    QObject::connect(Timer, &QTimer::timeout, [Timer, Action] {
        QWidget* Modal = QApplication::activeModalWidget();
        if (Modal == nullptr || !Modal->isVisible())
            return;
        // Stopped before Action runs, since Action may process events and the timer would call it
        // a second time. The timer is deleted later, not at once, because this lambda belongs to
        // its connection and is still running.
        Timer->stop();
        Timer->deleteLater();
        Action(Modal);
    });
    Timer->start();
}

// The dialog is a member, so it is built before SetUp runs and before a test body can change
// anything it reads while being built.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPaletteColorResolver();
        ASSERT_TRUE(Dir.isValid());
        Options = std::make_unique<TVoxtrelOptions>(Dir.filePath("voxtrel.ini").toStdString());
    }
    // Hands the dialog the test's own options without a copy, so what it writes shows up in
    // Options directly. Calling it again reloads the same dialog.
    void Open() {
        Dialog.FNewSettings = Options.get();
        Dialog.LoadControls();
    }
    static std::vector<bool> SquaresBlack(TShape* const (&Squares)[16]) {
        std::vector<bool> Black; // bit 15 first, as the squares stand
        for (int Bit = 15; Bit >= 0; --Bit)
            Black.push_back(Squares[Bit]->BrushColor() == QColor(Qt::black));
        return Black;
    }

    // Members are destroyed in reverse order: the dialog goes first, while the options it points
    // to still exist, and the directory last.
    QTemporaryDir Dir;
    std::unique_ptr<TVoxtrelOptions> Options;
    TfrmSettings Dialog;
};

// Positions are relative to the parent widget. A width or height of -1 means that it depends on
// the font and is not compared.
TEST_F(SettingsDialogTest, ControlsStandWhereTheyBelongWithTheirTexts) {
    EXPECT_EQ(Dialog.windowTitle(), "Настройки");
    EXPECT_EQ(Dialog.size(), QSize(419, 368));
    struct Place {
        const char* Name;
        QRect Geometry;
        QString Text;
    };
    const Place Places[] = {
        {"btnOk", {248, 336, 75, 25}, "ОК"},
        {"btnCancel", {336, 336, 75, 25}, "Отмена"},
        {"pcSettings", {8, 8, 401, 321}, ""},
        {"gbColors", {8, 8, 377, 49}, " Цвет "},
        {"btnBackColor", {40, 16, 53, 21}, ""},
        {"btnCutColor", {152, 16, 53, 21}, ""},
        {"btnFeedColor", {312, 16, 53, 21}, ""},
        {"lblBackgroundColor", {8, 20, -1, -1}, "Фон:"},
        {"lblCuttingColor", {120, 20, -1, -1}, "Рез:"},
        {"lblMovingColor", {224, 20, -1, -1}, "Перемещение:"},
        {"gbArrowsSize", {8, 64, 377, 77}, " Указатель системы координат "},
        {"pnlArrowsSize", {8, 22, 49, 25}, ""},
        {"trbArrowsSize", {64, 16, 305, 33}, ""},
        {"chbArrowsVisible", {8, 56, -1, -1}, "Отображать"},
        {"gbFeedPattern", {8, 148, 377, 53}, " Шаблон линий перемещений "},
        {"gbBoundPattern", {8, 208, 377, 53}, " Шаблон линий границ "},
        {"shfBit15", {8, 24, 17, 17}, ""},
        {"shfBit11", {98, 24, 17, 17}, ""},
        {"shbBit00", {344, 24, 17, 17}, ""},
        {"chbShowFeed", {8, 268, -1, 17}, "Отобр&ажать холостые перемещения"},
        {"gbArcs", {8, 8, 377, 81}, " Дуги "},
        {"lblArcSegmentSize", {16, 20, -1, -1}, "Размер сегмента:"},
        {"edArcSegmentSize", {192, 16, 61, 21}, ""},
        {"chbSmoothSmallArcs", {16, 56, -1, 17}, "Улучшенное сглаживание малоразмерных дуг"},
        {"gbSelection", {8, 112, 377, 137}, " Выделение "},
        {"gbPickSens", {8, 16, 137, 57}, " Радиус захвата "},
        {"pnlPickSens", {8, 22, 49, 25}, ""},
        {"trbPickSens", {72, 16, 57, 33}, ""},
        {"gbSelColor", {152, 16, 217, 57}, "Цвет"},
        {"lblSelFromColor", {8, 28, -1, -1}, "От:"},
        {"btnSelFromColor", {40, 24, 61, 21}, ""},
        {"SelToColor", {112, 28, -1, -1}, "До:"},
        {"btnSelToColor", {144, 24, 61, 21}, ""},
        {"lblSelWidth", {216, 100, -1, -1}, "Утолщение:"},
        {"edSelWidth", {296, 96, 61, 21}, ""},
        {"chbExtendedDialect", {8, 258, -1, 17}, "Диалект RS274/NGC (циклы, смещения, параметры)"},
        {"gbRunTime", {8, 8, 377, 113}, " Время обработки "},
        {"lblRapidSpeed", {16, 28, -1, -1}, "Холостые перемещения (G0):"},
        {"edRapidSpeed", {192, 24, 61, 21}, ""},
        {"edRapidSpeedUnit", {260, 28, -1, -1}, "мм/мин"},
        {"lblAcceleration", {16, 56, -1, -1}, "Ускорение:"},
        {"edAcceleration", {192, 52, 61, 21}, ""},
        {"edAccelerationUnit", {260, 56, -1, -1}, "мм/с²"},
        {"lblJunctionDeviation", {16, 84, -1, -1}, "Отклонение на углах:"},
        {"edJunctionDeviation", {192, 80, 61, 21}, ""},
        {"edJunctionDeviationUnit", {260, 84, -1, -1}, "мм"},
    };
    for (const Place& P : Places) {
        auto* W = Dialog.findChild<QWidget*>(P.Name);
        // Stops here on a missing name, as the lines below use the pointer.
        ASSERT_NE(W, nullptr) << P.Name;
        EXPECT_EQ(W->pos(), P.Geometry.topLeft()) << P.Name;
        if (P.Geometry.width() >= 0) {
            EXPECT_EQ(W->width(), P.Geometry.width()) << P.Name;
        }
        if (P.Geometry.height() >= 0) {
            EXPECT_EQ(W->height(), P.Geometry.height()) << P.Name;
        }
        QString Text;
        // The colour buttons are tool buttons and are left out, so their text stays empty, as the
        // table expects. Widgets of other kinds, such as the sliders, also end up with an empty
        // text.
        if (auto* B = qobject_cast<QAbstractButton*>(W); B && !qobject_cast<QToolButton*>(W))
            Text = B->text();
        else if (auto* G = qobject_cast<QGroupBox*>(W))
            Text = G->title();
        else if (auto* L = qobject_cast<QLabel*>(W))
            Text = L->text();
        EXPECT_EQ(Text, P.Text) << P.Name;
    }
    EXPECT_EQ(Dialog.pcSettings->count(), 5);
    EXPECT_EQ(Dialog.pcSettings->tabText(0), "Экран");
    EXPECT_EQ(Dialog.pcSettings->tabText(1), "Параметры");
    EXPECT_EQ(Dialog.pcSettings->tabText(2), "Время");
    EXPECT_EQ(Dialog.pcSettings->tabText(3), "Воспроизведение");
    EXPECT_EQ(Dialog.pcSettings->tabText(4), "Язык");
    EXPECT_EQ(Dialog.gbLanguage->title(), " Язык интерфейса ");
    EXPECT_EQ(Dialog.lblLanguage->text(), "Язык:");
    EXPECT_EQ(Dialog.lblLanguage->buddy(), Dialog.cbLanguage);
    EXPECT_EQ(Dialog.lblLanguageNextStart->text(),
              "Язык сменится при следующем запуске программы.");
    // The loaded and stored language is the code in the item data; the text is just what the user
    // sees. The later language test relies on this order when it picks entry 1.
    ASSERT_EQ(Dialog.cbLanguage->count(), 2);
    EXPECT_EQ(Dialog.cbLanguage->itemText(0), "Русский");
    EXPECT_EQ(Dialog.cbLanguage->itemData(0).toString(), "ru");
    EXPECT_EQ(Dialog.cbLanguage->itemText(1), "English");
    EXPECT_EQ(Dialog.cbLanguage->itemData(1).toString(), "en");
    EXPECT_EQ(Dialog.pcSettings->currentWidget(), Dialog.tsDisplay);
    EXPECT_EQ(Dialog.trbArrowsSize->minimum(), 2);
    EXPECT_EQ(Dialog.trbArrowsSize->maximum(), 10);
    EXPECT_EQ(Dialog.trbPickSens->minimum(), 1);
    EXPECT_EQ(Dialog.trbPickSens->maximum(), 3);
    for (TmoxNumericEdit* Edit : {Dialog.edArcSegmentSize, Dialog.edSelWidth}) {
        EXPECT_FALSE(Edit->IntegersOnly());
        EXPECT_EQ(Edit->BlankValue(), 1.0L);
        EXPECT_EQ(Edit->DisplayFormat(), "0.0");
    }
    EXPECT_EQ(Dialog.edArcSegmentSize->Min(), 0.1L);
    EXPECT_EQ(Dialog.edArcSegmentSize->Max(), 2.0L);
    EXPECT_EQ(Dialog.edSelWidth->Min(), 1.0L);
    EXPECT_EQ(Dialog.edSelWidth->Max(), 10.0L);
    EXPECT_EQ(Dialog.lblArcSegmentSize->buddy(), Dialog.edArcSegmentSize);
    EXPECT_TRUE(Dialog.btnOk->isDefault());
    // The time group sits whole on its page, and what it holds inside its frame, below its
    // title, without overlapping.
    Dialog.show();
    // A page is made current before it is measured, because the tab widget lays out the page it
    // shows. QRect's bottom is the last row inside the rectangle, hence the height minus 1.
    for (QWidget* Page : {Dialog.tsDisplay, Dialog.tsArcs, Dialog.tsRunTime, Dialog.tsLanguage}) {
        Dialog.pcSettings->setCurrentWidget(Page);
        for (auto* Group : Page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
            EXPECT_LE(Group->geometry().bottom(), Page->height() - 1)
                << Group->objectName().toStdString();
    }
    // The free area inside a group box depends on the style, so the style is asked for it. The
    // title and the parts must be filled in by hand: without the title, the area would start too
    // high and a label covering it would pass.
    QStyleOptionGroupBox Frame;
    Frame.initFrom(Dialog.gbRunTime);
    Frame.text = Dialog.gbRunTime->title();
    Frame.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect Inside = Dialog.gbRunTime->style()->subControlRect(
        QStyle::CC_GroupBox, &Frame, QStyle::SC_GroupBoxContents, Dialog.gbRunTime);
    const QList<QWidget*> Held = Dialog.gbRunTime->findChildren<QWidget*>();
    for (QWidget* W : Held) {
        EXPECT_TRUE(Inside.contains(W->geometry())) << W->objectName().toStdString();
        for (QWidget* Other : Held)
            EXPECT_TRUE(W == Other || !W->geometry().intersects(Other->geometry()))
                << W->objectName().toStdString() << " " << Other->objectName().toStdString();
    }
    EXPECT_EQ(Dialog.lblRapidSpeed->buddy(), Dialog.edRapidSpeed);
    EXPECT_FALSE(Dialog.edRapidSpeed->toolTip().isEmpty());
}

// The directory is new and holds no file, so these are the built-in defaults.
TEST_F(SettingsDialogTest, OpensOnTheDefaults) {
    Open();
    EXPECT_EQ(Dialog.btnBackColor->SelectionColor(), RGBColor(0, 0, 0));
    EXPECT_EQ(Dialog.btnCutColor->SelectionColor(), RGBColor(255, 255, 128));
    EXPECT_EQ(Dialog.btnFeedColor->SelectionColor(), RGBColor(0, 255, 255));
    EXPECT_EQ(Dialog.trbArrowsSize->value(), 5);
    EXPECT_EQ(Dialog.pnlArrowsSize->text(), "5");
    EXPECT_TRUE(Dialog.chbArrowsVisible->isChecked());
    // Written from bit 15 down: 1100 four times is 0xCCCC, and 0001 four times is 0x1111.
    const std::vector<bool> Feed = {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0};
    const std::vector<bool> Bound = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(SquaresBlack(Dialog.shfBit), Feed);
    EXPECT_EQ(SquaresBlack(Dialog.shbBit), Bound);
    // SquaresBlack reports false for whatever is not black, so a wrong third colour would slip
    // through without this check.
    for (TShape* Square : Dialog.shbBit)
        EXPECT_TRUE(Square->BrushColor() == QColor(Qt::black) ||
                    Square->BrushColor() == QColor(Qt::white));
    EXPECT_TRUE(Dialog.chbShowFeed->isChecked());
    EXPECT_EQ(Dialog.trbPickSens->value(), 2);
    EXPECT_EQ(Dialog.pnlPickSens->text(), "2");
    EXPECT_EQ(Dialog.btnSelFromColor->SelectionColor(), RGBColor(128, 255, 128));
    EXPECT_EQ(Dialog.btnSelToColor->SelectionColor(), RGBColor(255, 0, 0));
    EXPECT_EQ(Dialog.edSelWidth->text(), "8.0");
    EXPECT_EQ(Dialog.edArcSegmentSize->text(), "0.5");
    EXPECT_FALSE(Dialog.chbSmoothSmallArcs->isChecked());
    EXPECT_EQ(Dialog.edRapidSpeed->text(), "5000");
    EXPECT_EQ(Dialog.edAcceleration->text(), "500");
    EXPECT_EQ(Dialog.edJunctionDeviation->text(), "0.010");
}

// The speed list shows factors and the options hold the factor, not the position: entry 6 is
// stored as 1000.
TEST_F(SettingsDialogTest, PlaybackPageShowsAndStoresItsOptions) {
    Open();
    EXPECT_EQ(Dialog.cbColorBy->currentIndex(), 0);
    EXPECT_EQ(Dialog.cbColorBy->count(), 6);
    EXPECT_EQ(Dialog.cbPlaybackSpeed->currentText(), "×10");
    EXPECT_EQ(Dialog.cbPlaybackSpeed->itemText(7), "Как можно быстрее");
    EXPECT_EQ(Dialog.cbPlaybackRest->currentText(), "Затемнённым");
    EXPECT_EQ(Dialog.edToolMarkerSize->value(), 24);
    Dialog.cbColorBy->setCurrentIndex(4);
    Dialog.cbPlaybackSpeed->setCurrentIndex(6);
    Dialog.cbPlaybackRest->setCurrentIndex(1);
    Dialog.edToolMarkerSize->setValue(40);
    Dialog.StoreControls();
    EXPECT_EQ(Options->ColorBy(), 4);
    EXPECT_EQ(Options->PlaybackSpeed(), 1000);
    EXPECT_EQ(Options->PlaybackRest(), 1);
    EXPECT_EQ(Options->ToolMarkerSize(), 40);
    // Values out of range show as the defaults (that they stay as the file has them is
    // SettingsRoundTrip's).
    Options->SetColorBy(9);
    // 7 is a factor here, and the list has no such entry, so it falls back to ×10. The 9 above
    // lies beyond the six colour modes.
    Options->SetPlaybackSpeed(7);
    Options->SetToolMarkerSize(0);
    Open();
    EXPECT_EQ(Dialog.cbColorBy->currentIndex(), 0);
    EXPECT_EQ(Dialog.cbPlaybackSpeed->currentText(), "×10");
    EXPECT_EQ(Dialog.edToolMarkerSize->value(), 24);
}

// The texts are set by code and no field is left, so the limits must be applied by StoreControls
// itself. A rapid speed of "0" is stored as 1 and a deviation of "99" as 10. An empty field gives
// the option's default, unlike the width and arc fields, whose blank value is 1.
TEST_F(SettingsDialogTest, TimeFieldsStoreValuesInsideTheirRange) {
    struct Case {
        QString Rapid, Acceleration, Deviation;
        double StoredRapid, StoredAcceleration, StoredDeviation;
    };
    const Case Cases[] = {
        {"8000", "250", "0.05", 8000, 250, 0.05},
        {"0", "0", "0", 1, 0, 0}, // a rapid speed of 0 would never arrive; no ramps; no rounding
        {"-5", "-1", "-0.1", 1, 0, 0},
        {"1e9", "1e9", "99", 100000, 100000, 10},
        {"", "", "", 5000, 500, 0.01}, // empty: the defaults
    };
    Open();
    for (const Case& C : Cases) {
        Dialog.edRapidSpeed->setText(C.Rapid);
        Dialog.edAcceleration->setText(C.Acceleration);
        Dialog.edJunctionDeviation->setText(C.Deviation);
        Dialog.StoreControls();
        EXPECT_DOUBLE_EQ(Options->RapidSpeed(), C.StoredRapid) << C.Rapid.toStdString();
        EXPECT_DOUBLE_EQ(Options->Acceleration(), C.StoredAcceleration)
            << C.Acceleration.toStdString();
        EXPECT_DOUBLE_EQ(Options->JunctionDeviation(), C.StoredDeviation)
            << C.Deviation.toStdString();
    }
}

// Stands outside the fixture because the locale must be set before the dialog is built, and the
// fixture builds its dialog before the test body starts.
TEST(SettingsDialogLocale, ArcSegmentSizeShowsTheLocalesSeparator) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTemporaryDir Dir;
    TVoxtrelOptions Options(Dir.filePath("voxtrel.ini").toStdString());
    TfrmSettings Dialog;
    Dialog.FNewSettings = &Options;
    Dialog.LoadControls();
    // Put back before the checks, so the tests that follow run with a decimal point. The texts
    // were made by LoadControls and keep their comma.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Dialog.edArcSegmentSize->text(), "0,5");
    EXPECT_EQ(Dialog.edSelWidth->text(), "8,0");
}

// A click changes the option at once, without StoreControls. Bit 0 of 0xCCCC is clear, so the
// click sets it, giving 0xCCCD and a black square. Bit 4 of 0x1111 is set, so the click clears it,
// giving 0x1101 and a white one. The last line makes sure that the two rows do not touch each
// other's pattern.
TEST_F(SettingsDialogTest, LeftClickOnASquareTogglesItsBit) {
    Open();
    QTest::mouseClick(Dialog.shfBit[0], Qt::RightButton);
    EXPECT_EQ(Options->FeedLinePattern(), 0xCCCC);
    QTest::mouseClick(Dialog.shfBit[0], Qt::LeftButton);
    EXPECT_EQ(Options->FeedLinePattern(), 0xCCCD);
    EXPECT_EQ(Dialog.shfBit[0]->BrushColor(), QColor(Qt::black));
    QTest::mouseClick(Dialog.shbBit[4], Qt::LeftButton);
    EXPECT_EQ(Options->BoundLinePattern(), 0x1101);
    EXPECT_EQ(Dialog.shbBit[4]->BrushColor(), QColor(Qt::white));
    EXPECT_EQ(Options->FeedLinePattern(), 0xCCCD);
}

// A slider cannot hold a value outside its range: 20 becomes 10 and -1 becomes 1, and storing
// writes those back. The numeric fields differ, as they keep a loaded value outside their range
// until it is edited.
TEST_F(SettingsDialogTest, SlidersClampOptionsFromTheFile) {
    Options->SetArrowsSize(20);
    Options->SetPickSensitiv(-1);
    Open();
    EXPECT_EQ(Dialog.pnlArrowsSize->text(), "10");
    EXPECT_EQ(Dialog.pnlPickSens->text(), "1");
    Dialog.StoreControls();
    EXPECT_EQ(Options->ArrowsSize(), 10);
    EXPECT_EQ(Options->PickSensitiv(), 1);
}

// The range and the cut to whole pixels both apply to the width: "0.5" is raised to 1, "25" is
// lowered to 10, and "9.99" loses its fraction and becomes 9 instead of rounding up to 10.
TEST_F(SettingsDialogTest, NumericFieldsStoreValuesInsideTheirRange) {
    struct Case {
        QString SelWidth, ArcSegmentSize;
        float StoredSelWidth;
        double StoredArcSegmentSize;
    };
    const Case Cases[] = {
        {"2.5", "0.25", 2, 0.25}, // the width is truncated to whole pixels
        {"9.99", "2", 9, 2},
        {"0.5", "0", 1, 0.1}, // an invisible line or a never-ending arc:
                              // the bound
        {"-3", "-1", 1, 0.1},
        {"25", "7", 10, 2},
        {"", "", 1, 1},         // empty: the blank value
        {"4,5", "1,5", 4, 1.5}, // either point
    };
    Open();
    for (const Case& C : Cases) {
        Dialog.edSelWidth->setText(C.SelWidth);
        Dialog.edArcSegmentSize->setText(C.ArcSegmentSize);
        Dialog.StoreControls();
        // An exact comparison is right for the width, since small whole numbers have an exact
        // float. The segment size is a true fraction and is compared with a tolerance of a few
        // units in the last place.
        EXPECT_EQ(Options->SelWidth(), C.StoredSelWidth) << C.SelWidth.toStdString();
        EXPECT_DOUBLE_EQ(Options->ArcSegmentSize(), C.StoredArcSegmentSize)
            << C.ArcSegmentSize.toStdString();
    }
}

// The button must pass on the symbolic colour, not the RGB value it is drawn with. Once turned
// into RGB, the stored colour could no longer follow the system's palette.
TEST_F(SettingsDialogTest, PaletteOffersSystemColoursThatStayNegative) {
    Open();
    TColorPalette* Palette = Dialog.btnBackColor->Palette();
    int BtnFaceCell = -1;
    for (int I = 0; I < Palette->CellCount(); ++I)
        if (Palette->CellColor(I) == clBtnFace)
            BtnFaceCell = I;
    ASSERT_GE(BtnFaceCell, 0);
    // The palette has not been shown and laid out, so it gets its size by hand before a cell is
    // clicked.
    Palette->resize(Palette->sizeHint());
    QTest::mouseClick(Palette, Qt::LeftButton, {}, Palette->CellRect(BtnFaceCell).center());
    EXPECT_EQ(Dialog.btnBackColor->SelectionColor(), clBtnFace);
    Dialog.StoreControls();
    EXPECT_EQ(Options->BackColor(), -16777201);
}

// The click on the button returns when the colour dialog closes, so the checks after it see the
// final colour. The dialog must open on the button's present colour, here the default 255, 255,
// 128. Accepting takes the new colour over, and rejecting leaves the one from the first round.
TEST_F(SettingsDialogTest, MainPartOpensTheColourDialog) {
    Open();
    WhenModal([this](QWidget* Modal) {
        EXPECT_EQ(Modal, Dialog.ColorDlg);
        EXPECT_EQ(Dialog.ColorDlg->currentColor(), QColor(255, 255, 128));
        Dialog.ColorDlg->setCurrentColor(QColor(10, 20, 30));
        Dialog.ColorDlg->accept();
    });
    Dialog.btnCutColor->click();
    EXPECT_EQ(Dialog.btnCutColor->SelectionColor(), RGBColor(10, 20, 30));
    WhenModal([this](QWidget*) { Dialog.ColorDlg->reject(); });
    Dialog.btnCutColor->click();
    EXPECT_EQ(Dialog.btnCutColor->SelectionColor(), RGBColor(10, 20, 30));
}

// Has no dialog of its own: EditSettings opens one, and the tests reach it through WhenModal.
class EditSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Options = std::make_unique<TVoxtrelOptions>(Dir.filePath("voxtrel.ini").toStdString());
    }
    QTemporaryDir Dir;
    std::unique_ptr<TVoxtrelOptions> Options;
};

// The width is cut to whole pixels on OK, and the second opening shows that the stored number is
// what comes back, "2.0" and not "2.5".
TEST_F(EditSettingsTest, OkStoresTheWholeNumberWidth) {
    WhenModal([](QWidget* Modal) {
        auto* Dlg = qobject_cast<TfrmSettings*>(Modal);
        ASSERT_NE(Dlg, nullptr);
        Dlg->edSelWidth->setText("2.5");
        Dlg->btnOk->click();
    });
    EXPECT_TRUE(EditSettings(*Options));
    EXPECT_EQ(Options->SelWidth(), 2.0f);
    // Copied out of the dialog, since the checks run after EditSettings has returned.
    QString Shown;
    WhenModal([&Shown](QWidget* Modal) {
        auto* Dlg = qobject_cast<TfrmSettings*>(Modal);
        Shown = Dlg->edSelWidth->text();
        Dlg->btnCancel->click();
    });
    EXPECT_FALSE(EditSettings(*Options));
    EXPECT_EQ(Shown, "2.0");
}

// Square clicks are written to the dialog's options at once, as LeftClickOnASquareTogglesItsBit
// shows, so EditSettings has to keep them away from the caller's options until OK. The check box
// and the arc field, in contrast, are stored by StoreControls.
TEST_F(EditSettingsTest, CancelLeavesTheOptionsAsTheyWere) {
    WhenModal([](QWidget* Modal) {
        auto* Dlg = qobject_cast<TfrmSettings*>(Modal);
        QTest::mouseClick(Dlg->shfBit[0], Qt::LeftButton);
        QTest::mouseClick(Dlg->shbBit[15], Qt::LeftButton);
        Dlg->chbShowFeed->setChecked(false);
        Dlg->edArcSegmentSize->setText("1.5");
        Dlg->reject();
    });
    EXPECT_FALSE(EditSettings(*Options));
    EXPECT_EQ(Options->FeedLinePattern(), 0xCCCC);
    EXPECT_EQ(Options->BoundLinePattern(), 0x1111);
    EXPECT_TRUE(Options->ShowFeed());
    EXPECT_EQ(Options->ArcSegmentSize(), 0.5);
}

// Every option through the dialog and OK, under the locale the test runs in (a decimal point
// and, once more, a decimal comma): what was loaded is stored exactly, however the fields
// round it for showing, untouched and after editing other fields.
class SettingsRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    // The [Options] section's text once Options are saved.
    std::string Saved(TVoxtrelOptions& Options, const char* Name) {
        const QString Path = Dir.filePath(Name);
        // Removed first, so the text read back comes from this save alone and not from an earlier
        // one under the same name. Options keeps pointing at the new file afterwards.
        QFile::remove(Path);
        Options.SetFileName(Path.toStdString());
        Options.SaveOptions();
        // Opened without text mode, so line ends are compared as they stand in the file.
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::ReadOnly));
        return File.readAll().toStdString();
    }
    // The sets are written with points, and each point becomes the locale's separator, as the
    // options expect it in the file. A set must therefore hold no point that is not a decimal one.
    std::unique_ptr<TVoxtrelOptions> Load(const QString& Values) {
        const QString Path = Dir.filePath("loaded.ini");
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(QString("[Options]\n" + Values).replace('.', QLocale().decimalPoint()).toUtf8());
        // Closed before the options are read, as written data may still sit in the buffer until
        // then.
        File.close();
        return std::make_unique<TVoxtrelOptions>(Path.toStdString());
    }
    // For texts put straight into a field, in the form the locale would show.
    static QString Local(const char* Number) {
        return QString(Number).replace('.', QLocale().decimalPoint());
    }
    QTemporaryDir Dir;
};

// The rapid speed is shown without decimals, so 12345.678 is on screen as a whole number and must
// still be saved with its fraction. The deviation of 12 lies above the field's limit of 10 and
// must survive as well, since nobody edited it.
TEST_F(SettingsRoundTrip, OkStoresWhatWasLoaded) {
    const QString Sets[] = {
        "RapidSpeed=3000\nAcceleration=250\nJunctionDeviation=0.02\nSelWidth=3\n"
        "ArcSegmentSize=0.25\nArrowsSize=7\nPickSensitiv=3\nBackColor=255\nExtendedDialect=1\n"
        "ColorBy=3\nPlaybackSpeed=50\nPlaybackRest=2\nToolMarkerSize=12\n",
        // values the fields' pictures round, and ones outside the fields' ranges
        "RapidSpeed=12345.678\nAcceleration=0.5\nJunctionDeviation=0.0125\nSelWidth=2.5\n"
        "ArcSegmentSize=0.05\nShowFeed=0\nSmoothSmallArcs=1\nFeedLinePattern=4369\n",
        "RapidSpeed=100001\nAcceleration=0\nJunctionDeviation=12\nSelWidth=0.5\n"
        "ArcSegmentSize=1e-3\nColorBy=17\nPlaybackSpeed=3\nPlaybackRest=-1\nToolMarkerSize=999\n",
        // the languages, and one the program does not know, which stays as it is
        "Language=en\n",
        "Language=xx\n",
    };
    for (const QString& Set : Sets) {
        std::unique_ptr<TVoxtrelOptions> Options = Load(Set);
        // The loaded options are saved once before the dialog opens, and that text is the
        // reference. Both sides then come from the same writer, so a difference in spelling, such
        // as "1e-3", does not count as a change.
        const std::string Before = Saved(*Options, "before.ini");
        QStringList Shown;
        WhenModal([&Shown](QWidget* Modal) {
            auto* Dlg = qobject_cast<TfrmSettings*>(Modal);
            for (TmoxNumericEdit* Edit : Dlg->findChildren<TmoxNumericEdit*>()) {
                Shown << Edit->text();
                Edit->setFocus(Qt::TabFocusReason); // focus in and out changes nothing
            }
            // Takes the focus away from the last field, so that this one is left as well.
            Dlg->btnOk->setFocus(Qt::TabFocusReason);
            Dlg->btnOk->click();
        });
        ASSERT_TRUE(EditSettings(*Options));
        EXPECT_EQ(Saved(*Options, "after.ini"), Before) << Set.toStdString();
        // The locale's separator is put in behind a backslash, so a point matches just a point.
        // With a decimal comma "0,020" passes, while "8,," fails because digits must follow the
        // comma.
        for (const QString& Text : Shown) // "8,," or "5,00" for 5000: the picture broke
            EXPECT_TRUE(
                QRegularExpression(QString("^-?[0-9]+(\\%1[0-9]+)?$").arg(QLocale().decimalPoint()))
                    .match(Text)
                    .hasMatch())
                << Text.toStdString();
    }
}

// Russian is just what is shown for an unknown code; leaving the list alone keeps "xx", as the
// test above checks. Here a choice is made, so the code is replaced.
TEST_F(SettingsRoundTrip, TheLanguageChosenIsStoredAndAnUnknownOneShowsAsRussian) {
    std::unique_ptr<TVoxtrelOptions> Options = Load("Language=xx\n");
    int Shown = -1;
    WhenModal([&Shown](QWidget* Modal) {
        auto* Dlg = qobject_cast<TfrmSettings*>(Modal);
        Shown = Dlg->cbLanguage->currentIndex();
        Dlg->cbLanguage->setCurrentIndex(1);
        Dlg->btnOk->click();
    });
    ASSERT_TRUE(EditSettings(*Options));
    EXPECT_EQ(Shown, 0);
    EXPECT_EQ(Options->Language(), "en");
    // The file ends its lines with a carriage return and a line feed, and Saved reads them
    // unchanged.
    EXPECT_NE(Saved(*Options, "after.ini").find("Language=en\r\n"), std::string::npos);
}

// Editing two fields must not make the dialog rewrite the others from their rounded texts: 0.25 is
// shown with one decimal and has to come back as 0.25.
TEST_F(SettingsRoundTrip, EditingOneFieldLeavesTheOthersExact) {
    std::unique_ptr<TVoxtrelOptions> Options =
        Load("RapidSpeed=3000\nAcceleration=250\nJunctionDeviation=0.02\nSelWidth=3\n"
             "ArcSegmentSize=0.25\n");
    struct Edit {
        const char* Field;
        QString Typed;
    };
    // Either point types the locale's separator.
    const Edit Edits[] = {{"edAcceleration", "12.5"}, {"edSelWidth", "4,7"}};
    WhenModal([&Edits](QWidget* Modal) {
        auto* Dlg = qobject_cast<TfrmSettings*>(Modal);
        for (const Edit& E : Edits) {
            auto* Field = Dlg->findChild<TmoxNumericEdit*>(E.Field);
            // Walks up from the field through its group boxes until it meets a widget that is a
            // page of the tab control, and shows that page. A field on a hidden page could not
            // take the focus.
            for (QWidget* Page = Field; Page != nullptr; Page = Page->parentWidget())
                if (Dlg->pcSettings->indexOf(Page) >= 0)
                    Dlg->pcSettings->setCurrentWidget(Page);
            Field->setFocus(Qt::TabFocusReason);
            // Selected, so that the typed keys replace the old number. The keys arrive one by one
            // and pass the field's key filter, which setText would skip; that is where the foreign
            // separator is swapped.
            Field->selectAll();
            QTest::keyClicks(Field, E.Typed);
        }
        Dlg->chbShowFeed->setChecked(false);
        Dlg->btnOk->setFocus(Qt::TabFocusReason);
        Dlg->btnOk->click();
    });
    ASSERT_TRUE(EditSettings(*Options));
    EXPECT_EQ(Options->Acceleration(), 12.5);
    EXPECT_EQ(Options->SelWidth(), 4.0f); // a typed width is whole pixels
    EXPECT_FALSE(Options->ShowFeed());
    EXPECT_EQ(Options->RapidSpeed(), 3000.0);
    EXPECT_EQ(Options->JunctionDeviation(), 0.02);
    EXPECT_EQ(Options->ArcSegmentSize(), 0.25);
}

// "0.0.5" has two points and cannot be read, so the first OK must leave the dialog open. It must
// also lead the user to the problem: the page with the field is shown, the field is marked and its
// text selected.
TEST_F(SettingsRoundTrip, OkIsRefusedWhileAFieldHoldsNoNumber) {
    std::unique_ptr<TVoxtrelOptions> Options = Load("ArcSegmentSize=0.25\n");
    bool Refused = false;
    WhenModal([&Refused](QWidget* Modal) {
        auto* Dlg = qobject_cast<TfrmSettings*>(Modal);
        Dlg->edJunctionDeviation->setText("0.0.5");
        Dlg->btnOk->click();
        // Recorded before the next line replaces the text, because by the time EditSettings
        // returns the dialog has closed and this state is gone.
        Refused = Dlg->isVisible() && Dlg->pcSettings->currentWidget() == Dlg->tsRunTime &&
                  Dlg->edJunctionDeviation->MarkedUnreadable() &&
                  Dlg->edJunctionDeviation->hasSelectedText();
        // A readable number lets the second OK through, and the refused attempt must not have
        // changed the other fields: the segment size is still exactly 0.25.
        Dlg->edJunctionDeviation->setText(Local("0.5"));
        Dlg->btnOk->click();
    });
    ASSERT_TRUE(EditSettings(*Options));
    EXPECT_TRUE(Refused);
    EXPECT_EQ(Options->JunctionDeviation(), 0.5);
    EXPECT_EQ(Options->ArcSegmentSize(), 0.25);
}

} // namespace
