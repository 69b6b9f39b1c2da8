// Playback, colour by and the ruler in the main window: a small program played to its end at
// x1000, stepping by keys, each colour mode with its legend, and two ruler clicks. With
// VOXTREL_SHOTS naming a folder, the view is saved there as PNG pictures to look at.
#include "selection_fixture.h"

#include "LocaleFormat.h"
#include "RunTime.h"
#include "VectorMath.h"
#include "gCodeReader.h"

#include <QAction>
#include <QDir>
#include <QSlider>

namespace {

// Lines: a rapid over the part, a plunge at F300, a cut, an arc, a cut at F600 with tool 2's
// spindle speed, a retract.
constexpr const char* Program = "G0 X5 Y5 Z2\n"
                                "M3 S1000\n"
                                "G1 Z-1 F300\n"
                                "G1 X20\n"
                                "G2 X30 Y5 I5 J0\n"
                                "M6 T2\n"
                                "M3 S8000\n"
                                "G1 Y20 Z-2 F600\n"
                                "G0 Z5\n";
constexpr int LastLine = 8;

// Full circles at two feeds: about 130 entries per circle, a time index that takes a while.
QString Circles(int N) {
    QString P = QStringLiteral("G0 X0 Y0 Z1\nG1 Z-1 F600\n");
    for (int I = 0; I < N; ++I)
        P += QStringLiteral("G1 X10 Y0 F%1\nG2 X10 Y0 I-10 J0\nG1 X0 Y0\n").arg(I % 2 ? 600 : 900);
    return P + QStringLiteral("G0 Z7\n");
}

class Playback : public TWindowFixture {
protected:
    void SetUp() override {
        TWindowFixture::SetUp();
        Load(QString::fromUtf8(Program));
        Window->SetView(T3DView::tdFront); // from above: X right, Y up
        WaitForIndex();
    }

    // The time index is built aside once the program is on screen.
    void WaitForIndex() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return Window->PlaybackIndexReady(); }, 60000));
        EXPECT_FALSE(Window->PlaybackIndexBuilding());
    }

    void Trigger(const char* Name) {
        QAction* A = Action(Name);
        ASSERT_NE(A, nullptr);
        // after a load, the commands are enabled by the next idle refresh
        ASSERT_TRUE(QTest::qWaitFor([A] { return A->isEnabled(); })) << Name;
        A->trigger();
    }
    // Keys reach the window's shortcuts only while it is the active window.
    void Activate() {
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    // Waits for the window to take commands again (after a rebuild of the scene).
    void WaitIdle() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return Window->ControlsEnabled(); }, 20000));
    }
    // The view as shown, the overlay with the marker and the legend included.
    QImage Shot(const QString& Name) {
        Frame();
        const QImage I = Viewer()->grab().toImage();
        if (const QByteArray Dir = qgetenv("VOXTREL_SHOTS"); !Dir.isEmpty())
            I.save(QDir(QString::fromLocal8Bit(Dir)).filePath(Name + QStringLiteral(".png")));
        return I;
    }
    // Pixels of the marker's orange within R of P.
    static int OrangeNear(const QImage& I, QPoint P, int R) {
        int N = 0;
        for (int Y = P.y() - R; Y <= P.y() + R; ++Y)
            for (int X = P.x() - R; X <= P.x() + R; ++X)
                if (I.rect().contains(X, Y)) {
                    const QRgb C = I.pixel(X, Y);
                    N += qRed(C) > 200 && qGreen(C) > 100 && qGreen(C) < 190 && qBlue(C) < 80;
                }
        return N;
    }
};

} // namespace

TEST_F(Playback, PlaysToTheEndAtAThousandTimes) {
    Trigger("acPlaySpeed1000");
    Trigger("acPlayPause");
    EXPECT_TRUE(Window->Playing());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Window->Playing(); }, 60000));
    EXPECT_GT(Window->PlaybackSeconds(), 0);
    EXPECT_EQ(Window->PlaybackMoment(), Window->PlaybackSeconds());
    const TVector3d End = Window->ToolPosition();
    EXPECT_NEAR(End.X, 30, 1e-9);
    EXPECT_NEAR(End.Y, 20, 1e-9);
    EXPECT_NEAR(End.Z, 5, 1e-9);
    // The text list and the Selection tab follow the line run last; its time is the moment.
    EXPECT_EQ(Window->FileTextItemIndex(), LastLine);
    EXPECT_EQ(Text("lblSelEnd"), "30.00 ; 20.00 ; 5.00");
    EXPECT_EQ(Panel(1), "  30.000 :   20.000 :    5.000"); // where the tool is
    EXPECT_EQ(Text("lblSelTime"), QString::fromStdString(FormatRunTime(Window->PlaybackSeconds())));
    EXPECT_EQ(Child<QSlider>("sldPlayback")->value(), Child<QSlider>("sldPlayback")->maximum());
    EXPECT_NEAR(Window->PlaybackSeconds(), Window->Reader().RunTime().Seconds, 1e-3);
}

// Play asked for before the index is ready starts once it is; a new load, or Esc, while it
// builds drops it and the command that waits, and the next program never plays with it.
TEST_F(Playback, PlayRightAfterALoadWaitsForTheIndex) {
    Trigger("acPlaySpeed1000");
    Load(Circles(20));
    Trigger("acPlayPause"); // at once: the index may still be under way
    EXPECT_TRUE(Window->Playing() || Window->PlaybackIndexBuilding());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Window->PlaybackSeconds() > 0 && !Window->Playing(); }, 60000));
    EXPECT_EQ(Window->PlaybackMoment(), Window->PlaybackSeconds());
    EXPECT_NEAR(Window->PlaybackSeconds(), Window->Reader().RunTime().Seconds, 1e-3);
    EXPECT_NEAR(Window->ToolPosition().Z, 7, 1e-9); // the end of this program
}

TEST_F(Playback, ALoadOrEscWhileTheIndexBuildsLeavesNoStaleIndex) {
    Load(Circles(2500)); // over 300,000 entries
    Trigger("acPlayPause");
    ASSERT_TRUE(Window->PlaybackIndexBuilding());
    EXPECT_FALSE(Window->Playing());
    Load(QString::fromUtf8(Program));
    WaitForIndex();
    EXPECT_FALSE(Window->Playing()); // the command waited for the program before
    EXPECT_NEAR(Window->PlaybackSeconds(), Window->Reader().RunTime().Seconds, 1e-3);
    Window->SeekTo(1e9);
    EXPECT_NEAR(Window->ToolPosition().X, 30, 1e-9);

    Load(Circles(2500));
    Activate(); // before the index starts: it handles events, and the index may end meanwhile
    Trigger("acPlayPause");
    ASSERT_TRUE(Window->PlaybackIndexBuilding());
    QTest::keyClick(Window.get(), Qt::Key_Escape);
    EXPECT_FALSE(Window->PlaybackIndexBuilding());
    EXPECT_FALSE(Window->PlaybackIndexReady());
    EXPECT_FALSE(Window->Playing());
    Trigger("acPlayPause"); // asked again, it builds and plays
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window->Playing(); }, 60000));
    EXPECT_NEAR(Window->PlaybackSeconds(), Window->Reader().RunTime().Seconds, 1e-3);
}

TEST_F(Playback, HalfWayTheMarkerSitsOnThePathAndTheRestIsDimmed) {
    const double Total = [&] {
        Window->SeekTo(1e9);
        return Window->PlaybackSeconds();
    }();
    Window->SeekTo(Total / 2);
    const TVector3d T = Window->ToolPosition();
    EXPECT_EQ(Panel(1), QStringLiteral("%1 : %2 : %3")
                            .arg(T.X, 8, 'f', 3)
                            .arg(T.Y, 8, 'f', 3)
                            .arg(T.Z, 8, 'f', 3)); // under C, a decimal point
    const QImage I = Shot(QStringLiteral("playback-half"));
    if (const QByteArray Dir = qgetenv("VOXTREL_SHOTS"); !Dir.isEmpty())
        Window->grab().save(QDir(QString::fromLocal8Bit(Dir)).filePath("playback-window.png"));
    EXPECT_GT(OrangeNear(I, PixelOf(T.X, T.Y, T.Z) - QPoint(0, 12), 10), 20);
    // The first cut (done) in its own colour, the last one (to do) dimmed.
    const QRgb Done = I.pixel(PixelOf(12, 5, -1)), ToDo = I.pixel(PixelOf(30, 15, -1.7));
    EXPECT_GT(qRed(Done) + qGreen(Done) + qBlue(Done), 500);
    EXPECT_LT(qRed(ToDo) + qGreen(ToDo) + qBlue(ToDo), 300);
    // Leaving playback puts the picture back and takes the marker away.
    Trigger("acPlayLeave");
    const QImage After = Shot(QStringLiteral("playback-left"));
    EXPECT_EQ(OrangeNear(After, PixelOf(T.X, T.Y, T.Z) - QPoint(0, 12), 10), 0);
    const QRgb Back = After.pixel(PixelOf(30, 15, -1.7));
    EXPECT_GT(qRed(Back) + qGreen(Back) + qBlue(Back), 500);
}

TEST_F(Playback, APickInTheViewLeavesPlaybackFirst) {
    Window->SeekTo(3);
    const TGLLines* Cut = Run(1); // the plunge and the cuts
    ClickView(12, 5, -1);
    EXPECT_EQ(Window->Picked(), Cut);
    EXPECT_EQ(Window->PlaybackMoment(), 0);
    Window->ClearSelection();
    EXPECT_EQ(Cut->LineColor(), ColorToRGB(ViewerOptions->CutColor())); // whole again
}

TEST_F(Playback, TheViewStaysUnlessItFollowsTheTool) {
    Window->ZoomBy(4); // the path larger than the view
    Window->SeekTo(0.01);
    const QPoint Start = PixelOf(20, 5, -1);
    Window->SeekTo(1e9);
    EXPECT_EQ(PixelOf(20, 5, -1), Start); // the view did not move by itself
    Trigger("acPlayFollow");
    const TVector3d T = Window->ToolPosition();
    const QPoint P = PixelOf(T.X, T.Y, T.Z);
    EXPECT_NEAR(P.x(), Viewer()->width() / 2, 2);
    EXPECT_NEAR(P.y(), Viewer()->height() / 2, 2);
}

TEST_F(Playback, KeysStepByLineAndByMove) {
    Activate();
    QTest::keyClick(Window.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Window->PlaybackMoment(), 0);
    std::vector<int> Lines;
    for (int I = 0; I < 6; ++I) {
        QTest::keyClick(Window.get(), Qt::Key_Right, Qt::ControlModifier);
        Lines.push_back(Window->FileTextItemIndex());
    }
    // Lines without motion take no time and are stepped over.
    EXPECT_EQ(Lines, (std::vector<int>{0, 2, 3, 4, 7, 8}));
    QTest::keyClick(Window.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Window->FileTextItemIndex(), 7);
    // The arc is many moves: a move back lands inside it.
    QTest::keyClick(Window.get(), Qt::Key_Left, Qt::ControlModifier);
    const double ArcEnd = Window->PlaybackMoment();
    QTest::keyClick(Window.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_LT(Window->PlaybackMoment(), ArcEnd);
    EXPECT_EQ(Window->FileTextItemIndex(), 4);
    QTest::keyClick(Window.get(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Window->PlaybackMoment(), ArcEnd);
    QTest::keyClick(Window.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Window->PlaybackMoment(), Window->PlaybackSeconds());
    // Space plays from the start again after the end; again pauses.
    QTest::keyClick(Window.get(), Qt::Key_Space);
    EXPECT_TRUE(Window->Playing());
    EXPECT_LT(Window->PlaybackMoment(), Window->PlaybackSeconds());
    QTest::keyClick(Window.get(), Qt::Key_Space);
    EXPECT_FALSE(Window->Playing());
}

TEST_F(Playback, EveryColourModeWithItsLegend) {
    const char* Names[] = {"by-kind", "by-feed", "by-spindle", "by-depth", "by-tool", "by-order"};
    const int Objects = Window->ToolpathObjectCount();
    for (int M = 1; M <= 5; ++M) {
        Trigger(("acColorBy" + std::to_string(M)).c_str());
        WaitIdle();
        EXPECT_TRUE(Action(("acColorBy" + std::to_string(M)).c_str())->isChecked());
        const QImage I = Shot(QStringLiteral("color-") + QString::fromLatin1(Names[M]));
        // The legend's dark box in the lower left corner.
        const QRgb Box = I.pixel(10, I.height() - 10);
        EXPECT_LT(qRed(Box) + qGreen(Box) + qBlue(Box), 200) << Names[M];
    }
    // By feed the F300 and F600 cuts take the ends of the map.
    Trigger("acColorBy1");
    WaitIdle();
    EXPECT_GT(Window->ToolpathObjectCount(), Objects);
    Trigger("acColorBy0");
    WaitIdle();
    EXPECT_EQ(Window->ToolpathObjectCount(), Objects);
    Shot(QStringLiteral("color-by-kind"));
}

TEST_F(Playback, RulerBetweenTwoNodesAndEscLeavesIt) {
    Trigger("acRuler");
    ClickView(20, 5, -1);
    EXPECT_TRUE(Window->RulerReading().isEmpty());
    ClickView(30, 20, -2);
    // The numbers take the locale's decimal separator (a comma under a Russian locale).
    EXPECT_EQ(Window->RulerReading(),
              QStringLiteral("dX: 10.000  dY: 15.000  dZ: -1.000  L: 18.055 мм  угол XY: 56.31°")
                  .replace(QLatin1Char('.'), QLatin1Char(LocaleDecimalSeparator())));
    EXPECT_EQ(Window->Picked(), nullptr); // the clicks measured, they picked nothing
    Shot(QStringLiteral("ruler"));
    Activate();
    QTest::keyClick(Window.get(), Qt::Key_Escape);
    EXPECT_FALSE(Action("acRuler")->isChecked());
    EXPECT_TRUE(Window->RulerReading().isEmpty());
}
