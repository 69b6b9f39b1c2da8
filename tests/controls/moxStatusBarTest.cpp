/*
 * Sends hand-made mouse, enter and leave events to a status bar and checks panel geometry, hints,
 * callbacks and drawing. The fixture gives each test a shown bar, 500 by 19, with three panels
 * whose left edges at 0, 160 and 320 underlie the coordinates used in the tests. Hints are checked
 * twice, in the bar's own tool tip text and in the window that QToolTip shows.
 */
#include "moxStatusBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bar.resize(500, 19);
        for (int W : {160, 160, 50})
            Bar.AddPanel(W);
        Bar.show();
    }
    // The hint window belongs to the application, not to the bar, so one left open could be seen
    // by the next test.
    void TearDown() override { QToolTip::hideText(); }

    void Move(int X, int Y) {
        QMouseEvent E(QEvent::MouseMove, QPointF(X, Y), Bar.mapToGlobal(QPointF(X, Y)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&Bar, &E);
    }
    void Release(int X, int Y, Qt::MouseButton Button) {
        QMouseEvent E(QEvent::MouseButtonRelease, QPointF(X, Y), Bar.mapToGlobal(QPointF(X, Y)),
                      Button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&Bar, &E);
    }
    // Leaves first and enters second, despite the name, so the bar is left and entered afresh;
    // EnterAndLeaveAreReported expects this order.
    void EnterAndLeave() {
        QEvent Leave(QEvent::Leave);
        QApplication::sendEvent(&Bar, &Leave);
        QEnterEvent Enter(QPointF(1, 10), QPointF(1, 10), Bar.mapToGlobal(QPointF(1, 10)));
        QApplication::sendEvent(&Bar, &Enter);
    }
    QString ShownHint() const { return QToolTip::isVisible() ? QToolTip::text() : QString(); }

    TmoxStatusBar Bar;
};

TEST_F(StatusBarTest, PanelRectanglesRunLeftToRightAndTheLastStretches) {
    EXPECT_EQ(Bar.GetPanelRect(0), QRect(0, 2, 160, 17));
    EXPECT_EQ(Bar.GetPanelRect(1), QRect(160, 2, 160, 17));
    // The last panel was added with width 50 but runs to the bar's end: 500 - 320 = 180, and 700 -
    // 320 = 380 after the resize.
    EXPECT_EQ(Bar.GetPanelRect(2), QRect(320, 2, 180, 17));
    EXPECT_TRUE(Bar.GetPanelRect(3).isEmpty());
    Bar.resize(700, 19);
    EXPECT_EQ(Bar.GetPanelRect(2), QRect(320, 2, 380, 17));
}

TEST_F(StatusBarTest, PanelAtPoint) {
    struct Case {
        int X, Y, Panel;
    };
    // Right and bottom edges are exclusive: x 159 is panel 0 and x 160 panel 1; rows 2 to 18
    // count, while rows 1 and 19 lie outside.
    const Case Cases[] = {{0, 10, 0},   {159, 10, 0}, {160, 10, 1},  {319, 18, 1}, {320, 2, 2},
                          {499, 10, 2}, {10, 1, -1},  {500, 10, -1}, {10, 19, -1}, {-1, 10, -1}};
    for (const Case& C : Cases)
        EXPECT_EQ(Bar.GetPanelAt(C.X, C.Y), C.Panel) << C.X << "," << C.Y;
    TmoxStatusBar Empty;
    Empty.resize(300, 19);
    EXPECT_EQ(Empty.GetPanelAt(10, 10), TmoxStatusBar::NoPanel);
    EXPECT_TRUE(Empty.GetPanelRect(0).isEmpty());
}

TEST_F(StatusBarTest, HintFollowsThePanelUnderThePointer) {
    Bar.SetHints({"Первая", "Вторая"});
    struct Step {
        int X;
        QString Shown;
        bool LeaveAndEnterFirst = false;
    };
    const Step Steps[] = {
        {10, "Первая"},       // onto panel 0
        {200, "Вторая"},      // onto panel 1
        {400, ""},            // panel 2 has no hint line: the hint goes away
        {10, "Первая"},       // panel 0 again after panel 1 was the last hinted one
        {400, ""},            //
        {12, ""},             // panel 0 is still the last hinted panel: nothing new
        {14, "Первая", true}, // leaving the bar and coming back shows it again
    };
    for (const Step& S : Steps) {
        // The bar remembers the last hinted panel, and leaving clears that memory; so x 12 brings
        // no hint but x 14, in the same panel, does.
        if (S.LeaveAndEnterFirst)
            EnterAndLeave();
        Move(S.X, 10);
        EXPECT_EQ(Bar.toolTip(), S.Shown) << "x " << S.X;
        if (S.Shown.isEmpty()) // a hint window fades out: wait until it is gone
            EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); })) << "x " << S.X;
        else
            EXPECT_EQ(ShownHint(), S.Shown) << "x " << S.X;
    }
}

TEST_F(StatusBarTest, OnlyALeftReleaseOverAPanelReportsAClick) {
    std::vector<int> Clicked;
    Bar.OnClickPanel = [&](TmoxStatusBar* Sender, int Panel) {
        EXPECT_EQ(Sender, &Bar);
        Clicked.push_back(Panel);
    };
    Release(200, 10, Qt::LeftButton);
    Release(200, 10, Qt::RightButton);
    // Row 0 lies above the panels, which begin at row 2, so this left release reports nothing.
    Release(200, 0, Qt::LeftButton);
    // x 420 is in panel 2 only because that panel stretches; its own width of 50 would end at 369.
    Release(420, 10, Qt::LeftButton);
    EXPECT_EQ(Clicked, (std::vector<int>{1, 2}));
}

TEST_F(StatusBarTest, EnterAndLeaveAreReported) {
    std::vector<std::string> Seen;
    Bar.OnMouseEnter = [&](TmoxStatusBar*) { Seen.push_back("enter"); };
    Bar.OnMouseLeave = [&](TmoxStatusBar*) { Seen.push_back("leave"); };
    EnterAndLeave();
    EXPECT_EQ(Seen, (std::vector<std::string>{"leave", "enter"}));
}

TEST_F(StatusBarTest, SimpleModeShowsOneTextInPlaceOfThePanels) {
    Bar.SetPanelText(0, "X: 1.00");
    Bar.SetSimpleText("Открыть файл");
    Bar.SetSimplePanel(true);
    const QImage Simple = Bar.grab().toImage();
    Bar.SetSimplePanel(false);
    const QImage Panels = Bar.grab().toImage();
    // The panels' separator at the end of panel 0 is only there without simple mode.
    auto ColumnIsUniform = [](const QImage& Img, int X) {
        // Rows 4 to 16 of the 19-pixel bar are compared, leaving out the edges at top and bottom.
        for (int Y = 4; Y < Img.height() - 2; ++Y)
            if (Img.pixel(X, Y) != Img.pixel(X, 4))
                return false;
        return true;
    };
    EXPECT_NE(Simple, Panels);
    EXPECT_EQ(Bar.PanelText(0), "X: 1.00");
    EXPECT_TRUE(ColumnIsUniform(Panels, 158));
}

} // namespace
