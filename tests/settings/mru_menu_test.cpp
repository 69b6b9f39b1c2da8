// The recent-files component in real menus: a File menu ending with the exit item and the
// drop-down menu of an open button.
#include "IniFile.h"
#include "MruCaptions.h"
#include "TestFiles.h"
#include "moxMruHandler.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test starts with a File menu of open item 0, separator 1 and exit item 2; the handler's own
// separator follows at 3 and its files from 4 on. The indexes used in the tests rest on this
// order.
class MruMenus : public ::testing::Test {
protected:
    MruMenus() {
        miFileOpen = miFile.addAction(QStringLiteral("&Открыть..."));
        miFile.addSeparator();
        miFileExit = miFile.addAction(QStringLiteral("В&ыход"));
        Mru = new TmoxMruHandler(&Owner);
        Mru->SetMenuItem(miFileExit);
        Mru->SetDropdownMenu(&mnuDrop);
        Mru->SetCount(9);
        Mru->SetPathView(TmoxPathView::pvShort);
        Mru->SetIniSection(QStringLiteral("MRU"));
        Mru->SetOnClick([this](TmoxMruHandler* Sender, const QString& F) {
            EXPECT_EQ(Sender, Mru);
            Clicked << F;
        });
    }
    // Items taken out of the menus are deleted once the event loop runs.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QMenu miFile;
    QMenu mnuDrop;
    QAction* miFileOpen = nullptr;
    QAction* miFileExit = nullptr;
    // Declared after both menus and therefore destroyed before them: it deletes its child Mru
    // while the menus still exist.
    QObject Owner;
    TmoxMruHandler* Mru = nullptr;
    QStringList Clicked;
};

TEST_F(MruMenus, EmptyListLeavesSeparatorAfterExitAndEmptyDropdown) {
    ASSERT_EQ(miFile.actions().size(), 4);
    EXPECT_EQ(miFile.actions()[2], miFileExit);
    EXPECT_TRUE(miFile.actions()[3]->isSeparator());
    EXPECT_TRUE(mnuDrop.actions().isEmpty());
}

TEST_F(MruMenus, ThreeFilesGetNumberedItemsWithAltShortcuts) {
    for (const char* F : {"/jobs/c.nc", "/jobs/b.nc", "/jobs/a.nc"})
        Mru->Add(QString::fromUtf8(F));
    Settle();
    EXPECT_EQ(MruCaptions(miFile),
              (QStringList{"-", "&1 /jobs/a.nc", "&2 /jobs/b.nc", "&3 /jobs/c.nc"}));
    EXPECT_EQ(miFile.actions()[2], miFileExit);
    EXPECT_EQ(miFile.actions().size(), 7); // no items of an earlier build remain
    EXPECT_EQ(MruCaptions(mnuDrop),
              (QStringList{" 1 /jobs/a.nc", " 2 /jobs/b.nc", " 3 /jobs/c.nc"}));
    const auto Items = miFile.actions();
    for (int I = 0; I < 3; ++I) {
        // Alt+1 to Alt+3 belong to the File menu alone; the same keys on items of both menus could
        // be ambiguous to Qt.
        EXPECT_EQ(Items[4 + I]->shortcut(), QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + I)));
        EXPECT_EQ(Items[4 + I]->statusTip(), Mru->Files()[I]);
        EXPECT_TRUE(mnuDrop.actions()[I]->shortcut().isEmpty());
        EXPECT_EQ(mnuDrop.actions()[I]->statusTip(), Mru->Files()[I]);
    }
}

TEST_F(MruMenus, TwentyFilesRunFromDigitsToLetters) {
    Mru->SetCount(20);
    for (int I = 20; I >= 1; --I)
        Mru->Add(QStringLiteral("/f%1").arg(I));
    const QStringList Main = MruCaptions(miFile);
    // Index 0 is the separator, so file N is at Main[N]. The marks run from 1 to 9, then A for 10,
    // which makes the 20th A + 10 = K. The drop-down captions have no separator and pad the number
    // to two places, so the 20th is at index 19.
    ASSERT_EQ(Main.size(), 21);
    EXPECT_EQ(Main[9], "&9 /f9");
    EXPECT_EQ(Main[10], "&A /f10");
    EXPECT_EQ(Main[20], "&K /f20");
    EXPECT_EQ(miFile.actions().last()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_K));
    EXPECT_EQ(MruCaptions(mnuDrop)[19], "20 /f20");
}

TEST_F(MruMenus, AmpersandIsShownOnce) {
    Mru->Add(QStringLiteral("/R&D/a&b.nc"));
    // The "&" of the file name is doubled because Qt would take a single one for the mnemonic
    // mark; the one before the number stays single for that purpose.
    EXPECT_EQ(MruCaptions(miFile)[1], "&1 /R&&D/a&&b.nc");
    EXPECT_EQ(MruCaptions(mnuDrop)[0], " 1 /R&&D/a&&b.nc");
    // What the menu shows once Qt resolves the mnemonic mark and the doubled "&".
    EXPECT_EQ(QAction(miFile.actions().last()->text()).iconText(), "1 /R&D/a&b.nc");
}

TEST_F(MruMenus, ClickingThirdItemMovesItToTopAndRenumbers) {
    for (const char* F : {"/jobs/c.nc", "/jobs/b.nc", "/jobs/a.nc"})
        Mru->Add(QString::fromUtf8(F));
    Settle();
    // Index 4 holds the first file, so 6 is the third. QPointer turns null once the action is
    // deleted, which lets the test see when that happens.
    QPointer<QAction> Third = miFile.actions()[6];
    ASSERT_EQ(Third->text(), "&3 /jobs/c.nc");
    // The click rebuilds the menus while this action is still emitting its signal, so destroying
    // it at once would pull the object from under the running call.
    Third->trigger();
    // The clicked item has left the menu but is still alive until the event loop runs.
    EXPECT_FALSE(Third.isNull());
    EXPECT_FALSE(miFile.actions().contains(Third.data()));
    EXPECT_EQ(Clicked, QStringList{"/jobs/c.nc"});
    EXPECT_EQ(MruCaptions(miFile),
              (QStringList{"-", "&1 /jobs/c.nc", "&2 /jobs/a.nc", "&3 /jobs/b.nc"}));
    EXPECT_EQ(MruCaptions(mnuDrop)[0], " 1 /jobs/c.nc");
    Settle();
    EXPECT_TRUE(Third.isNull());

    // Through the shortcut of a drop-down item: the first item stays first.
    mnuDrop.actions()[0]->trigger();
    EXPECT_EQ(Clicked.last(), "/jobs/c.nc");
    EXPECT_EQ(Mru->Files()[0], "/jobs/c.nc");
}

TEST_F(MruMenus, ShortCaptionsAndPathViewChanges) {
    const QString Long =
        QStringLiteral("/home/operator/Documents/gcode/library/brackets/left_bracket_v2.nc");
    Mru->Add(Long);
    EXPECT_EQ(MruCaptions(miFile)[1],
              "&1 " + QString::fromStdString(ShortenPath(Long.toStdString(), 48)));
    // Changing the view rebuilds the captions at once, without another Add.
    Mru->SetPathView(TmoxPathView::pvName);
    EXPECT_EQ(MruCaptions(miFile), (QStringList{"-", "&1 left_bracket_v2.nc"}));
    Mru->SetPathView(TmoxPathView::pvFull);
    EXPECT_EQ(MruCaptions(mnuDrop), QStringList{" 1 " + Long});
}

TEST_F(MruMenus, AsChildPutsItemsIntoSubmenu) {
    Mru->Add(QStringLiteral("/a.nc"));
    // The items move into a menu attached to the exit item and need no separator there, so the
    // File menu is back to its own three actions.
    Mru->SetAsChild(true);
    EXPECT_EQ(miFile.actions().size(), 3); // separator and item left the File menu
    QMenu* Sub = miFileExit->menu<QMenu*>();
    ASSERT_NE(Sub, nullptr);
    EXPECT_EQ(MruCaptions(*Sub), QStringList{"&1 /a.nc"});
}

TEST_F(MruMenus, DestroyedMenusAreForgotten) {
    Mru->Add(QStringLiteral("/a.nc"));
    {
        auto* Other = new QMenu;
        Mru->SetDropdownMenu(Other);
        // A newly assigned drop-down menu is filled at once with the current list.
        EXPECT_EQ(MruCaptions(*Other).size(), 1);
        delete Other;
    }
    EXPECT_EQ(Mru->DropdownMenu(), nullptr);
    Mru->Add(QStringLiteral("/b.nc"));
    // Losing one menu must not stop the other from being filled: separator plus two files.
    EXPECT_EQ(MruCaptions(miFile).size(), 3);
    delete miFileExit;
    miFileExit = nullptr;
    EXPECT_EQ(Mru->MenuItem(), nullptr);
    EXPECT_TRUE(MruCaptions(miFile).isEmpty()); // the orphaned items left the File menu
    Mru->Add(QStringLiteral("/c.nc"));          // nothing to fill, nothing fails
    EXPECT_EQ(Mru->Files().size(), 3);
}

TEST_F(MruMenus, IniFileNameLoadsAndDestructionSavesUnsavedList) {
    TTempDir Folder;
    const std::string Ini = Folder / "voxtrel.ini";
    const std::string A = Folder / "a.tap", B = Folder / "b.tap";
    WriteBytes(A, "G0\r\n");
    WriteBytes(B, "G0\r\n");
    WriteBytes(Ini, "[MRU]\r\nCount=9\r\nPathView=1\r\nShortLen=48\r\nFile1=" + A +
                        "\r\nFile2=" + B + "\r\n");
    // Loading replaces the fixture's pvShort with the stored view 1, pvName; both files are kept
    // because they exist on disk.
    Mru->SetIniFileName(QString::fromStdString(Ini));
    EXPECT_EQ(MruCaptions(miFile), (QStringList{"-", "&1 a.tap", "&2 b.tap"}));
    EXPECT_EQ(Mru->PathView(), TmoxPathView::pvName);

    // Moving b.tap to the top leaves the list unsaved, so the handler has something to write when
    // it is deleted.
    Mru->Add(QString::fromStdString(B));
    // Deleting a child also takes it out of Owner, which therefore does not delete it a second
    // time.
    delete Mru;
    Mru = nullptr;
    EXPECT_EQ(TIniFile(Ini).ReadString("MRU", "File1", ""), B);
    EXPECT_TRUE(MruCaptions(miFile).isEmpty());
}

TEST_F(MruMenus, DestructionSwallowsFailedSave) {
    TTempDir Folder;
    const std::string Ini = Folder / "voxtrel.ini";
    WriteBytes(Ini, "[MRU]\r\n");
    MakeReadOnly(Ini);
    Mru->SetIniFileName(QString::fromStdString(Ini));
    Mru->Add(QStringLiteral("/a.nc"));
    // Shows first that saving does fail here, so the delete below really meets the error. An
    // exception leaving a destructor would normally end the program.
    EXPECT_THROW(Mru->SaveMru(), std::exception);
    delete Mru; // must not throw
    Mru = nullptr;
    EXPECT_EQ(ReadBytes(Ini), "[MRU]\r\n");
}

} // namespace
