// The application as the desktop sees it: its id and icon, Qt's own dialogs in Russian, and
// the open dialog's filters.
#include "GuiApp.h"
#include "UfrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QApplication& App() {
    static int Argc = 1;
    static char Name[] = "desktop_window_test";
    static char* Argv[] = {Name, nullptr};
    static QApplication* Instance = [] {
        auto* A = new QApplication(Argc, Argv);
        SetUpApplication();
        return A;
    }();
    return *Instance;
}

QString ButtonText(QDialogButtonBox& Box, QDialogButtonBox::StandardButton Which) {
    QPushButton* B = Box.button(Which);
    return B ? B->text() : QString();
}

} // namespace

TEST(Desktop, ApplicationIdAndIcon) {
    App();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Voxtrel"));
    EXPECT_FALSE(QApplication::windowIcon().pixmap(48, 48).isNull());
}

// Qt's texts in the open dialog are Russian whatever the system's language (the tests run
// with LANG=C), and the programs' filter comes first, selected, before all files.
TEST(Desktop, OpenDialogSpeaksRussianAndOffersAllFiles) {
    App();
    const std::unique_ptr<QFileDialog> Dialog(TfrmMain::CreateOpenDialog(nullptr, {}));
    Dialog->setOption(QFileDialog::DontUseNativeDialog);
    Dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
    auto* Buttons = Dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(Buttons, nullptr);
    EXPECT_EQ(ButtonText(*Buttons, QDialogButtonBox::Cancel), QStringLiteral("Отмена"));
    EXPECT_EQ(ButtonText(*Buttons, QDialogButtonBox::Open), QStringLiteral("&Открыть"));
    auto* Name = Dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    auto* LookIn = Dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"));
    auto* Type = Dialog->findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    ASSERT_TRUE(Name && LookIn && Type);
    EXPECT_EQ(Name->text(), QStringLiteral("&Имя файла:")) << Name->text().toStdString();
    EXPECT_EQ(LookIn->text(), QStringLiteral("Перейти к:")) << LookIn->text().toStdString();
    EXPECT_EQ(Type->text(), QStringLiteral("Типы файлов:")) << Type->text().toStdString();

    // What the user sees: each filter's text as written, the programs' first.
    auto* Types = Dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(Types, nullptr);
    ASSERT_EQ(Types->count(), 2);
    EXPECT_EQ(Types->currentIndex(), 0);
    EXPECT_EQ(Types->itemText(0),
              QStringLiteral("Файлы g-code (*.tap;*.cnc;*.nc;*.iso;*.ngc;*.gcode)"));
    EXPECT_EQ(Types->itemText(1), QStringLiteral("Все файлы (*)"));
    // What it lists: the G-code file type's extensions in either case, then everything.
    const QString Programs = Dialog->nameFilters().value(0);
    const QStringList Patterns = Programs.mid(Programs.lastIndexOf('(') + 1).chopped(1).split(' ');
    for (const QString Ext : {"nc", "tap", "cnc", "ngc", "gcode", "iso"}) {
        EXPECT_TRUE(Patterns.contains("*." + Ext)) << Ext.toStdString();
        EXPECT_TRUE(Patterns.contains("*." + Ext.toUpper())) << Ext.toStdString();
    }
    EXPECT_TRUE(Dialog->nameFilters().value(1).endsWith("(*)"));
}
