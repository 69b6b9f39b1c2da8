// What a user sees of the main window before and after loading a program: the axis arrows of
// the empty view, the tool images enabled and disabled, the keypad shortcuts in the menus and
// a file name too long for the File tab.
#include "ElidedLabel.h"
#include "ShortcutText.h"
#include "WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using WindowLookTest = TMainWindowFixture;

// How many pixels of Image are plainly coloured: opaque, saturated and not dark.
int ColouredPixels(const QImage& Image) {
    const QImage I = Image.convertToFormat(QImage::Format_ARGB32);
    int N = 0;
    for (int Y = 0; Y < I.height(); ++Y)
        for (int X = 0; X < I.width(); ++X) {
            const QColor C = I.pixelColor(X, Y);
            N += C.alpha() > 128 && C.hsvSaturation() > 100 && C.value() > 60;
        }
    return N;
}

// The pixels of the frame whose strongest channel is Channel (0 red, 1 green, 2 blue), well
// above the other two.
int PixelsOf(const QImage& Frame, int Channel) {
    int N = 0;
    for (int Y = 0; Y < Frame.height(); ++Y)
        for (int X = 0; X < Frame.width(); ++X) {
            const QRgb P = Frame.pixel(X, Y);
            const int C[] = {qRed(P), qGreen(P), qBlue(P)};
            N += C[Channel] > 60 && C[Channel] > C[(Channel + 1) % 3] + 40 &&
                 C[Channel] > C[(Channel + 2) % 3] + 40;
        }
    return N;
}

TEST_F(WindowLookTest, WithoutAProgramTheViewShowsTheAxisArrowsAsTheOptionsSay) {
    for (const bool Visible : {true, false}) {
        const QString Ini =
            Write(Visible ? "on.ini" : "off.ini",
                  QByteArray("[Options]\r\nArrowsVisible=") + (Visible ? "1" : "0") + "\r\n");
        Open({}, Ini);
        const QImage Shot = Frame();
        if (Visible)
            Shot.save(QDir(VOXTREL_BINARY_DIR).filePath("empty_view.png"));
        for (int Channel = 0; Channel < 3; ++Channel) // the X, Y and Z arrows
            EXPECT_EQ(PixelsOf(Shot, Channel) > 2, Visible) << Visible << " " << Channel;
    }
}

TEST_F(WindowLookTest, OpenAndZoomImagesAreInColourAndGreyWhenDisabled) {
    Open();
    for (const char* Name : {"acFileOpen", "acViewZoomIn", "acViewZoomOut", "acViewZoomToFit"}) {
        const QIcon Icon = Action(Name)->icon();
        EXPECT_GE(ColouredPixels(Icon.pixmap(16, 16).toImage()), 20) << Name;
        EXPECT_EQ(ColouredPixels(Icon.pixmap(16, 16, QIcon::Disabled).toImage()), 0) << Name;
    }
    // On the tool bar they change when a loaded program makes them usable.
    const char* const Buttons[] = {"btnZoomIn", "btnZoomOut", "btnViewZoomToFit"};
    std::vector<QImage> Disabled;
    for (const char* Name : Buttons)
        Disabled.push_back(Child<QToolButton>(Name)->grab().toImage());
    Child<QToolBar>("tbMain")->grab().save(QDir(VOXTREL_BINARY_DIR).filePath("toolbar_off.png"));
    Load(Write("rect.nc", Rectangle));
    Child<QToolBar>("tbMain")->grab().save(QDir(VOXTREL_BINARY_DIR).filePath("toolbar_on.png"));
    for (std::size_t I = 0; I < std::size(Buttons); ++I) {
        const QImage Enabled = Child<QToolButton>(Buttons[I])->grab().toImage();
        EXPECT_EQ(ColouredPixels(Disabled[I]), 0) << Buttons[I];
        EXPECT_GE(ColouredPixels(Enabled), 20) << Buttons[I];
    }
}

TEST_F(WindowLookTest, MenusShowKeypadShortcutsAsUsersReadThem) {
    Open();
    const auto* View = dynamic_cast<const TShortcutMenu*>(Child<QMenu>("miView"));
    ASSERT_NE(View, nullptr);
    const struct {
        const char* Action;
        const char* Shown;
    } Cases[] = {{"acViewZoomIn", "Увеличить\tNum +"},
                 {"acViewZoomOut", "Уменьшить\tNum -"},
                 {"acViewZoomToFit", "Вписать\tNum *"}};
    for (const auto& C : Cases)
        EXPECT_EQ(View->ItemText(Action(C.Action)).remove(u'&'), QString::fromUtf8(C.Shown))
            << C.Action;
}

TEST_F(WindowLookTest, ALongFileNameIsCutShortWithTheWholePathAsItsTip) {
    Open().resize(860, 617);
    auto* Name = dynamic_cast<TElidedLabel*>(Child<QLabel>("lblFileName"));
    ASSERT_NE(Name, nullptr);
    EXPECT_EQ(Name->toolTip(), "");
    const QString Short = Write("rect.nc", Rectangle);
    Load(Short);
    EXPECT_EQ(Name->ShownText(), "rect.nc");
    EXPECT_EQ(Name->toolTip(), Short);
    auto* Tabs = Child<QWidget>("pcInfo");
    const QRect TabsBefore = Tabs->geometry();

    const QString Long =
        Write("pocket_roughing_adaptive_clearing_6mm_endmill_stepdown_0.5mm.nc", Rectangle);
    Load(Long);
    Tabs->grab().save(QDir(VOXTREL_BINARY_DIR).filePath("file_tab_long_name.png"));
    EXPECT_EQ(Name->text(), QFileInfo(Long).fileName());
    EXPECT_TRUE(Name->ShownText().endsWith(u'…')) << Name->ShownText().toStdString();
    EXPECT_EQ(Name->toolTip(), Long);
    EXPECT_LE(Name->geometry().right(), Name->parentWidget()->contentsRect().right());
    EXPECT_EQ(Tabs->geometry(), TabsBefore); // the tab keeps its size
}

} // namespace
