// The main window under a real X server with Mesa's software OpenGL: start-up state,
// commands and their enabling, loading with its failures, the information tabs, the
// standard views, zoom, turning, panning, the coordinate readout, the program text list and
// what the window shows.
#include "ErrorDisplay.h"
#include "GLSceneViewer.h"
#include "StandardViews.h"
#include "ToolpathScene.h"
#include "UfrmMain.h"
#include "ViewMath.h"
#include "VoxtrelOptions.h"
#include "WindowFixture.h"
#include "moxStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Readable failure messages for Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& S, std::ostream* Os) {
    *Os << '"' << S.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The sixteen commands that need a loaded program.
const char* const FileCommands[] = {
    "acFileExportAsPicture", "acFileExportAsCoords", "acFileExportAsDXF", "acFilePrint",
    "acFilePageSetup",       "acViewZoomIn",         "acViewZoomOut",     "acViewZoomToFit",
    "acViewFront",           "acViewLeft",           "acViewTop",         "acViewRight",
    "acViewSWIso",           "acViewSEIso",          "acViewNEIso",       "acViewNWIso"};
const char* const AlwaysCommands[] = {"acFileOpen", "acFileOptions", "acExit", "acHelpContents",
                                      "acHelpAbout"};

class MainWindowTest : public TMainWindowFixture {
protected:
    void SetUp() override {
        TMainWindowFixture::SetUp();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override {
        TMainWindowFixture::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    TGLCamera& Camera() const { return *Window->Scene().scCamera; }

    // Sends a mouse event to the viewer as the window system would.
    void Mouse(QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Buttons,
               Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QMouseEvent E(Type, QPointF(P), Viewer()->mapToGlobal(QPointF(P)), Button, Buttons,
                      Modifiers);
        QApplication::sendEvent(Viewer(), &E);
    }
    void MiddleDrag(QPoint From, QPoint To, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, From, Qt::MiddleButton, Qt::MiddleButton, Modifiers);
        Mouse(QEvent::MouseMove, To, Qt::NoButton, Qt::MiddleButton, Modifiers);
        Mouse(QEvent::MouseButtonRelease, To, Qt::MiddleButton, Qt::NoButton, Modifiers);
    }

    // Window pixel (x from the left, y from the top) of a world point.
    QPointF Pixel(const TVector3d& World) const {
        const TVector3d S = Viewer()->Buffer().WorldToScreen(World);
        return {S.X, Viewer()->height() - S.Y};
    }
};

TEST_F(MainWindowTest, StartsWithFileCommandsDisabledAndProgressHiddenOverPanel2) {
    TfrmMain& W = Open();
    QApplication::processEvents();
    EXPECT_EQ(W.windowTitle(), "Voxtrel");
    for (const char* Name : FileCommands)
        EXPECT_FALSE(Action(Name)->isEnabled()) << Name;
    for (const char* Name : AlwaysCommands)
        EXPECT_TRUE(Action(Name)->isEnabled()) << Name;
    auto* Bar = Child<TmoxStatusBar>("sBar");
    auto* Progress = Child<QProgressBar>("pbLoadProgress");
    EXPECT_FALSE(Progress->isVisible());
    const QRect Panel = Bar->GetPanelRect(2);
    EXPECT_EQ(Progress->geometry(), Panel.adjusted(0, 1, 0, -1));
    EXPECT_EQ(Bar->PanelCount(), 3);
    // 160 pixels each, or wide enough for the readout in this desktop's font.
    const int Readout = std::max(160, ReadoutPanelWidth(Bar->fontMetrics()));
    EXPECT_EQ(Bar->PanelWidth(0), Readout);
    EXPECT_EQ(Bar->PanelWidth(1), Readout);
    EXPECT_EQ(Bar->PanelWidth(2), 50);
    EXPECT_FALSE(W.Scene().scDCExtents->Visible()); // the bounding box is hidden
    EXPECT_FALSE(Child<QCheckBox>("chbShowBounds")->isChecked());
    const std::pair<const char*, const char*> Start[] = {{"lblFileName", ""},
                                                         {"lblPoints", "0"},
                                                         {"lblLines", "0"},
                                                         {"lblMaxNodes", "0"},
                                                         {"lblBoundsWHD", "0 x 0 x 0"},
                                                         {"lblBoundsPosition", "0 ; 0 ; 0"},
                                                         {"lblBoundsRadius", "0"},
                                                         {"lblSelStart", "? ; ? ; ?"},
                                                         {"lblSelEnd", "? ; ? ; ?"},
                                                         {"lblSelLen", "0"},
                                                         {"lblSelCount", "0"},
                                                         {"lblRunTime", "0:00:00"},
                                                         {"lblSelTime", "?"}};
    for (const auto& [Label, Initial] : Start)
        EXPECT_EQ(Text(Label), QString::fromUtf8(Initial)) << Label;
    // The fifth rows of the File and Selection tabs fit the tabs' height unsqueezed.
    for (const char* Name : {"lblRunTime", "lblSelTime"}) {
        auto* Label = Child<QLabel>(Name);
        Label->parentWidget()->show(); // a tab lays out its page when the page is shown
        Child<QTabWidget>("pcInfo")->setCurrentWidget(Label->parentWidget());
        QApplication::processEvents();
        EXPECT_GE(Label->height(), Label->fontMetrics().height()) << Name;
        EXPECT_LE(Label->geometry().bottom(), Label->parentWidget()->height()) << Name;
    }
    Child<QTabWidget>("pcInfo")->setCurrentIndex(0);

    // The progress bar follows panel 2 when the window is resized.
    W.resize(700, 520);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Progress->geometry() == Bar->GetPanelRect(2).adjusted(0, 1, 0, -1); }));
    EXPECT_EQ(Progress->geometry(), Bar->GetPanelRect(2).adjusted(0, 1, 0, -1));
}

// The view without a program shows the axis arrows big enough to read, each at least 40
// pixels long on the screen.
TEST_F(MainWindowTest, TheEmptyViewShowsReadableAxisArrows) {
    TfrmMain& W = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
    QApplication::processEvents();
    const TToolpathScene& S = W.Scene();
    const TVector3d Origin = Viewer()->Buffer().WorldToScreen({0, 0, 0});
    const std::pair<const TGLArrowLine*, TVector3d> Arrows[] = {
        {S.scXArrow, {1, 0, 0}}, {S.scYArrow, {0, 1, 0}}, {S.scZArrow, {0, 0, 1}}};
    for (const auto& [Arrow, Axis] : Arrows) {
        const TVector3d Tip = Viewer()->Buffer().WorldToScreen(Axis * Arrow->Height());
        EXPECT_GE(std::hypot(Tip.X - Origin.X, Tip.Y - Origin.Y), 40.0) << Axis.X << Axis.Y;
    }
}

TEST_F(MainWindowTest, ClosingSavesTheOptionsAndReportsAFileThatCannotBeWritten) {
    TfrmMain& W = Open();
    EXPECT_TRUE(W.close());
    QFile Ini(Dir.filePath("voxtrel.ini"));
    ASSERT_TRUE(Ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Ini.readAll().contains("[Options]"));
    EXPECT_TRUE(ErrorsShown.isEmpty());
    Window.reset();

    // A file below a plain file cannot be written: the error display says so, and the window
    // still closes.
    const QString Blocker = Write("blocker", "x");
    Window = std::make_unique<TfrmMain>(Blocker + "/voxtrel.ini");
    Window->show();
    EXPECT_TRUE(Window->close());
    ASSERT_FALSE(ErrorsShown.isEmpty());
    EXPECT_TRUE(ErrorsShown.join('\n').contains("blocker")) << ErrorsShown.join('\n').toStdString();
}

TEST_F(MainWindowTest, CommandsCarryTheirCaptionsHintsShortcutsAndPlaces) {
    Open();
    struct TCase {
        const char* Name;
        const char* Caption;
        const char* Tip;
        const char* Status;
        QKeySequence Key;
    };
    const auto Pad = [](Qt::Key K) { return QKeySequence(Qt::KeypadModifier | K); };
    const TCase Cases[] = {
        {"acFileOpen", "&Открыть...", "Открыть", "Открыть файл g-code", QKeySequence("Ctrl+O")},
        {"acFileExportAsPicture",
         "Изобра&жение...",
         "Сохранить в файл изображение",
         "Сохранить в файл изображение",
         {}},
        {"acFileExportAsCoords",
         "Коорд&инаты...",
         "Сохранить в файл координаты",
         "Сохранить в файл координаты",
         {}},
        {"acFileExportAsDXF",
         "&DXF...",
         "Сохранить как файл AutoCAD DXF",
         "Сохранить как файл AutoCAD DXF",
         {}},
        {"acFilePrint", "&Печать...", "Печать", "Вывести изображение на принтер",
         QKeySequence("Ctrl+P")},
        {"acFilePageSetup",
         "Пара&метры страницы...",
         "Параметры страницы",
         "Изменение параметров разметки страницы",
         {}},
        {"acFileOptions", "&Настройки...", "Изменить настройки", "Изменить настройки", {}},
        {"acExit", "В&ыход", "Выход", "Выход из программы", QKeySequence("Alt+F4")},
        {"acViewZoomIn", "Ув&еличить", "Увеличить масштаб изображения",
         "Увеличить масштаб изображения", Pad(Qt::Key_Plus)},
        {"acViewZoomOut", "Уме&ньшить", "Уменьшить масштаб изображения",
         "Уменьшить масштаб изображения", Pad(Qt::Key_Minus)},
        {"acViewZoomToFit", "Вписат&ь", "Вписать изображение в экран",
         "Вписать изображение в экран", Pad(Qt::Key_Asterisk)},
        {"acViewFront", "С&верху", "Вид сверху", "Вид сверху", {}},
        {"acViewLeft", "С&лева", "Вид слева", "Вид слева", {}},
        {"acViewTop", "С&переди", "Вид спереди", "Вид спереди", {}},
        {"acViewRight", "Спр&ава", "Вид справа", "Вид справа", {}},
        {"acViewSWIso", "ЮЗ &изометрия", "ЮЗ изометрия", "ЮЗ изометрия", {}},
        {"acViewSEIso", "ЮВ и&зометрия", "ЮВ изометрия", "ЮВ изометрия", {}},
        {"acViewNEIso", "СВ из&ометрия", "СВ изометрия", "СВ изометрия", {}},
        {"acViewNWIso", "СЗ изо&метрия", "СЗ изометрия", "СЗ изометрия", {}},
        {"acHelpContents", "&Содержание...", "Содержание...", "Содержание...", QKeySequence("F1")},
        {"acHelpAbout", "&О программе...", "О программе...", "О программе...", {}},
    };
    for (const TCase& C : Cases) {
        QAction* A = Action(C.Name);
        EXPECT_EQ(A->text(), QString::fromUtf8(C.Caption)) << C.Name;
        EXPECT_EQ(A->toolTip(), QString::fromUtf8(C.Tip)) << C.Name;
        EXPECT_EQ(A->statusTip(), QString::fromUtf8(C.Status)) << C.Name;
        EXPECT_EQ(A->shortcut(), C.Key) << C.Name;
    }
    // The tool bar, left to right, separators as empty names.
    QStringList Bar;
    for (QAction* A : Child<QToolBar>("tbMain")->actions()) {
        if (A->isSeparator()) {
            Bar << "|";
            continue;
        }
        auto* Button = qobject_cast<QToolButton*>(Child<QToolBar>("tbMain")->widgetForAction(A));
        Bar << (Button ? Button->objectName() : QString());
    }
    EXPECT_EQ(Bar.join(' '), "btnFileOpen | btnPrint | btnZoomIn btnZoomOut | btnViewZoomToFit | "
                             "btnViewFront btnViewLeft btnViewTop btnViewRight btnViewSWIso "
                             "btnViewSEIso btnViewNEIso btnViewNWIso");
    EXPECT_EQ(Child<QToolButton>("btnFileOpen")->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(Child<QToolButton>("btnFileOpen")->menu(), Child<QMenu>("mnuDrop"));
    // The menus in order.
    const auto Names = [](const QMenu* M) {
        QStringList L;
        for (QAction* A : M->actions())
            L << (A->isSeparator() ? QStringLiteral("|")
                  : A->menu()      ? A->menu()->objectName()
                                   : A->objectName());
        return L.join(' ');
    };
    // The recent files follow the exit item.
    EXPECT_TRUE(Names(Child<QMenu>("miFile"))
                    .startsWith("acFileOpen | miFileExport | acFilePrint acFilePageSetup | "
                                "acFileOptions | acExit"))
        << Names(Child<QMenu>("miFile")).toStdString();
    EXPECT_EQ(Names(Child<QMenu>("miFileExport")),
              "acFileExportAsPicture acFileExportAsCoords acFileExportAsDXF");
    EXPECT_EQ(Names(Child<QMenu>("miView")),
              "acViewZoomIn acViewZoomOut acViewZoomToFit | acViewFront acViewLeft acViewTop "
              "acViewRight acViewSWIso acViewSEIso acViewNEIso acViewNWIso | miColorBy acRuler");
    EXPECT_EQ(Names(Child<QMenu>("mnuView")), Names(Child<QMenu>("miView")));
    EXPECT_EQ(Names(Child<QMenu>("miHelp")), "acHelpContents | acHelpAbout");
    EXPECT_EQ(Names(Child<QMenu>("miPlayback")),
              "acPlayPause | acPlayToStart acPlayToEnd acPlayLineForward acPlayLineBack "
              "acPlayMoveForward acPlayMoveBack | acPlayFaster acPlaySlower miPlaybackSpeed | "
              "acPlayFollow acPlayLeave");
    EXPECT_EQ(Names(Child<QMenu>("miColorBy")),
              "acColorBy0 acColorBy1 acColorBy2 acColorBy3 acColorBy4 acColorBy5");
    EXPECT_EQ(Names(Child<QMenu>("mnuFileText")), "miScrollUp | miScrollDown");
    EXPECT_EQ(Child<QMenu>("mnuFileText")->actions()[1]->objectName(), "N7");
    EXPECT_EQ(Child<QMenu>("miFile")->title(), "&Файл");
    EXPECT_EQ(Child<QMenu>("miView")->title(), "&Вид");
    EXPECT_EQ(Child<QMenu>("miHelp")->title(), "&?");
}

TEST_F(MainWindowTest, HintsSwitchTheStatusBarToSimpleTextAndBack) {
    TfrmMain& W = Open();
    auto* Bar = Child<TmoxStatusBar>("sBar");
    Action("acFilePrint")->showStatusText(Child<QToolButton>("btnPrint"));
    EXPECT_TRUE(Bar->SimplePanel());
    EXPECT_EQ(Bar->SimpleText(), "Вывести изображение на принтер");
    QStatusTipEvent Empty{QString()};
    QApplication::sendEvent(&W, &Empty);
    EXPECT_FALSE(Bar->SimplePanel());
}

TEST_F(MainWindowTest, LoadFillsTabsTextListAndEnablesCommands) {
    TfrmMain& W = Open();
    const QString Path = Write("rect.nc", Rectangle);
    Load(Path);
    EXPECT_EQ(W.FileName(), Path);
    for (const char* Name : FileCommands)
        EXPECT_TRUE(Action(Name)->isEnabled()) << Name;
    // A feed run (origin, then up to Z 5), a cutting run of five moves, a feed run up.
    EXPECT_EQ(Text("lblFileName"), "rect.nc");
    EXPECT_EQ(Text("lblPoints"), "7");
    EXPECT_EQ(Text("lblLines"), "3");
    EXPECT_EQ(Text("lblMaxNodes"), "5");
    EXPECT_EQ(Text("lblBoundsWHD"), "40.00 x 30.00 x 6.00");
    EXPECT_EQ(Text("lblBoundsPosition"), "20.00 ; 15.00 ; 2.00");
    EXPECT_EQ(Text("lblBoundsRadius"), "20.00");
    EXPECT_EQ(W.CurView(), T3DView::tdSWIso);
    EXPECT_FALSE(Child<QProgressBar>("pbLoadProgress")->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    auto* List = Child<QAbstractItemView>("lbFileText");
    EXPECT_EQ(List->model()->rowCount(), 7);
    EXPECT_EQ(List->model()->index(2, 0).data().toString(), "G1 X40");
    // The bounding box appears with the check box.
    Child<QCheckBox>("chbShowBounds")->click();
    EXPECT_TRUE(W.Scene().scDCExtents->Visible());
    EXPECT_EQ(W.Scene().scDCExtents->Count(), 4);
}

TEST_F(MainWindowTest, NumbersFollowTheLocalesDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TfrmMain& W = Open();
    Load(Write("rect.nc", Rectangle));
    EXPECT_EQ(Text("lblBoundsWHD"), "40,00 x 30,00 x 6,00");
    EXPECT_EQ(Text("lblBoundsPosition"), "20,00 ; 15,00 ; 2,00");
    EXPECT_EQ(Text("lblBoundsRadius"), "20,00");
    Action("acViewFront")->trigger();
    Mouse(QEvent::MouseMove, Pixel({10, 10, 0}).toPoint(), Qt::NoButton, Qt::NoButton);
    const QString Readout = Child<TmoxStatusBar>("sBar")->PanelText(0);
    EXPECT_TRUE(Readout.endsWith("   0,000")) << Readout.toStdString();
    EXPECT_FALSE(Readout.contains('.')) << Readout.toStdString();
    (void)W; // the fixture puts the C locale back
}

TEST_F(MainWindowTest, FailedLoadShowsTheErrorAndKeepsThePreviousProgramOnScreen) {
    TfrmMain& W = Open();
    Load(Write("rect.nc", Rectangle));
    const std::int32_t Objects = W.ToolpathObjectCount();
    struct TCase {
        const char* Name;
        QString Path;
        QString Error;
    };
    const TCase Cases[] = {
        {"unbalanced parenthesis", Write("bad.nc", "G0 X1\nG1 (open X2\nG1 X3\n"),
         "Не парные круглые скобки в строке 1 (строка 1)"},
        {"missing file", Dir.filePath("gone.nc"), Dir.filePath("gone.nc")},
    };
    for (const TCase& C : Cases) {
        ErrorsShown.clear();
        // The window's commands report through the central display.
        RunGuarded([&] { W.LoadFile(C.Path); });
        ASSERT_EQ(ErrorsShown.size(), 1) << C.Name;
        EXPECT_TRUE(ErrorsShown[0].contains(C.Error))
            << C.Name << ": " << ErrorsShown[0].toStdString();
        EXPECT_TRUE(W.FileName().isEmpty()) << C.Name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !W.ControlsEnabled(); }));
        for (const char* Name : FileCommands)
            EXPECT_FALSE(Action(Name)->isEnabled()) << C.Name << " " << Name;
        EXPECT_EQ(W.ToolpathObjectCount(), Objects) << C.Name;
        EXPECT_EQ(Text("lblFileName"), "rect.nc") << C.Name;
        EXPECT_EQ(Text("lblPoints"), "7") << C.Name;
        EXPECT_EQ(Child<QAbstractItemView>("lbFileText")->model()->rowCount(), 7) << C.Name;
        EXPECT_FALSE(Child<QProgressBar>("pbLoadProgress")->isVisible()) << C.Name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << C.Name;
        EXPECT_FALSE(W.Loading()) << C.Name;
    }
    // The window works on: the next load succeeds.
    Load(Write("again.nc", "G1 X5 Y5\n"));
    EXPECT_EQ(Text("lblFileName"), "again.nc");
    EXPECT_EQ(Text("lblPoints"), "1");
}

// Esc while a program is read stops the load; the program on screen stays, file and all.
TEST_F(MainWindowTest, EscDuringALoadCancelsItAndKeepsTheProgramOnScreen) {
    TfrmMain& W = Open();
    const QString Rect = Write("rect.nc", Rectangle);
    Load(Rect);
    const std::int32_t Objects = W.ToolpathObjectCount();
    QByteArray Big;
    for (int I = 0; I < 1000000; ++I)
        Big += "G1 X1\n";
    const QString Path = Write("big.nc", Big);
    ErrorsShown.clear();
    W.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W));
    // The first events the load lets through: the user's Esc.
    QTimer::singleShot(0, &W, [&] { QTest::keyClick(&W, Qt::Key_Escape); });
    RunGuarded([&] { EXPECT_FALSE(W.LoadFile(Path)); });
    EXPECT_TRUE(ErrorsShown.isEmpty()) << ErrorsShown.join('\n').toStdString();
    EXPECT_FALSE(W.Loading());
    EXPECT_EQ(W.FileName(), Rect);
    EXPECT_EQ(W.ToolpathObjectCount(), Objects);
    EXPECT_EQ(Text("lblFileName"), "rect.nc");
    EXPECT_EQ(Text("lblPoints"), "7");
    EXPECT_EQ(Child<QAbstractItemView>("lbFileText")->model()->rowCount(), 7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Action("acFilePrint")->isEnabled(); }));
    for (const char* Name : FileCommands)
        EXPECT_TRUE(Action(Name)->isEnabled()) << Name;
    EXPECT_FALSE(Child<QProgressBar>("pbLoadProgress")->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Esc is the highlighting button's again, and the next load goes through.
    Load(Path);
    EXPECT_EQ(W.FileName(), Path);
}

TEST_F(MainWindowTest, ALoadRefusesASecondLoadAndDisablesTheFileCommands) {
    TfrmMain& W = Open();
    Load(Write("rect.nc", Rectangle));
    QByteArray Big;
    for (int I = 0; I < 3000; ++I)
        Big += "G1 X" + QByteArray::number(I % 50) + " Y" + QByteArray::number(I % 7) + "\n";
    const QString Path = Write("big.nc", Big);
    const QString Other = Write("other.nc", "G1 X1\n");
    // Runs while the load pumps events, as a user's click would.
    bool Ran = false, Refused = false, Busy = false, ZoomOff = false, ProgressShown = false;
    QTimer::singleShot(0, &W, [&] {
        Ran = true;
        Busy = W.Loading();
        Refused = !W.LoadFile(Other);
        ZoomOff = !Action("acViewZoomIn")->isEnabled();
        ProgressShown = Child<QProgressBar>("pbLoadProgress")->isVisible();
        W.close(); // closing waits for the load
    });
    EXPECT_TRUE(W.LoadFile(Path));
    ASSERT_TRUE(Ran);
    EXPECT_TRUE(Busy);
    EXPECT_TRUE(Refused);
    EXPECT_TRUE(ZoomOff);
    EXPECT_TRUE(ProgressShown);
    EXPECT_EQ(W.FileName(), Path);
    EXPECT_EQ(Text("lblPoints"), "3000");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !W.isVisible(); })); // the close asked for during the load
}

TEST_F(MainWindowTest, ProgressMovesAboutTwentyTimesPerPhase) {
    TfrmMain& W = Open();
    QByteArray Program;
    for (int I = 0; I < 1000; ++I)
        Program += "G1 X" + QByteArray::number(I) + "\n";
    auto* Bar = Child<QProgressBar>("pbLoadProgress");
    QList<std::pair<int, int>> Steps; // position, maximum
    QObject::connect(Bar, &QProgressBar::valueChanged, &W, [&](int Value) {
        Steps.append({Value, Bar->maximum()});
    });
    Load(Write("thousand.nc", Program));
    QList<int> Reading, Building;
    for (const auto& [Value, Max] : Steps)
        (Max == 2000 ? Reading : Building).append(Value);
    // Reading: lines 0, 50, 100 ... 950 of the maximum 2 x 1000.
    QList<int> Every50;
    for (int I = 50; I < 1000; I += 50)
        Every50.append(I);
    EXPECT_EQ(Reading, Every50); // 0 is the position the bar starts from
    // Building: a = 1000, maximum Trunc((1000 + 1000) x 1.05), entries below 21 and every 50th;
    // the load ends with the full bar.
    ASSERT_FALSE(Building.isEmpty());
    EXPECT_EQ(Building.first(), 1000);
    EXPECT_EQ(Building.mid(0, 21).last(), 1020);
    EXPECT_EQ(Building.last(), 2100);
    EXPECT_EQ(Bar->maximum(), 2100);
    EXPECT_LE(Building.size(), 21 + 20 + 1);
}

TEST_F(MainWindowTest, ProgramWithoutPointsClearsThePathAndShowsItsName) {
    TfrmMain& W = Open();
    Load(Write("rect.nc", Rectangle));
    Load(Write("empty.nc", "(only a comment)\n\n"));
    EXPECT_EQ(Text("lblFileName"), "empty.nc");
    EXPECT_EQ(Text("lblPoints"), "0");
    EXPECT_EQ(Text("lblLines"), "0");
    EXPECT_EQ(Text("lblMaxNodes"), "0");
    EXPECT_EQ(W.ToolpathObjectCount(), 0);
    EXPECT_EQ(Child<QAbstractItemView>("lbFileText")->model()->rowCount(), 2);
}

TEST_F(MainWindowTest, DroppedAndCommandLineFilesAreLoadedWhenTheyExist) {
    const QString First = Write("first.nc", "G1 X1\n");
    const QString Second = Write("second.nc", "G1 X2\nG1 X3\n");
    TfrmMain& W = Open(Dir.filePath("missing.nc")); // a missing command-line file: no load
    QApplication::processEvents();
    EXPECT_TRUE(W.FileName().isEmpty());
    EXPECT_TRUE(ErrorsShown.isEmpty());

    const auto Drop = [&](const QList<QUrl>& Urls) {
        QMimeData Data;
        Data.setUrls(Urls);
        // as a drag ends over the window: entered first, which makes the window its target
        QDragEnterEvent Enter(QPoint(100, 100), Qt::CopyAction, &Data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&W, &Enter);
        QDropEvent E(QPointF(100, 100), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&W, &E);
    };
    Drop({QUrl::fromLocalFile(Dir.path())}); // a folder
    Drop({QUrl::fromLocalFile(Dir.filePath("vanished.nc"))});
    QTest::qWait(0);
    QApplication::processEvents();
    EXPECT_TRUE(W.FileName().isEmpty());
    EXPECT_TRUE(ErrorsShown.isEmpty());
    Drop({QUrl::fromLocalFile(Second), QUrl::fromLocalFile(First)}); // only the first one
    EXPECT_TRUE(QTest::qWaitFor([&] { return W.FileName() == Second; }));
    EXPECT_EQ(W.FileName(), Second);
    Window.reset();

    TfrmMain& W2 = Open(First);
    EXPECT_TRUE(QTest::qWaitFor([&] { return W2.FileName() == First; }));
    EXPECT_EQ(W2.FileName(), First);
    EXPECT_EQ(Text("lblPoints"), "1");
}

TEST_F(MainWindowTest, StandardViewsPlaceTheCameraAndFitThePath) {
    TfrmMain& W = Open();
    Load(Write("rect.nc", Rectangle));
    struct TCase {
        const char* Action;
        T3DView View;
        T3DMode Mode;
        TVector3d Direction; // from the target to the camera, before normalising
    };
    const TCase Cases[] = {
        {"acViewFront", T3DView::tdFront, T3DMode::tmFree, {0, 0, 1}},
        {"acViewTop", T3DView::tdTop, T3DMode::tmFront, {0, -1, 0}},
        {"acViewLeft", T3DView::tdLeft, T3DMode::tmSide, {-1, 0, 0}},
        {"acViewRight", T3DView::tdRight, T3DMode::tmSide, {1, 0, 0}},
        {"acViewSWIso", T3DView::tdSWIso, T3DMode::tmFree, {-1, -1, 1}},
        {"acViewSEIso", T3DView::tdSEIso, T3DMode::tmFree, {1, -1, 1}},
        {"acViewNEIso", T3DView::tdNEIso, T3DMode::tmFree, {1, 1, 1}},
        {"acViewNWIso", T3DView::tdNWIso, T3DMode::tmFree, {-1, 1, 1}},
    };
    const TBounds& B = W.Bounds();
    for (const TCase& C : Cases) {
        Action(C.Action)->trigger();
        EXPECT_EQ(W.CurView(), C.View) << C.Action;
        EXPECT_EQ(W.ViewMode(), C.Mode) << C.Action;
        const TVector3d Offset = TVector3d(Camera().Position());
        const double Angle = std::acos(Dot(Normalize(Offset), Normalize(C.Direction)));
        // The view from above is tilted by the orbit clamp.
        EXPECT_NEAR(Angle, C.View == T3DView::tdFront ? 0.025 : 0.0, 1e-4) << C.Action;
        // The eight corners of the box fill 98 % of the view along its tighter side.
        double MinX = 1e300, MaxX = -1e300, MinY = 1e300, MaxY = -1e300;
        for (int K = 0; K < 8; ++K) {
            const TVector3d Corner(B.Center.X + (K & 1 ? 0.5 : -0.5) * B.Width,
                                   B.Center.Y + (K & 2 ? 0.5 : -0.5) * B.Height,
                                   B.Center.Z + (K & 4 ? 0.5 : -0.5) * B.Depth);
            const QPointF P = Pixel(Corner);
            MinX = std::min(MinX, P.x());
            MaxX = std::max(MaxX, P.x());
            MinY = std::min(MinY, P.y());
            MaxY = std::max(MaxY, P.y());
        }
        const double Fill =
            std::max((MaxX - MinX) / Viewer()->width(), (MaxY - MinY) / Viewer()->height());
        EXPECT_NEAR(Fill, 0.98, 0.01) << C.Action;
        // Centred on the box's centre.
        const QPointF Middle = Pixel({B.Center.X, B.Center.Y, B.Center.Z});
        EXPECT_NEAR(Middle.x(), Viewer()->width() / 2.0, 1.0) << C.Action;
        EXPECT_NEAR(Middle.y(), Viewer()->height() / 2.0, 1.0) << C.Action;
    }
}

TEST_F(MainWindowTest, ZoomStopsAtItsLimitsAndTheWheelZoomsByOneStep) {
    Open();
    Load(Write("rect.nc", Rectangle));
    for (int I = 0; I < 100; ++I)
        Action("acViewZoomIn")->trigger();
    EXPECT_FLOAT_EQ(Camera().FocalLength(), 100.0f);
    Action("acViewZoomToFit")->trigger();
    EXPECT_FLOAT_EQ(Camera().FocalLength(), 1.0f);
    for (int I = 0; I < 100; ++I)
        Action("acViewZoomOut")->trigger();
    EXPECT_FLOAT_EQ(Camera().FocalLength(), 0.025f);
    Action("acViewZoomToFit")->trigger();

    const auto Wheel = [&](int Delta) {
        const QPointF P(Viewer()->width() / 2.0, Viewer()->height() / 2.0);
        QWheelEvent E(P, Viewer()->mapToGlobal(P), QPoint(), QPoint(0, Delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewer(), &E);
    };
    Wheel(-360); // a fast spin of three notches zooms once
    EXPECT_FLOAT_EQ(Camera().FocalLength(), 0.8f);
    Wheel(120);
    EXPECT_FLOAT_EQ(Camera().FocalLength(), 1.0f);
    Wheel(0);
    EXPECT_FLOAT_EQ(Camera().FocalLength(), 1.0f);
    // A middle double-click resets the zoom as zoom to fit does.
    Wheel(120);
    Mouse(QEvent::MouseButtonDblClick, QPoint(50, 50), Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_FLOAT_EQ(Camera().FocalLength(), 1.0f);
}

TEST_F(MainWindowTest, TurningStopsShortOfTheVerticalAndPanningFollowsTheMouse) {
    TfrmMain& W = Open();
    Load(Write("rect.nc", Rectangle));
    const QPoint Centre(Viewer()->width() / 2, Viewer()->height() / 2);
    // Moving the mouse 1000 pixels up with Shift sinks the camera below the target, clamped.
    MiddleDrag(Centre, Centre - QPoint(0, 1000), Qt::ShiftModifier);
    const TVector3d N = Normalize(TVector3d(Camera().Position()));
    EXPECT_NEAR(std::acos(N.Z), M_PI - 0.025, 1e-4);
    EXPECT_EQ(W.ViewMode(), T3DMode::tmFree);

    // Panning 10 pixels right moves the picture 10 pixels right, at any zoom.
    for (int Zooms : {0, 5}) {
        Action("acViewSWIso")->trigger();
        for (int I = 0; I < Zooms; ++I)
            Action("acViewZoomIn")->trigger();
        const QPointF Before = Pixel({20, 15, -1});
        MiddleDrag(Centre, Centre + QPoint(10, 0));
        const QPointF After = Pixel({20, 15, -1});
        EXPECT_NEAR(After.x() - Before.x(), 10.0, 0.01) << Zooms;
        EXPECT_NEAR(After.y() - Before.y(), 0.0, 0.01) << Zooms;
    }
}

TEST_F(MainWindowTest, ReadoutShowsThePointOnThePlaneWithZSnappedToZero) {
    Open();
    // A small path, so that one pixel is a small fraction of 0.05 mm.
    Load(Write("small.nc", "G1 X1 Z1\nG1 X0 Z0\n"));
    Action("acViewTop")->trigger(); // the view from the front: the plane Y = 0
    auto* Bar = Child<TmoxStatusBar>("sBar");
    const auto ReadAt = [&](double Z) {
        const QPointF P = Pixel({0.5, 0, Z});
        Mouse(QEvent::MouseMove, P.toPoint(), Qt::NoButton, Qt::NoButton);
        return Bar->PanelText(0);
    };
    const QString Near = ReadAt(0.04);
    const QStringList Parts = Near.split(" : ");
    ASSERT_EQ(Parts.size(), 3) << Near.toStdString();
    for (const QString& Part : Parts)
        EXPECT_EQ(Part.size(), 8) << Near.toStdString();
    EXPECT_NEAR(Parts[0].trimmed().toDouble(), 0.5, 0.01);
    EXPECT_EQ(Parts[1], "   0.000");
    EXPECT_EQ(Parts[2], "   0.000") << "0.04 snaps to 0";
    const QString Above = ReadAt(0.06);
    EXPECT_NEAR(Above.split(" : ")[2].trimmed().toDouble(), 0.06, 0.005) << Above.toStdString();
    EXPECT_NEAR(ReadAt(0.8).split(" : ")[2].trimmed().toDouble(), 0.8, 0.005);
}

TEST_F(MainWindowTest, ScrollCommandsMoveTheTextListAndKeepItsSelection) {
    TfrmMain& W = Open();
    QByteArray Long;
    for (int I = 0; I < 500; ++I)
        Long += "G1 X" + QByteArray::number(I) + "\n";
    Load(Write("long.nc", Long));
    auto* List = Child<QAbstractItemView>("lbFileText");
    const auto Shown = [List](int Row) {
        return List->viewport()->rect().contains(List->visualRect(List->model()->index(Row, 0)));
    };
    W.SetFileTextItemIndex(3);
    Child<QAction>("miScrollDown")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(499); }));
    EXPECT_FALSE(Shown(3));
    EXPECT_EQ(W.FileTextItemIndex(), 3);
    Child<QAction>("miScrollUp")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(0); }));
    EXPECT_EQ(W.FileTextItemIndex(), 3);
}

// A program whose lines the viewer's own dialect leaves out is offered in RS274/NGC at one
// click; the File tab then says which dialect drew it.
TEST_F(MainWindowTest, TheFileTabOffersAndShowsTheRs274Dialect) {
    TfrmMain& W = Open();
    auto* Dialect = Child<QLabel>("lblDialect");
    ViewerOptions->SetExtendedDialect(false);
    Load(Write("plain.nc", Rectangle));
    EXPECT_FALSE(Dialect->isVisible()); // nothing left out: nothing offered
    Load(Write("drill.nc", "G0 X10 Y10 Z5\nG81 X10 Y10 Z-3 R2 F100\nX20\nG80\n"));
    ASSERT_TRUE(Dialect->isVisible());
    const QString Points = Text("lblPoints");
    emit Dialect->linkActivated("extended");
    EXPECT_TRUE(ViewerOptions->ExtendedDialect());
    EXPECT_EQ(Text("lblFileName"), "drill.nc");
    EXPECT_EQ(Dialect->text(), "RS274/NGC");
    EXPECT_TRUE(Dialect->isVisible());
    EXPECT_NE(Text("lblPoints"), Points); // the two holes are drilled now
    ViewerOptions->SetExtendedDialect(false);
    (void)W;
}

TEST_F(MainWindowTest, IgnoredLinesAreMarkedCountedAndSteppedTo) {
    TfrmMain& W = Open();
    W.resize(860, 617);
    Load(Write("rect.nc", Rectangle));
    auto* Ignored = Child<QLabel>("lblIgnored");
    auto* List = Child<QAbstractItemView>("lbFileText");
    EXPECT_FALSE(Ignored->isVisible());
    const QRect NameBefore = Child<QLabel>("lblFileName")->geometry();
    const QRect TimeBefore = Child<QLabel>("lblRunTime")->geometry();
    Child<QWidget>("pcInfo")->grab().save(QDir(VOXTREL_BINARY_DIR).filePath("file_tab_plain.png"));

    Load(Write("odd.nc", "G21 G90 G17\nG90 G0 X0 Y0\nG1 Z-1 F100\nG1 X10\nG2 X20 Y0 R5\n"
                         "G1 Y10\n"));
    ASSERT_TRUE(Ignored->isVisible());
    EXPECT_EQ(Ignored->text(), "<a href=\"next\">Не учтено: 2 строки</a>");
    // The other rows stay where they were.
    EXPECT_EQ(Child<QLabel>("lblFileName")->geometry().topLeft(), NameBefore.topLeft());
    EXPECT_EQ(Child<QLabel>("lblRunTime")->geometry().topLeft(), TimeBefore.topLeft());
    const auto Tip = [List](int Row) {
        return List->model()->index(Row, 0).data(Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(Tip(1), "Второе G-слово в строке не учтено\n"
                      "Координаты в строке без перемещения не учтены");
    EXPECT_EQ(Tip(4), "Дуга по радиусу R не построена");
    EXPECT_EQ(Tip(0), "");
    // The marked rows' gutters have their own colour, the others the usual one (once the list
    // has laid its rows out: the window may be busy with other things after the load).
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !List->visualRect(List->model()->index(4, 0)).isEmpty(); }));
    const QImage Rows = List->viewport()->grab().toImage();
    const auto Gutter = [&](int Row) {
        return QColor(Rows.pixel(2, List->visualRect(List->model()->index(Row, 0)).top() + 1));
    };
    EXPECT_EQ(Gutter(1), QColor(255, 170, 80));
    EXPECT_EQ(Gutter(4), QColor(255, 170, 80));
    EXPECT_EQ(Gutter(0), QColor(192, 220, 192));
    EXPECT_EQ(Gutter(3), QColor(192, 220, 192));
    Window->grab().save(QDir(VOXTREL_BINARY_DIR).filePath("ignored_lines_window.png"));

    // Clicking the count steps to the next marked line as a click on it would, F8 too, round
    // to the first; Shift+F8 steps back.
    QTest::mouseClick(Ignored, Qt::LeftButton, {}, QPoint(8, Ignored->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return W.FileTextItemIndex() == 1; }));
    EXPECT_EQ(W.FileTextItemIndex(), 1);
    EXPECT_EQ(Text("lblSelTime"), "0:00:00");
    Window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QTest::keyClick(List, Qt::Key_F8);
    EXPECT_EQ(W.FileTextItemIndex(), 4);
    QTest::keyClick(List, Qt::Key_F8);
    EXPECT_EQ(W.FileTextItemIndex(), 1);
    QTest::keyClick(List, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(W.FileTextItemIndex(), 4);
    W.SetFileTextItemIndex(2);
    W.StepToIgnoredLine(true);
    EXPECT_EQ(W.FileTextItemIndex(), 1);

    // A failed load keeps the marks of the program on screen; a clean one hides the count.
    RunGuarded([&] { W.LoadFile(Write("bad.nc", "G55\nG1.5\n")); });
    EXPECT_TRUE(Ignored->isVisible());
    EXPECT_EQ(Tip(4), "Дуга по радиусу R не построена");
    Load(Write("rect2.nc", Rectangle));
    EXPECT_FALSE(Ignored->isVisible());
    EXPECT_EQ(Tip(1), "");
    W.StepToIgnoredLine();
    EXPECT_EQ(W.FileTextItemIndex(), -1);
}

TEST_F(MainWindowTest, ViewShowsTheCuttingPathOnTheBackground) {
    TfrmMain& W = Open();
    W.resize(860, 617);
    Load(Write("rect.nc", Rectangle));
    Action("acViewFront")->trigger();
    const QImage Image = Frame();
    Window->grab().save(QDir::temp().filePath("voxtrel_mainwindow.png"));
    Image.save(QDir::temp().filePath("voxtrel_viewer.png"));
    // The default cutting colour is $0080FFFF: red and green full, blue half.
    // Midpoint of the edge X 0..40 at Y 30, Z -1.
    const QPointF Edge = Pixel({20, 30, -1});
    bool Found = false;
    std::string Seen;
    for (int Dy = -2; Dy <= 2 && !Found; ++Dy) {
        // Smooth lines blend their edge with the background: the cutting colour scaled down.
        const QColor C(Image.pixel(Edge.toPoint() + QPoint(0, Dy)));
        Found = C.red() >= 0x80 && C.red() == C.green() && std::abs(C.blue() - C.red() / 2) <= 4;
        Seen += C.name().toStdString() + " ";
    }
    EXPECT_TRUE(Found) << "no cutting colour at " << Edge.x() << "," << Edge.y() << ": " << Seen
                       << " in " << Image.width() << "x" << Image.height();
    // Inside the rectangle, away from every line: the background.
    EXPECT_EQ(QColor(Image.pixel(Pixel({28, 20, -1}).toPoint())), QColor(Qt::black));
}

TEST_F(MainWindowTest, FeedMovesAreDashed) {
    Open();
    // A long feed move along Y at X 0 (away from the arrows), then a cut.
    Load(Write("feed.nc", "G0 X0 Y40\nG1 X10\n"));
    Action("acViewFront")->trigger();
    const QImage Image = Frame();
    // Along the middle of the feed move the line's column shows the feed colour ($00FFFF00:
    // aqua) and the background in turns of two pixels.
    const QPointF From = Pixel({0, 15, 0}), To = Pixel({0, 25, 0});
    int On = 0, Off = 0, Changes = 0;
    bool Previous = false;
    for (int Y = int(To.y()); Y <= int(From.y()); ++Y) {
        bool Lit = false;
        for (int Dx = -1; Dx <= 1; ++Dx) {
            const QColor C(Image.pixel(int(std::lround(From.x())) + Dx, Y));
            Lit = Lit || (C.red() == 0 && C.green() > 0x40 && C.green() == C.blue());
        }
        (Lit ? On : Off)++;
        if (Y > int(To.y()) && Lit != Previous)
            ++Changes;
        Previous = Lit;
    }
    EXPECT_GT(On, 0);
    EXPECT_GT(Off, 0);
    EXPECT_NEAR(double(On) / (On + Off), 0.5, 0.2);
    EXPECT_GT(Changes, (On + Off) / 4) << "on " << On << ", off " << Off;
}

} // namespace
