// Picking and selection in the main window: real clicks on the 3D view at the projected
// positions of known segments, and on lines of the program list.
#include "selection_fixture.h"

#include "Selection.h"

#include <QAction>
#include <QLocale>
#include <QSplitter>

namespace {

// Line numbers of the program below.
constexpr int LineFirstMove = 0, LineComment = 1, LineM3 = 2, LineSquareEnd = 4, LineFeed = 6,
              LineArc = 8, LineLongFirst = 10, LineM5Move = 609;

// A feed move from the origin; a run of three cuts; an M word alone; a feed move up and
// over; a cut down and a quarter arc of 12 segments; a feed move; a run of 600 nodes; an M
// word with a feed move straight up.
QString Program() {
    QString P = QStringLiteral("G0 X10 Y10\n"
                               "(approach)\n"
                               "M3 S1000\n"
                               "G1 X30 Y10\n"
                               "X30 Y30\n"
                               "X10 Y30\n"
                               "G0 X10 Y50 Z5\n"
                               "G1 Z0\n"
                               "G3 X13.8 Y53.8 I0 J3.8\n"
                               "G0 X20 Y70\n");
    for (int I = 1; I <= 599; ++I)
        P += QStringLiteral("G1 X%1 Y70\n").arg(20 + I * 0.1, 0, 'f', 1);
    P += QStringLiteral("M5 G0 Z20\n");
    return P;
}

class Selection : public TWindowFixture {
protected:
    void SetUp() override {
        TWindowFixture::SetUp();
        Load(Program());
        Window->SetView(T3DView::tdFront); // from above: X right, Y up
    }

    void ExpectNothingSelected() {
        EXPECT_EQ(Window->Picked(), nullptr);
        EXPECT_EQ(Window->Selection(), nullptr);
        EXPECT_EQ(Text("lblSelStart"), "? ; ? ; ?");
        EXPECT_EQ(Text("lblSelEnd"), "? ; ? ; ?");
        EXPECT_EQ(Text("lblSelLen"), "0");
        EXPECT_EQ(Text("lblSelCount"), "0");
    }

    TGLLines* SelectionLines() const { return dynamic_cast<TGLLines*>(Window->Selection()); }
};

int Green(QRgb C) {
    return qGreen(C);
}
int Red(QRgb C) {
    return qRed(C);
}

} // namespace

TEST_F(Selection, ClickOnTheMiddleSegmentOfAThreeSegmentRun) {
    TGLLines* Square = Run(1);
    ASSERT_EQ(Square->Nodes().Count(), 4);
    const TColor CutColor = Square->LineColor();
    ClickView(30, 20, 0);

    EXPECT_EQ(Window->Picked(), Square);
    TGLLines* S = SelectionLines();
    ASSERT_NE(S, nullptr);
    ASSERT_EQ(S->Nodes().Count(), 2);
    EXPECT_EQ(S->Nodes().Position(0), (TVector3f{30, 10, 0}));
    EXPECT_EQ(S->Nodes().Position(1), (TVector3f{30, 30, 0}));
    EXPECT_EQ(S->Nodes().Color(0), ColorToRGB(ViewerOptions->SelFromColor()));
    EXPECT_EQ(S->Nodes().Color(1), ColorToRGB(ViewerOptions->SelToColor()));
    EXPECT_EQ(S->LineWidth(), ViewerOptions->SelWidth());
    EXPECT_EQ(S->Options(), loUseNodeColorForLines);
    EXPECT_TRUE(S->Visible());
    // The run itself keeps its look.
    EXPECT_EQ(Square->LineColor(), CutColor);
    EXPECT_EQ(Square->LineWidth(), 1.5f);

    EXPECT_EQ(Text("lblSelStart"), "30.00 ; 10.00 ; 0.00");
    EXPECT_EQ(Text("lblSelEnd"), "30.00 ; 30.00 ; 0.00");
    EXPECT_EQ(Text("lblSelLen"), "20.00 / 60.00");
    EXPECT_EQ(Text("lblSelCount"), "3");
    EXPECT_EQ(Panel(1), "  30.000 :   30.000 :    0.000");
    // The list shows the line of the segment's end, and that did not count as its click.
    EXPECT_EQ(FileText()->ItemIndex(), LineSquareEnd);
    EXPECT_EQ(Window->Picked(), Square);

    // On screen the segment runs from the start colour (green) to the end colour (red).
    const QImage Image = Frame();
    const QRgb NearStart = Image.pixel(PixelOf(30, 12.5, 0));
    const QRgb NearEnd = Image.pixel(PixelOf(30, 27.5, 0));
    EXPECT_GT(Green(NearStart), Red(NearStart) + 30) << std::hex << NearStart;
    EXPECT_GT(Red(NearEnd), Green(NearEnd) + 30) << std::hex << NearEnd;

    // The next click elsewhere frees the selection object.
    const std::int32_t Children = Window->Scene().scDCMain->Count();
    ClickView(60, 40, 0);
    EXPECT_EQ(Window->Scene().scDCMain->Count(), Children - 1);
    ExpectNothingSelected();
}

// A left drag turns the view, wherever it starts, and leaves the selection as it is; a press
// and release within a few pixels is still a click.
TEST_F(Selection, ALeftDragFromThePathTurnsTheViewAndKeepsTheSelection) {
    ClickView(30, 20, 0);
    TGLBaseSceneObject* Before = Window->Picked();
    ASSERT_EQ(Before, Run(1));
    const QPoint From = PixelOf(20, 10, 0); // on the first cut of the square
    const TVector3d Eye = Window->Scene().scCamera->AbsolutePosition();
    QTest::mousePress(Viewer(), Qt::LeftButton, Qt::NoModifier, From);
    for (int Step = 1; Step <= 5; ++Step) {
        QMouseEvent Move(QEvent::MouseMove, QPointF(From + QPoint(6 * Step, 0)),
                         Viewer()->mapToGlobal(QPointF(From + QPoint(6 * Step, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Viewer(), &Move);
    }
    QTest::mouseRelease(Viewer(), Qt::LeftButton, Qt::NoModifier, From + QPoint(30, 0));
    EXPECT_NE(Window->Scene().scCamera->AbsolutePosition(), Eye);
    EXPECT_EQ(Window->Picked(), Before);

    // A click that wobbles by a pixel or two picks, and turns nothing.
    Window->SetView(T3DView::tdFront);
    const TVector3d Still = Window->Scene().scCamera->AbsolutePosition();
    const QPoint At = PixelOf(30, 20, 0);
    QTest::mousePress(Viewer(), Qt::LeftButton, Qt::NoModifier, At);
    QMouseEvent Wobble(QEvent::MouseMove, QPointF(At + QPoint(2, 1)),
                       Viewer()->mapToGlobal(QPointF(At + QPoint(2, 1))), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewer(), &Wobble);
    QTest::mouseRelease(Viewer(), Qt::LeftButton, Qt::NoModifier, At + QPoint(2, 1));
    EXPECT_EQ(Window->Scene().scCamera->AbsolutePosition(), Still);
    EXPECT_EQ(Window->Picked(), Run(1));
}

TEST_F(Selection, ClickOnARunOfSixHundredNodesHighlightsItWhole) {
    TGLLines* Long = Run(5);
    ASSERT_EQ(Long->Nodes().Count(), 600);
    const TColor CutColor = Long->LineColor();
    const std::int32_t Children = Window->Scene().scDCMain->Count();
    ClickView(50, 70, 0);

    EXPECT_EQ(Window->Picked(), Long);
    EXPECT_EQ(Window->Selection(), nullptr);
    EXPECT_EQ(Window->Scene().scDCMain->Count(), Children);
    EXPECT_EQ(Long->LineColor(), ColorToRGB(ViewerOptions->SelToColor()));
    EXPECT_EQ(Long->LineWidth(), 2.5f);
    EXPECT_EQ(Text("lblSelStart"), "20.00 ; 70.00 ; 0.00");
    EXPECT_EQ(Text("lblSelEnd"), "79.90 ; 70.00 ; 0.00");
    EXPECT_EQ(Text("lblSelLen"), "59.90");
    EXPECT_EQ(Text("lblSelCount"), "599");
    EXPECT_EQ(FileText()->ItemIndex(), LineLongFirst);
    // On screen the run is red now: the reddest pixel around its projection (smooth lines
    // spread the stroke over neighbouring pixels).
    const QImage Image = Frame();
    const QPoint At = PixelOf(50, 70, 0);
    QRgb Reddest = 0;
    for (int DY = -1; DY <= 1; ++DY)
        for (int DX = -1; DX <= 1; ++DX)
            if (Red(Image.pixel(At + QPoint(DX, DY))) > Red(Reddest))
                Reddest = Image.pixel(At + QPoint(DX, DY));
    EXPECT_GT(Red(Reddest), 150) << std::hex << Reddest;
    EXPECT_LT(Green(Reddest), 60) << std::hex << Reddest; // the cut colour has full green

    // A click on empty space undoes the highlight exactly.
    ClickView(60, 40, 0);
    EXPECT_EQ(Long->LineColor(), CutColor);
    EXPECT_EQ(Long->LineWidth(), 1.5f);
    ExpectNothingSelected();
}

TEST_F(Selection, PickSensitivityIsTheHalfSizeOfThePickSquare) {
    struct TCase {
        std::int32_t Sensitivity, Offset;
        bool Hit;
    };
    const TCase Cases[] = {{0, 0, true}, {0, 2, false}, {2, 2, true}, {2, 5, false}};
    const QPoint OnLine = PixelOf(30, 20, 0);
    for (const TCase& C : Cases) {
        ViewerOptions->SetPickSensitiv(C.Sensitivity);
        ClickView(OnLine + QPoint(C.Offset, 0));
        EXPECT_EQ(Window->Picked() == Run(1), C.Hit) << C.Sensitivity << " / " << C.Offset;
        EXPECT_EQ(Window->Selection() != nullptr, C.Hit) << C.Sensitivity << " / " << C.Offset;
    }
}

TEST_F(Selection, AHiddenFeedRunIsNotPickedButItsLineStillSelects) {
    ViewerOptions->SetShowFeed(false);
    Load(Program());
    Window->SetView(T3DView::tdFront);
    ClickView(10, 40, 2.5);
    ExpectNothingSelected();

    ClickLine(LineFeed);
    TGLLines* S = SelectionLines();
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->Nodes().Count(), 2);
    EXPECT_EQ(Text("lblSelStart"), "10.00 ; 30.00 ; 0.00");
    EXPECT_EQ(Text("lblSelEnd"), "10.00 ; 50.00 ; 5.00");
    EXPECT_EQ(Text("lblSelCount"), "1");
    ViewerOptions->SetShowFeed(true);
}

TEST_F(Selection, ClickOnTheLineOfAnArcHighlightsItsTwelveSegments) {
    ClickLine(LineArc);
    TGLLines* S = SelectionLines();
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(Window->Picked(), nullptr);
    ASSERT_EQ(S->Nodes().Count(), 24);
    EXPECT_EQ(Text("lblSelCount"), "12");
    // Twelve chords of a quarter circle of radius 3.8.
    const double Chords = 12 * 2 * 3.8 * std::sin(M_PI / 48);
    EXPECT_NEAR(GetLinesLength(*S), Chords, 1e-4);
    EXPECT_EQ(Text("lblSelLen"), QString::number(Chords, 'f', 2));
    EXPECT_EQ(Text("lblSelStart"), "10.00 ; 50.00 ; 0.00");
    EXPECT_EQ(Text("lblSelEnd"), "13.80 ; 53.80 ; 0.00");
    EXPECT_EQ(Panel(1), "  13.800 :   53.800 :    0.000");
    EXPECT_EQ(FileText()->ItemIndex(), LineArc);
    // Gradient from the first node to the last; each segment is a pair of its own.
    EXPECT_EQ(S->Nodes().Color(0), ColorToRGB(ViewerOptions->SelFromColor()));
    EXPECT_EQ(S->Nodes().Color(23), ColorToRGB(ViewerOptions->SelToColor()));
    for (std::int32_t I = 1; I + 1 < 24; I += 2)
        EXPECT_EQ(S->Nodes().Position(I), S->Nodes().Position(I + 1)) << I;
}

TEST_F(Selection, ClickOnTheLineOfTheFirstMoveHighlightsItFromTheOrigin) {
    ClickLine(LineFirstMove);
    TGLLines* S = SelectionLines();
    ASSERT_NE(S, nullptr);
    ASSERT_EQ(S->Nodes().Count(), 2);
    EXPECT_EQ(S->Nodes().Position(0), (TVector3f{0, 0, 0}));
    EXPECT_EQ(S->Nodes().Position(1), (TVector3f{10, 10, 0}));
    EXPECT_EQ(Text("lblSelLen"), "14.14");
    EXPECT_EQ(Text("lblSelCount"), "1");
    EXPECT_EQ(Panel(1), "  10.000 :   10.000 :    0.000");
}

TEST_F(Selection, CommentAndMachineFunctionLinesHighlightNothing) {
    ClickLine(LineArc);
    ASSERT_NE(Window->Selection(), nullptr);
    const QString Start = Text("lblSelStart"), Len = Text("lblSelLen");
    const std::int32_t Children = Window->Scene().scDCMain->Count();

    struct TCase {
        int Line;
        QString Panel1; // status panel 1 afterwards
    };
    const TCase Cases[] = {
        {LineComment, Panel(1)}, // keeps its text
        {LineM3, QStringLiteral("   0.000 :    0.000 :    0.000")},
        {LineM5Move, QStringLiteral("   0.000 :    0.000 :    0.000")},
    };
    for (const TCase& C : Cases) {
        ClickLine(LineArc);
        ClickLine(C.Line);
        EXPECT_EQ(Window->Selection(), nullptr) << C.Line;
        EXPECT_EQ(Window->Scene().scDCMain->Count(), Children - 1) << C.Line;
        EXPECT_EQ(Text("lblSelStart"), Start) << C.Line;
        EXPECT_EQ(Text("lblSelLen"), Len) << C.Line;
        EXPECT_EQ(Panel(1), C.Panel1) << C.Line;
    }
}

TEST_F(Selection, NumbersUseTheLocalesDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ClickView(30, 20, 0);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Text("lblSelStart"), "30,00 ; 10,00 ; 0,00");
    EXPECT_EQ(Text("lblSelLen"), "20,00 / 60,00");
    EXPECT_EQ(Panel(1), "  30,000 :   30,000 :    0,000");
}

TEST_F(Selection, ANewSceneDropsTheSelection) {
    ClickView(30, 20, 0);
    ASSERT_NE(Window->Selection(), nullptr);
    Load(Program());
    EXPECT_EQ(Window->Picked(), nullptr);
    EXPECT_EQ(Window->Selection(), nullptr);
    // Only the toolpath objects remain: no selection object was left behind.
    EXPECT_EQ(Window->Scene().ToolpathLinesCount(), 7);
}

TEST_F(Selection, TheSelectedLineShowsItsTimeFromTheStart) {
    ViewerOptions->SetRapidSpeed(6000); // 100 mm/s
    ViewerOptions->SetAcceleration(0);
    Load("G0 X100\n(comment)\nG1 X200 F600\nG1 X300\n"); // 1 s, 10 s and 10 s
    EXPECT_EQ(Text("lblRunTime"), "0:00:21");
    EXPECT_EQ(Text("lblSelTime"), "?");
    struct TCase {
        int Line;
        QString Time;
    } Cases[] = {{2, "0:00:11"}, {1, "0:00:01"}, {3, "0:00:21"}, {0, "0:00:01"}};
    for (const TCase& C : Cases) {
        ClickLine(C.Line);
        EXPECT_EQ(Text("lblSelTime"), C.Time) << C.Line;
    }
    ClickView(150, 0, 0); // the segment that line 2 made
    EXPECT_EQ(Text("lblSelTime"), "0:00:11");
    ClickView(PixelOf(150, 0, 0) + QPoint(0, 60)); // nothing there
    EXPECT_EQ(Text("lblSelTime"), "?");

    // Cutting before any F: the times are lower bounds and say so.
    Load("G1 X10\nG0 X0\nG1 X5 F60\n");
    EXPECT_EQ(Text("lblRunTime"), "≥ 0:00:05 (без F: 10.00 мм)");
    EXPECT_FALSE(Window->findChild<QLabel*>("lblRunTime")->toolTip().isEmpty());
    ClickLine(1);
    EXPECT_EQ(Text("lblSelTime"), "≥ 0:00:00");
}
// In the extended dialect a line inside a loop ran once a pass: its row selects the segment of
// every pass, drawn apart, and a click on any of them selects its row.
TEST_F(Selection, ALineRunInALoopSelectsTheSegmentsOfEveryPass) {
    ViewerOptions->SetExtendedDialect(true);
    Load("G21 G90\n#1=0\no100 while [#1 LT 3]\nG1 X[#1*10] Y10 F100\nG1 Y0\n#1=[#1+1]\n"
         "o100 endwhile\nM30\n");
    ViewerOptions->SetExtendedDialect(false);
    constexpr int LineInLoop = 3;
    ClickLine(LineInLoop);
    TGLLines* S = SelectionLines();
    ASSERT_NE(S, nullptr);
    EXPECT_NE(S->Options() & loSegmentPairs, 0u);
    // (0,0)-(0,10), (0,0)-(10,10) and (10,0)-(20,10): the gaps between them are no length.
    ASSERT_EQ(S->Nodes().Count(), 6);
    EXPECT_EQ(Text("lblSelCount"), "3");
    EXPECT_EQ(Text("lblSelLen"), QString::number(10 + 2 * std::sqrt(200.0), 'f', 2));
    EXPECT_EQ(Text("lblSelStart"), "0.00 ; 0.00 ; 0.00");
    EXPECT_EQ(Text("lblSelEnd"), "20.00 ; 10.00 ; 0.00");
    EXPECT_EQ(FileText()->ItemIndex(), LineInLoop);

    ClickView(15, 5, 0); // the last pass's segment
    EXPECT_EQ(FileText()->ItemIndex(), LineInLoop);
    ClickView(20, 5, 0); // the last pass's return along Y
    EXPECT_EQ(FileText()->ItemIndex(), LineInLoop + 1);
}

// A narrower view, whether by the splitter or the window, still shows the whole path about
// the same centre, at the user's zoom.
TEST_F(Selection, AResizedViewKeepsThePathWholeAboutItsCentre) {
    Window->SetView(T3DView::tdSWIso);
    const TBounds& B = Window->Bounds();
    const auto ExpectWholePath = [&](const char* What) {
        for (int I = 0; I < 8; ++I) {
            const QPoint P = PixelOf(B.Center.X + (I & 1 ? 0.5 : -0.5) * B.Width,
                                     B.Center.Y + (I & 2 ? 0.5 : -0.5) * B.Height,
                                     B.Center.Z + (I & 4 ? 0.5 : -0.5) * B.Depth);
            EXPECT_TRUE(Viewer()->rect().contains(P)) << What << " corner " << I;
        }
    };
    const TVector3d Centre = Window->Scene().scDCCamera->AbsolutePosition();
    auto* Split = Window->findChild<QSplitter*>("vSplitter");
    const int Wide = Viewer()->width();
    Split->setSizes({560, 296});
    QTRY_VERIFY(Viewer()->width() < Wide - 100);
    ExpectWholePath("splitter");
    EXPECT_EQ(Window->Scene().scDCCamera->AbsolutePosition(), Centre);

    Window->findChild<QAction*>("acViewZoomOut")->trigger();
    const float Zoom = Window->Scene().scCamera->FocalLength();
    Window->resize(Window->width() - 120, Window->height() - 150);
    QTRY_VERIFY(Viewer()->width() < Wide - 200);
    ExpectWholePath("window");
    EXPECT_EQ(Window->Scene().scCamera->FocalLength(), Zoom);
}
