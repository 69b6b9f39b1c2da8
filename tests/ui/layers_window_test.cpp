// Z layers in the main window: boundaries clicked in the view, highlighting, the layer list
// and its clicks, the Esc key, and the reset when a file is loaded.
#include "selection_fixture.h"

#include "LayerList.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Cuts down in steps of 5 mm and back up by feed moves. Start heights of the segments:
// 0 (feed), 5, -2, -2 (cuts), -7, -7 (cuts), -12 (cut), -12 and 5 (feeds).
const char* const StepsProgram = "G0 X0 Y0 Z5\n"
                                 "G1 Z-2\n"
                                 "X40\n"
                                 "Z-7\n"
                                 "X0\n"
                                 "Z-12\n"
                                 "X40\n"
                                 "G0 Z5\n"
                                 "X0\n";

constexpr TColor Yellow = 0x0000FFFF, Fuchsia = 0x00FF00FF, Lime = 0x0000FF00;

bool ShowsImage(QPushButton* AButton, int AImage) {
    const QImage Shown = AButton->icon()
                             .pixmap(ilLayersSize, ilLayersSize)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return Shown ==
           LayerImage(AImage).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class Layers : public TWindowFixture {
protected:
    void SetUp() override {
        TWindowFixture::SetUp();
        Load(QString::fromLatin1(StepsProgram));
        SetLayers = Window->findChild<QPushButton*>("btnSetLayers");
        ShowLayers = Window->findChild<QPushButton*>("btnShowLayers");
        List = Window->findChild<QListView*>("lbLayers");
        ASSERT_TRUE(SetLayers && ShowLayers && List);
    }

    void Press(QPushButton* AButton) { QTest::mouseClick(AButton, Qt::LeftButton); }

    // Boundaries at -10 and -5, clicked in the view from the front, with highlighting on.
    void HighlightTwoBoundaries() {
        Window->SetView(T3DView::tdTop);
        Press(SetLayers);
        ClickView(20, 0, -5);
        ClickView(20, 0, -10);
        Press(ShowLayers);
        ASSERT_TRUE(Window->ShowLayers());
    }

    void ClickListItem(int ARow) {
        const QModelIndex Index = List->model()->index(ARow, 0);
        List->scrollTo(Index);
        QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier,
                          List->visualRect(Index).center());
    }

    // A click on the list that waits in the event queue.
    void PostClick(const QPoint& APos) {
        for (QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                List->viewport(), new QMouseEvent(Type, APos, List->viewport()->mapToGlobal(APos),
                                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }

    // Colour and visibility of each toolpath object.
    std::vector<TColor> Colors() const {
        std::vector<TColor> Result;
        for (std::int32_t I = 0; I < Window->Scene().ToolpathLinesCount(); ++I)
            Result.push_back(Run(I)->LineColor());
        return Result;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> Result;
        for (std::int32_t I = 0; I < Window->Scene().ToolpathLinesCount(); ++I)
            Result.push_back(Run(I)->Visible());
        return Result;
    }

    void ExpectRebuildCleanedUp() {
        EXPECT_FALSE(Window->UpdatingLayers());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(Window->findChild<QProgressBar*>("pbLoadProgress")->isVisible());
    }

    QPushButton* SetLayers = nullptr;
    QPushButton* ShowLayers = nullptr;
    QListView* List = nullptr;
};

} // namespace

TEST_F(Layers, BoundariesClickedInTheFrontViewSplitThePathIntoColouredLayers) {
    Window->SetView(T3DView::tdTop);
    const double Pixel = Viewer()->Buffer().PixelSize();
    Press(SetLayers);
    EXPECT_TRUE(Window->AskLayers());
    EXPECT_TRUE(ShowsImage(SetLayers, ilLayersChecked));
    EXPECT_TRUE(ShowsImage(ShowLayers, ilLayersUnchecked));

    // Clicks add heights and pick nothing; the path stays as it is, the list shows the layers
    // the boundaries so far make, named by their heights (from the path's lowest, -12, to
    // its highest, 5).
    ClickView(20, 0, -5);
    EXPECT_EQ(List->model()->rowCount(), 2);
    ClickView(20, 0, -10);
    ASSERT_EQ(Window->Layers().size(), 2u);
    EXPECT_NEAR(Window->Layers()[0], -10, 1.5 * Pixel);
    EXPECT_NEAR(Window->Layers()[1], -5, 1.5 * Pixel);
    EXPECT_EQ(Window->Picked(), nullptr);
    EXPECT_EQ(Window->Scene().ToolpathLinesCount(), 3);
    // (The clicked heights lie within a pixel of the marks.)
    const char* const Names[] = {"^Z \u221212\\.00 \u2026 \u2212(10\\.0\\d|9\\.9\\d)$",
                                 "^Z \u2212(10\\.0\\d|9\\.9\\d) \u2026 \u2212(5\\.0\\d|4\\.9\\d)$",
                                 "^Z \u2212(5\\.0\\d|4\\.9\\d) \u2026 5\\.00$"};
    ASSERT_EQ(List->model()->rowCount(), 3);
    for (int Row = 0; Row < 3; ++Row) {
        const QString Name = List->model()->index(Row, 0).data().toString();
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(Names[Row])).match(Name).hasMatch())
            << Name.toStdString();
    }

    const TVector3f CameraBefore = Window->Scene().scCamera->Position();
    Press(ShowLayers);
    EXPECT_TRUE(Window->ShowLayers());
    EXPECT_FALSE(Window->AskLayers());
    EXPECT_TRUE(ShowsImage(SetLayers, ilLayersUnchecked));
    EXPECT_TRUE(ShowsImage(ShowLayers, ilLayersChecked));
    EXPECT_EQ(List->model()->rowCount(), 3);
    EXPECT_EQ(Window->LayersState(), std::vector<bool>(3, true));
    // Runs by kind and by layer of their start height: feed at 0, cuts at 5 / -2 / -2,
    // cuts at -7 / -7, a cut at -12, a feed at -12, a feed at 5.
    EXPECT_EQ(Colors(), (std::vector<TColor>{Lime, Lime, Fuchsia, Yellow, Yellow, Lime}));
    EXPECT_EQ(Window->Scene().scCamera->Position(), CameraBefore); // the camera is kept
    ExpectRebuildCleanedUp();

    // In the view from the front the layers show one above the other.
    const QImage Image = Frame();
    const QRgb Low = Image.pixel(PixelOf(20, 0, -12));
    EXPECT_GT(qRed(Low), 150);
    EXPECT_GT(qGreen(Low), 150);
    EXPECT_LT(qBlue(Low), 100);
    const QRgb Middle = Image.pixel(PixelOf(20, 0, -7));
    EXPECT_GT(qRed(Middle), 150);
    EXPECT_GT(qBlue(Middle), 150);
}

TEST_F(Layers, BoundariesClickedInAnIsometricViewLandAtZero) {
    Press(SetLayers);
    for (const QPoint& P : {QPoint(100, 100), QPoint(300, 200), QPoint(200, 400)})
        ClickView(P);
    ASSERT_EQ(Window->Layers().size(), 3u);
    for (double Z : Window->Layers())
        EXPECT_NEAR(Z, 0, 1e-3);
}

TEST_F(Layers, AClickOnALayerHidesItsRunsAndASecondShowsThem) {
    HighlightTwoBoundaries();
    const std::vector<bool> All(6, true);
    ASSERT_EQ(Shown(), All);

    // A click on row 2 that arrives while the rebuild for row 1 runs is ignored.
    const QPoint Row2 = List->visualRect(List->model()->index(2, 0)).center();
    PostClick(Row2);
    ClickListItem(1);
    EXPECT_EQ(Window->LayersState(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, true, true, true}));
    ExpectRebuildCleanedUp();
    // The same click outside a rebuild does toggle its layer.
    PostClick(Row2);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Window->LayersState() == (std::vector<bool>{true, false, false});
    }));
    EXPECT_EQ(Window->LayersState(), (std::vector<bool>{true, false, false}));
    ClickListItem(2);

    ClickListItem(0); // cut and feed alike
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false, true}));
    ClickListItem(1);
    ClickListItem(0);
    EXPECT_EQ(Shown(), All);

    // Switching highlighting off keeps the list; switching it on shows every layer again.
    ClickListItem(2);
    Press(ShowLayers);
    EXPECT_FALSE(Window->ShowLayers());
    EXPECT_EQ(List->model()->rowCount(), 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    Press(ShowLayers);
    EXPECT_EQ(Shown(), All);
}

TEST_F(Layers, ShowWithoutBoundariesOnlyLeavesBoundaryMode) {
    Press(SetLayers);
    Press(ShowLayers);
    EXPECT_FALSE(Window->AskLayers());
    EXPECT_FALSE(Window->ShowLayers());
    EXPECT_EQ(List->model()->rowCount(), 0);
    EXPECT_TRUE(ShowsImage(SetLayers, ilLayersUnchecked));
    EXPECT_TRUE(ShowsImage(ShowLayers, ilLayersUnchecked));
    // Out of boundary mode a click picks again.
    ClickView(20, 0, -2);
    EXPECT_NE(Window->Picked(), nullptr);
}

TEST_F(Layers, NewBoundariesWhileHighlightingRedrawTheCutAndFeedColours) {
    HighlightTwoBoundaries();
    Press(SetLayers);
    EXPECT_TRUE(Window->AskLayers());
    EXPECT_FALSE(Window->ShowLayers());
    EXPECT_TRUE(Window->Layers().empty());
    EXPECT_EQ(List->model()->rowCount(), 0);
    const TColor Cut = ColorToRGB(ViewerOptions->CutColor());
    const TColor Feed = ColorToRGB(ViewerOptions->FeedColor());
    EXPECT_EQ(Colors(), (std::vector<TColor>{Feed, Cut, Feed}));
    ExpectRebuildCleanedUp();
}

TEST_F(Layers, EscPressesTheHighlightButton) {
    Window->SetView(T3DView::tdTop);
    Press(SetLayers);
    ClickView(20, 0, -5);
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QTest::keyClick(Window.get(), Qt::Key_Escape);
    EXPECT_TRUE(Window->ShowLayers());
    EXPECT_FALSE(Window->AskLayers());
    QTest::keyClick(Window.get(), Qt::Key_Escape);
    EXPECT_FALSE(Window->ShowLayers());
}

TEST_F(Layers, TheListDrawsEachLayerWithItsBulbSwatchAndName) {
    Press(SetLayers);
    for (int I = 0; I < 7; ++I) // seven boundaries (all at 0 here) make eight layers
        ClickView(QPoint(100 + 20 * I, 100));
    Press(ShowLayers);
    ASSERT_EQ(List->model()->rowCount(), 8);
    ClickListItem(6);
    ASSERT_FALSE(Window->LayersState()[6]);

    for (int Row : {0, 5, 6}) {
        const QModelIndex Index = List->model()->index(Row, 0);
        List->scrollTo(Index);
        const QRect R = List->visualRect(Index);
        const QImage Grabbed =
            List->viewport()->grab(R).toImage().convertToFormat(QImage::Format_RGB32);
        // What the row must look like: drawn as an unselected or selected row of its state.
        const bool Selected = List->selectionModel()->isSelected(Index);
        QImage Expected(R.size(), QImage::Format_RGB32), Scratch;
        QPainter Canvas(&Expected);
        DrawLayerItem(Canvas, Scratch, Row, QRect(QPoint(0, 0), R.size()),
                      Window->LayersState()[Row], Index.data().toString(), List->font(),
                      List->palette().color(Selected ? QPalette::Highlight : QPalette::Base),
                      List->palette().color(QPalette::Text));
        Canvas.end();
        EXPECT_EQ(Grabbed, Expected) << "row " << Row;
        // Layer 6 repeats the colour of layer 0.
        const QRgb Swatch = Grabbed.pixel(17 + R.height() / 2, R.height() / 2);
        if (Row != 5) {
            EXPECT_EQ(Swatch, qRgb(255, 255, 0)) << "row " << Row;
        }
    }
}

TEST_F(Layers, LoadingAFileResetsTheLayers) {
    HighlightTwoBoundaries();
    Press(SetLayers);
    ClickView(20, 0, -5);
    Load(QString::fromLatin1(StepsProgram));
    EXPECT_FALSE(Window->AskLayers());
    EXPECT_FALSE(Window->ShowLayers());
    EXPECT_TRUE(Window->Layers().empty());
    EXPECT_TRUE(Window->LayersState().empty());
    EXPECT_EQ(List->model()->rowCount(), 0);
    EXPECT_TRUE(ShowsImage(SetLayers, ilLayersUnchecked));
    EXPECT_TRUE(ShowsImage(ShowLayers, ilLayersUnchecked));
    // The layer controls have nothing to work on now.
    Press(ShowLayers);
    EXPECT_FALSE(Window->ShowLayers());
}
