// The main window's recent files, help and About commands.
#include "../settings/MruCaptions.h"
#include "ErrorDisplay.h"
#include "UfrmMain.h"
#include "VoxtrelOptions.h"
#include "moxMruHandler.h"
#include "output_modal_driver.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Filled by the error sink that App installs. It is shared by the tests of this program, so each
// test starts by clearing it.
QStringList Errors;

// Creates the application on the first call and returns the same one afterwards; it is never
// deleted. Argc and Argv are static because QApplication keeps referring to them for its whole
// life.
QApplication& App() {
    static int Argc = 1;
    static char Name[] = "about_window_test";
    static char* Argv[] = {Name, nullptr};
    static QApplication* Instance = [] {
        QSurfaceFormat Format;
        Format.setRenderableType(QSurfaceFormat::OpenGL);
        Format.setProfile(QSurfaceFormat::CompatibilityProfile);
        Format.setDepthBufferSize(24);
        // The default format is set before the application and its windows exist, so that OpenGL
        // surfaces created later take it up.
        QSurfaceFormat::setDefaultFormat(Format);
        auto* A = new TVoxtrelApplication(Argc, Argv);
        QApplication::setApplicationDisplayName(QStringLiteral("Voxtrel"));
        SetErrorSink([](const QString& Text) { Errors << Text; });
        return A;
    }();
    return *Instance;
}

// A file that can't be opened gives an empty array, so a missing file shows up as a failed content
// check.
QByteArray ReadAll(const QString& FileName) {
    QFile F(FileName);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

class WindowRecentFiles : public ::testing::Test {
protected:
    // App comes first because the windows need it. EXPECT is used since the fatal ASSERT macros
    // return from the function, which a constructor doesn't allow. The list starts in the order a,
    // b, c.
    WindowRecentFiles() {
        App();
        Errors.clear();
        for (const char* Name : {"a.nc", "b.nc", "c.nc"}) {
            QFile F(Dir.filePath(Name));
            EXPECT_TRUE(F.open(QIODevice::WriteOnly));
            F.write("G1 X10 Y5 Z-1\r\nG0 Z5\r\n");
        }
        Ini = Dir.filePath("voxtrel.ini");
        QFile F(Ini);
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(("[MRU]\r\nCount=9\r\nPathView=2\r\nShortLen=48\r\nFile1=" + File("a.nc") +
                 "\r\nFile2=" + File("b.nc") + "\r\nFile3=" + File("c.nc") + "\r\n")
                    .toUtf8());
    }
    QString File(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    // Finds the menu by its Russian caption and returns null if there is none, so callers assert
    // the result before using it.
    QMenu* FileMenu(TfrmMain& W) const {
        for (QAction* A : W.menuBar()->actions())
            if (A->text() == QStringLiteral("&Файл"))
                return A->menu();
        return nullptr;
    }
    // Waits until the window is active, because keyboard shortcuts reach only an active window. A
    // failed wait ends this helper but not the calling test.
    void Show(TfrmMain& W) const {
        W.show();
        W.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W));
    }

    QTemporaryDir Dir;
    QString Ini;
};

TEST_F(WindowRecentFiles, ListFollowsExitAndShortcutLoadsAndCloseSaves) {
    TfrmMain W(Ini);
    Show(W);
    QMenu* Menu = FileMenu(W);
    ASSERT_NE(Menu, nullptr);
    const auto Items = Menu->actions();
    const int Exit = Items.indexOf(W.findChild<QAction*>(QStringLiteral("acExit")));
    ASSERT_GE(Exit, 0);
    // Exit is followed by a separator and three files, at Exit + 1 to Exit + 4, and nothing comes
    // after them: Exit + 5 entries in all.
    ASSERT_EQ(Items.size(), Exit + 5);
    EXPECT_EQ(Items[Exit]->text(), QStringLiteral("В&ыход"));
    EXPECT_TRUE(Items[Exit + 1]->isSeparator());
    EXPECT_TRUE(Items[Exit + 2]->text().startsWith("&1 "));
    EXPECT_TRUE(Items[Exit + 4]->text().endsWith("c.nc"));
    EXPECT_EQ(Items[Exit + 4]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_3));
    auto* Drop = W.findChild<QMenu*>(QStringLiteral("mnuDrop"));
    ASSERT_NE(Drop, nullptr);
    EXPECT_EQ(MruCaptions(*Drop).size(), 3);
    EXPECT_TRUE(MruCaptions(*Drop)[2].startsWith(" 3 "));

    // What the user sees: a picture of the open File menu for the build folder.
    Menu->popup(W.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Menu));
    Menu->grab().save(QDir(VOXTREL_BINARY_DIR).filePath("about_window_file_menu.png"));
    Menu->hide();
    Drop->popup(W.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Drop));
    Drop->grab().save(QDir(VOXTREL_BINARY_DIR).filePath("about_window_open_dropdown.png"));
    Drop->hide();

    // Alt+3 opens the third file and moves it to the top.
    QTest::keyClick(&W, Qt::Key_3, Qt::AltModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    EXPECT_EQ(W.FileName(), File("c.nc"));
    // In the captions of the File menu the first file is at index 1, while in the drop-down, which
    // holds only files, it is at index 0.
    EXPECT_TRUE(MruCaptions(*Menu)[1].startsWith("&1 ") && MruCaptions(*Menu)[1].endsWith("c.nc"));

    W.close();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    const QByteArray Saved = ReadAll(Ini);
    // c.nc moves from third place to first, and a.nc and b.nc each move down one. Only this block
    // is searched for, so other sections of the file don't matter.
    const QByteArray Expected =
        ("[MRU]\r\nCount=9\r\nPathView=2\r\nShortLen=48\r\nFile1=" + File("c.nc") +
         "\r\nFile2=" + File("a.nc") + "\r\nFile3=" + File("b.nc") + "\r\n")
            .toUtf8();
    EXPECT_TRUE(Saved.contains(Expected)) << Saved.toStdString();
}

TEST_F(WindowRecentFiles, ReadOnlyIniIsReportedOnceAtClose) {
    TfrmMain W(Ini);
    Show(W);
    const QByteArray Before = ReadAll(Ini);
    // The file becomes read-only after the window has loaded it, so the failure arises at the save
    // on closing, not at the start.
    chmod(QFile::encodeName(Ini).constData(), 0444);
    W.close();
    ASSERT_EQ(Errors.size(), 1) << Errors.join('\n').toStdString();
    EXPECT_TRUE(Errors[0].contains(Ini)) << Errors[0].toStdString();
    EXPECT_EQ(ReadAll(Ini), Before);
    // Makes the file writable again before the fixture cleans up.
    chmod(QFile::encodeName(Ini).constData(), 0644);
}

TEST_F(WindowRecentFiles, MissingFileStaysInListAndReportsError) {
    TfrmMain W(Ini);
    Show(W);
    // Removed once the window has its list, so the entry is still offered and the failure comes
    // from opening it.
    QFile::remove(File("b.nc"));
    QMenu* Menu = FileMenu(W);
    ASSERT_NE(Menu, nullptr);
    QAction* Second = nullptr;
    for (QAction* A : Menu->actions())
        if (A->text().startsWith("&2 "))
            Second = A;
    ASSERT_NE(Second, nullptr);
    Second->trigger();
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_TRUE(W.FileName().isEmpty());
    // b.nc was second and now stands at index 1, the first file's place: a failed opening still
    // counts as a use.
    EXPECT_TRUE(MruCaptions(*Menu)[1].endsWith("b.nc")); // moved to the top, kept
}

// An administrator's read-only defaults: read as the starting point; the options and the
// recent files go to the user's own file, created at the first save.
TEST_F(WindowRecentFiles, AdministratorsDefaultsStartTheUsersOwnFile) {
    const QString Defaults = Dir.filePath("defaults.ini");
    QFile D(Defaults);
    ASSERT_TRUE(D.open(QIODevice::WriteOnly));
    D.write("[Options]\r\nBackColor=255\r\nArrowsSize=9\r\n");
    // Closing flushes the text before the mode is changed and the window reads it.
    D.close();
    chmod(QFile::encodeName(Defaults).constData(), 0444);
    const QByteArray AdminText = ReadAll(Defaults);
    // Neither config nor config/voxtrel exists yet, so the first save must create the directories
    // as well as the file.
    const QString Mine = Dir.filePath("config/voxtrel/voxtrel.ini");
    {
        // The inner block destroys the window before the files are compared, so anything written
        // at closing or destruction is included.
        TfrmMain W(TOptionsLocation{Mine.toStdString(), Defaults.toStdString()});
        Show(W);
        EXPECT_EQ(ViewerOptions->BackColor(), 255);
        EXPECT_EQ(ViewerOptions->ArrowsSize(), 9);
        // Reading the defaults alone must not create the user's file.
        EXPECT_FALSE(QFile::exists(Mine));
        W.findChild<TmoxMruHandler*>(QStringLiteral("MruHandler"))->Add(File("a.nc"));
        W.close();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    EXPECT_EQ(ReadAll(Defaults), AdminText);
    const QByteArray Saved = ReadAll(Mine);
    // BackColor was never changed in this run, so finding it here shows that values taken from the
    // defaults are written out too.
    EXPECT_TRUE(Saved.contains("BackColor=255\r\n")) << Saved.toStdString();
    EXPECT_TRUE(Saved.contains(("File1=" + File("a.nc") + "\r\n").toUtf8())) << Saved.toStdString();
}

TEST(WindowHelp, HelpWithoutManualReportsAndAboutShowsModally) {
    App();
    Errors.clear();
    QTemporaryDir Dir;
    TfrmMain W(Dir.filePath("voxtrel.ini"));
    W.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
    // A precondition: with a manual beside the test program, the command would open it and no
    // error would be reported.
    ASSERT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + "/help.pdf"));
    W.findChild<QAction*>(QStringLiteral("acHelpContents"))->trigger();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith("Файл справки")) << Errors[0].toStdString();

    // Set up before the About command is triggered, because the command returns only once the box
    // has been closed.
    TModalDriver Driver([](QWidget* Modal) {
        EXPECT_EQ(Modal->windowTitle(), "О программе Voxtrel");
        QTest::keyClick(Modal, Qt::Key_Escape);
        return false;
    });
    W.findChild<QAction*>(QStringLiteral("acHelpAbout"))->trigger();
    EXPECT_EQ(Driver.Count(), 1);
    // The count is still 1, the help error from before, so the About command added none.
    EXPECT_EQ(Errors.size(), 1);
}

} // namespace
