/*
 * Drives the settings dialog of a real main window and checks what OK and Cancel change in the
 * scene, the stored options, the run times and the options file. A test queues its edits with
 * WhenSettingsShow and then calls Window->ApplyOptions; the edits run while that call has the
 * dialog open, and end by clicking OK or Cancel so that it can return. The expectations come after
 * it. Where a test needs to show that something stayed as it was, it takes a copy of the looks,
 * texts or file bytes before the dialog opens.
 */
#include "UfrmMain.h"

#include "ColorPickerButton.h"
#include "GLLines.h"
#include "GLSceneViewer.h"
#include "GLShapes.h"
#include "GuiHelpers.h"
#include "RunTimeText.h"
#include "RunVoxtrel.h"
#include "Shape.h"
#include "ToolpathScene.h"
#include "UfrmSettings.h"
#include "VoxtrelOptions.h"
#include "WindowFixture.h"
#include "gCodeReader.h"
#include "moxNumericEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <tuple>

namespace {

// Runs Action on the settings dialog once it shows (from inside its event loop).
void WhenSettingsShow(std::function<void(TfrmSettings&)> Action) {
    // Must be called before ApplyOptions, which does not come back until the dialog closes. The
    // zero interval makes the timer poll on each turn of the event loop, the dialog's own
    // included, until the active modal widget is a visible settings dialog. Action is captured by
    // value because it runs after this function has returned.
    auto* Timer = new QTimer;
    Timer->setInterval(0);
    QObject::connect(Timer, &QTimer::timeout, [Timer, Action] {
        auto* Dialog = qobject_cast<TfrmSettings*>(QApplication::activeModalWidget());
        if (Dialog == nullptr || !Dialog->isVisible())
            return;
        // Stopped before Action runs: clicks in Action may process events, and a running timer
        // would then call it again.
        Timer->stop();
        // The timer is in the middle of its own signal, so it is deleted later rather than here.
        Timer->deleteLater();
        Action(*Dialog);
    });
    Timer->start();
}

// Feed from the origin, cut, feed, cut: four runs.
constexpr const char* CProgram = "G0 X10 Y0 Z5\n"
                                 "G1 Z-1 F100\n"
                                 "G1 X20\n"
                                 "G0 Z5\n"
                                 "G0 X0\n"
                                 "G1 Z-1\n"
                                 "G1 Y10\n";

// What a line object shows, as a value: two lists of these compare field by field, so one
// EXPECT_EQ covers the whole scene.
struct TLook {
    TColor Color;
    std::uint16_t Pattern;
    float Width;
    bool Visible;
    bool operator==(const TLook&) const = default;
};

// Opens a main window on an options file in the test's temporary directory, and offers the runs
// and the box of the scene in a form that can be compared.
class ApplyOptionsTest : public TMainWindowFixture {
protected:
    void SetUp() override {
        TMainWindowFixture::SetUp();
        IniFile = Dir.filePath("voxtrel.ini");
        Open();
    }

    // A wrong number of runs is reported here, but ASSERT leaves only this helper: the calling
    // test goes on.
    void LoadProgram(const char* Text = CProgram, std::int32_t Runs = 4) {
        Load(Write("part.nc", Text));
        ASSERT_EQ(Window->ToolpathObjectCount(), Runs);
    }
    TToolpathScene& Scene() { return Window->Scene(); }
    // Skips the first ArrowChildren children, which are not runs. The callers use the pointers
    // unchecked, so whatever follows them must be a TGLLines; anything else would come out as
    // null.
    std::vector<TGLLines*> Runs() {
        std::vector<TGLLines*> Lines;
        for (std::int32_t I = TToolpathScene::ArrowChildren; I < Scene().scDCMain->Count(); ++I)
            Lines.push_back(dynamic_cast<TGLLines*>(Scene().scDCMain->Children(I)));
        return Lines;
    }
    // Asks the reader, through the point index tagged on the run's first node, and not the run's
    // colour or pattern, since those are what the tests change.
    bool Cutting(const TGLLines* Run) const {
        return Window->Reader().Points().GetPoint(Run->Nodes().Tag(0)).Cutting();
    }
    std::vector<TLook> Looks() {
        std::vector<TLook> L;
        for (const TGLLines* Run : Runs())
            L.push_back({Run->LineColor(), Run->LinePattern(), Run->LineWidth(), Run->Visible()});
        for (std::int32_t I = 0; I < Scene().scDCExtents->Count(); ++I) {
            auto* Box = dynamic_cast<TGLLines*>(Scene().scDCExtents->Children(I));
            L.push_back({Box->LineColor(), Box->LinePattern(), Box->LineWidth(), Box->Visible()});
        }
        return L;
    }
    // A file that cannot be opened gives an empty text, so a missing file fails the expectations
    // on its contents.
    QString IniText() const {
        QFile F(IniFile);
        return F.open(QIODevice::ReadOnly) ? QString::fromLatin1(F.readAll()) : QString();
    }

    QString IniFile;
};

TEST_F(ApplyOptionsTest, WithoutAProgramBackgroundAndArrowsChangeAtOnce) {
    // Read before the dialog opens, to show below that the new size setting has not yet touched
    // the arrow.
    const float ArrowLength = Scene().scXArrow->Height();
    WhenSettingsShow([](TfrmSettings& D) {
        D.btnBackColor->SetSelectionColor(RGBColor(10, 20, 30));
        D.chbArrowsVisible->setChecked(false);
        D.trbArrowsSize->setValue(9);
        D.btnOk->click();
    });
    Window->ApplyOptions();
    EXPECT_EQ(Window->Viewer()->BackgroundColor(), RGBColor(10, 20, 30));
    for (const TGLBaseSceneObject* O : std::initializer_list<const TGLBaseSceneObject*>{
             Scene().scXArrow, Scene().scYArrow, Scene().scZArrow, Scene().scArrowSphere})
        EXPECT_FALSE(O->Visible());
    EXPECT_EQ(Scene().scXArrow->Height(), ArrowLength); // resized when the view is next set
    EXPECT_EQ(ViewerOptions->ArrowsSize(), 9);
    EXPECT_EQ(ViewerOptions->BackColor(), RGBColor(10, 20, 30));
    // The colour is stored as one decimal number with red in the lowest byte: 10 + 20 * 256 + 30 *
    // 65536 = 1971210.
    EXPECT_TRUE(IniText().contains("BackColor=1971210")) << IniText().toStdString();
}

TEST_F(ApplyOptionsTest, TurningShowFeedOffHidesEveryFeedRun) {
    LoadProgram();
    // Off comes first, so that the second pass has hidden runs to bring back.
    for (const bool Show : {false, true}) {
        WhenSettingsShow([Show](TfrmSettings& D) {
            D.chbShowFeed->setChecked(Show);
            D.btnOk->click();
        });
        Window->ApplyOptions();
        // With Show false only the two cutting runs stay visible; with Show true all four are.
        for (const TGLLines* Run : Runs())
            EXPECT_EQ(Run->Visible(), Show || Cutting(Run)) << "ShowFeed " << Show;
    }
}

TEST_F(ApplyOptionsTest, NewColoursAndPatternsReachTheRunsAndTheBox) {
    LoadProgram();
    WhenSettingsShow([](TfrmSettings& D) {
        D.btnCutColor->SetSelectionColor(RGBColor(1, 2, 3));
        D.btnFeedColor->SetSelectionColor(RGBColor(4, 5, 6));
        // Clicks on the pattern's bit buttons, as a user would make them: bit 0 of the feed
        // pattern, then bit 1 of the box pattern. The cutting pattern is left alone.
        QTest::mouseClick(D.shfBit[0], Qt::LeftButton);
        QTest::mouseClick(D.shbBit[1], Qt::LeftButton);
        D.btnOk->click();
    });
    Window->ApplyOptions();
    for (const TGLLines* Run : Runs()) {
        EXPECT_EQ(Run->LineColor(), Cutting(Run) ? RGBColor(1, 2, 3) : RGBColor(4, 5, 6));
        // The feed pattern starts as 0xCCCC, whose last digit is 1100 in binary; setting bit 0
        // makes it 1101, hence 0xCCCD.
        EXPECT_EQ(Run->LinePattern(), Cutting(Run) ? 0xFFFF : 0xCCCD);
    }
    ASSERT_EQ(Scene().scDCExtents->Count(), 4);
    for (std::int32_t I = 0; I < 4; ++I)
        EXPECT_EQ(dynamic_cast<TGLLines*>(Scene().scDCExtents->Children(I))->LinePattern(), 0x1113);
}

// The new cutting colour must not show through the highlight, yet must be what the run goes back
// to, rather than the colour it had when it was picked.
TEST_F(ApplyOptionsTest, APickedRunKeepsItsHighlightAndReturnsToTheNewColour) {
    // A cutting run of 600 segments is highlighted as a whole when picked.
    std::string Program = "G1 X0 Y0 Z-1 F100\n";
    // Every move is a G1, so the whole program makes the single run that LoadProgram is told to
    // expect.
    for (int I = 1; I <= 600; ++I)
        Program += "G1 X" + std::to_string(I * 0.1) + "\n";
    LoadProgram(Program.c_str(), 1);
    // Kept across ApplyOptions, so the test also needs the options to recolour this object instead
    // of replacing it.
    TGLLines* Run = Runs()[0];
    Window->PickSegment(Run, 0, 0);
    ASSERT_EQ(Run->LineColor(), ViewerOptions->SelToColor());
    WhenSettingsShow([](TfrmSettings& D) {
        D.btnCutColor->SetSelectionColor(RGBColor(1, 2, 3));
        D.btnOk->click();
    });
    Window->ApplyOptions();
    EXPECT_EQ(Run->LineColor(), ViewerOptions->SelToColor());
    Window->ClearSelection();
    EXPECT_EQ(Run->LineColor(), RGBColor(1, 2, 3));
}

// While layers are shown, colours and patterns come from the layers: new run colours must not
// replace them, and switching feed runs on must not reveal a hidden layer.
TEST_F(ApplyOptionsTest, LayerHighlightingKeepsLayerColoursAndHiddenLayers) {
    LoadProgram();
    Window->findChild<QPushButton*>("btnSetLayers")->click();
    // With the layer button down, a click in the view sets a layer boundary; the next line checks
    // that exactly one was made.
    QTest::mouseClick(Window->Viewer(), Qt::LeftButton, {}, Window->Viewer()->rect().center());
    ASSERT_EQ(Window->Layers().size(), 1u);
    Window->findChild<QPushButton*>("btnShowLayers")->click();
    ASSERT_TRUE(Window->ShowLayers());
    // Hide the first layer from the layer list.
    auto* List = Window->findChild<QListView*>("lbLayers");
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                      List->visualRect(List->model()->index(0, 0)).center());
    ASSERT_FALSE(Window->LayersState()[0]);
    // Taken once the layers are shown and the first is hidden, so it holds the layer colours that
    // must survive.
    const std::vector<TLook> Before = Looks();
    std::vector<std::int32_t> LayerOf;
    for (const TGLLines* Run : Runs())
        LayerOf.push_back(Window->LayerIndexOf(Run->Nodes().Position(0).Z));
    // Runs on both sides of the boundary: the hidden layer holds some.
    ASSERT_NE(std::count(LayerOf.begin(), LayerOf.end(), 0), 0);
    // Together with the check above, this makes sure that some runs lie in layer 0 and some do
    // not; otherwise the visibility check below would cover one case only.
    ASSERT_NE(std::count(LayerOf.begin(), LayerOf.end(), 0), std::ssize(LayerOf));
    for (const bool Show : {false, true}) {
        WhenSettingsShow([Show](TfrmSettings& D) {
            // Show counts as 0 or 1, so blue is 3 in the first pass and 4 in the second: both
            // passes bring a colour that differs from the stored one.
            D.btnCutColor->SetSelectionColor(RGBColor(1, 2, 3 + Show));
            QTest::mouseClick(D.shfBit[0], Qt::LeftButton);
            D.chbShowFeed->setChecked(Show);
            D.btnOk->click();
        });
        Window->ApplyOptions();
        const std::vector<TGLLines*> Now = Runs();
        for (std::size_t I = 0; I < Now.size(); ++I) {
            EXPECT_EQ(Now[I]->LineColor(), Before[I].Color) << I;
            EXPECT_EQ(Now[I]->LinePattern(), 0xFFFF) << I;
            // A feed run outside layer 0 is hidden in the first pass and back in the second; a run
            // in layer 0 stays hidden in both.
            EXPECT_EQ(Now[I]->Visible(), (Show || Cutting(Now[I])) && LayerOf[I] != 0) << I;
        }
    }
}

// The options of picking have no effect on what is drawn while nothing is selected, but they still
// have to be stored.
TEST_F(ApplyOptionsTest, OnlySelectionOptionsLeaveTheSceneUntouched) {
    LoadProgram();
    const std::vector<TLook> Before = Looks();
    const TColor Background = Window->Viewer()->BackgroundColor();
    WhenSettingsShow([](TfrmSettings& D) {
        D.btnSelToColor->SetSelectionColor(RGBColor(0, 0, 200));
        D.trbPickSens->setValue(3);
        D.btnOk->click();
    });
    Window->ApplyOptions();
    EXPECT_EQ(Looks(), Before);
    EXPECT_EQ(Window->Viewer()->BackgroundColor(), Background);
    EXPECT_EQ(ViewerOptions->SelToColor(), RGBColor(0, 0, 200));
    EXPECT_EQ(ViewerOptions->PickSensitiv(), 3);
}

TEST_F(ApplyOptionsTest, CancelAppliesNothingButWritesTheCopy) {
    LoadProgram();
    // Removed so that whatever the file holds afterwards was written by this ApplyOptions.
    QFile::remove(IniFile);
    const std::vector<TLook> Before = Looks();
    WhenSettingsShow([](TfrmSettings& D) {
        D.btnBackColor->SetSelectionColor(RGBColor(10, 20, 30));
        D.chbShowFeed->setChecked(false);
        QTest::mouseClick(D.shfBit[0], Qt::LeftButton);
        D.btnCancel->click();
    });
    Window->ApplyOptions();
    EXPECT_EQ(Looks(), Before);
    EXPECT_EQ(Window->Viewer()->BackgroundColor(), clBlack);
    // The stored options keep the old values too, not just the scene.
    EXPECT_EQ(ViewerOptions->FeedLinePattern(), 0xCCCC);
    EXPECT_TRUE(ViewerOptions->ShowFeed());
    const QString Ini = IniText();
    EXPECT_TRUE(Ini.contains("[Options]")) << Ini.toStdString();
    // 52428 is 0xCCCC, the pattern without the clicked bit, and the 0 below is black: the file
    // gets the options in force, not the cancelled edits.
    EXPECT_TRUE(Ini.contains("FeedLinePattern=52428")) << Ini.toStdString();
    EXPECT_TRUE(Ini.contains("BackColor=0")) << Ini.toStdString();
}

} // namespace

// Cutting before any F, rapids, a feed read alone, arcs of many segments with a helix among
// them, another feed: about three minutes whose corners and speeds all depend on the options.
constexpr const char* TimedProgram = "G0 X10 Y10 Z5\n"
                                     "G1 Z-1\n"
                                     "G1 X30\n"
                                     "F120\n"
                                     "G2 X50 Y10 I10 J0\n"
                                     "G3 X50 Y10 I-5 J5 Z-3\n"
                                     "G0 Z5\n"
                                     "G0 X200 Y150\n"
                                     "G1 Z-1 F300\n"
                                     "G1 X210 Y155\n"
                                     "G1 X200 Y160\n"
                                     "G0 Z5\n";

// Checks the times of an open program against two independent sources: a reader that interprets
// the same text from scratch, and the command line program reading the options file the window
// wrote.
TEST_F(ApplyOptionsTest, NewMotionOptionsRetimeTheOpenProgram) {
    LoadProgram(TimedProgram, 5);
    auto* List = Window->findChild<QAbstractItemView*>("lbFileText");
    // Rows count from 0, so row 10 is the line G1 X200 Y160. Its time includes the rapid move and
    // the arcs before it, and so depends on all three options changed below.
    const QModelIndex Row = List->model()->index(10, 0); // after the long rapid move
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualRect(Row).center());
    ASSERT_EQ(Window->TimeLine(), 10);
    const std::string FileTimeBefore = Text("lblRunTime").toStdString(),
                      LineTimeBefore = Text("lblSelTime").toStdString();

    WhenSettingsShow([](TfrmSettings& D) {
        D.edRapidSpeed->SetValue(2400);
        D.edAcceleration->SetValue(150);
        D.edJunctionDeviation->SetValue(0.05);
        D.btnOk->click();
    });
    Window->ApplyOptions();
    const TMotionSettings Now = ViewerOptions->MotionSettings();
    // Checked first, because the expected times are worked out from these settings; had the dialog
    // not passed them on, the comparisons would prove nothing.
    ASSERT_EQ(Now.RapidSpeed, 2400);
    ASSERT_EQ(Now.Acceleration, 150);
    ASSERT_EQ(Now.JunctionDeviation, 0.05);

    // What a fresh interpretation with the new options says.
    TgCodeReader Fresh;
    Fresh.LoadFromBytes(TimedProgram);
    // Set before Recognize, so that this reader never works with other motion settings, unlike the
    // window's, which had already interpreted the program.
    Fresh.SetMotionSettings(Now);
    Fresh.Recognize();
    const TRunTime& T = Fresh.RunTime();
    // The first G1 lines come before any F and have no feed to be timed by, so the texts compared
    // here include the case of untimed moves.
    ASSERT_TRUE(T.HasUntimed());
    const std::string FileTime = RunTimeText(T, GuiDecimalSeparator());
    const std::string LineTime = LineTimeText(T, 10);
    // Both times must really have moved; without this, labels that were never refreshed could pass
    // if the options made no difference.
    EXPECT_NE(FileTime, FileTimeBefore);
    EXPECT_NE(LineTime, LineTimeBefore);
    EXPECT_EQ(Text("lblRunTime").toStdString(), FileTime);
    EXPECT_EQ(Window->findChild<QLabel*>("lblRunTime")->toolTip().toStdString(), RunTimeHint(T));
    EXPECT_EQ(Text("lblSelTime").toStdString(), LineTime);
    // Compared exactly, not as rounded text: retiming must arrive at the same number as a fresh
    // interpretation.
    EXPECT_EQ(Window->Reader().RunTime().Seconds, T.Seconds);
    // The command line with the options the window stored says the same, under the same
    // locale: the options file has its numbers with the locale's decimal separator.
    const TRun Info = RunVoxtrel(Dir.path().toStdString(), "--info part.nc --ini voxtrel.ini",
                                 std::setlocale(LC_NUMERIC, nullptr));
    ASSERT_EQ(Info.Code, 0) << Info.Err;
    EXPECT_NE(Info.Out.find(RunTimeReport(T)), std::string::npos) << Info.Out;

    // Options that leave the motion as it is keep the times.
    WhenSettingsShow([](TfrmSettings& D) {
        D.chbShowFeed->setChecked(false);
        D.btnOk->click();
    });
    Window->ApplyOptions();
    // Compared with the times after the first change, so neither a lost label nor a return to the
    // old motion settings would pass.
    EXPECT_EQ(Text("lblRunTime").toStdString(), FileTime);
    EXPECT_EQ(Text("lblSelTime").toStdString(), LineTime);
}

// The settings command with OK and nothing changed leaves the options file as it was, values
// the fields round for showing included; the test runs again under a decimal comma.
class SettingsOkTest : public TMainWindowFixture {};

TEST_F(SettingsOkTest, OkWithoutChangesLeavesTheOptionsFileAsItWas) {
    const QString Ini = Dir.filePath("kept.ini");
    {
        // Written through the options class, so the file has the program's own layout and number
        // format from the start. The scope ends the object before the file is read and the window
        // opens it.
        TVoxtrelOptions Stored(Ini.toStdString());
        Stored.SetRapidSpeed(3000);
        Stored.SetAcceleration(250);
        Stored.SetJunctionDeviation(0.02);
        Stored.SetSelWidth(3);
        Stored.SetArcSegmentSize(0.25);
        Stored.SaveOptions();
    }
    QFile File(Ini);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    // Raw bytes, so that a number written back in another form counts as a change even if its
    // value is the same.
    const QByteArray Before = File.readAll();
    File.close();
    // The window starts from the prepared file, so its dialog fields are filled from the values
    // stored above.
    Open({}, Ini);
    Load(Write("part.nc", CProgram));
    WhenSettingsShow([](TfrmSettings& D) { D.btnOk->click(); });
    Window->ApplyOptions();
    // Opened anew, since the window may have written the file in the meantime and reading has to
    // begin at its start.
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.readAll(), Before);
}
