// Shortcuts as the menus show them, and a file name cut short to its label's width.
#include "ElidedLabel.h"
#include "ShortcutText.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The keypad modifier becomes "Num " directly before the key and after any other modifier, so Ctrl
// with keypad 5 reads "Ctrl+Num 5", while a plus without that modifier stays "Ctrl++".
TEST(ShortcutText, KeypadKeysReadNumSpaceKey) {
    const struct {
        QKeySequence Keys;
        const char* Text;
    } Cases[] = {
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), "Num +"},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), "Num -"},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Asterisk), "Num *"},
        {QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_5), "Ctrl+Num 5"},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "Ctrl+O"}, // the others as Qt writes them
        {QKeySequence(Qt::Key_F1), "F1"},
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), "Ctrl++"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ShortcutText(C.Keys).toStdString(), C.Text);
}

TEST(ShortcutText, MenusShowIt) {
    TShortcutMenu Menu;
    QAction* Zoom = Menu.addAction(QStringLiteral("Ув&еличить"));
    Zoom->setShortcut(QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
    QAction* Open = Menu.addAction(QStringLiteral("&Открыть..."));
    Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* Plain = Menu.addAction(QStringLiteral("Выход"));
    // The shortcut follows a tab, which Qt menus draw as a separate column, and the mnemonic's
    // ampersand stays in the text.
    EXPECT_EQ(Menu.ItemText(Zoom), QStringLiteral("Ув&еличить\tNum +"));
    EXPECT_EQ(Menu.ItemText(Open), QStringLiteral("&Открыть...\tCtrl+O"));
    // Without a shortcut no tab is added either.
    EXPECT_EQ(Menu.ItemText(Plain), QStringLiteral("Выход"));
    EXPECT_EQ(Zoom->text(), QStringLiteral("Ув&еличить")); // the command's own text is kept
}

TEST(ElidedLabel, ALongTextEndsInAnEllipsisAndAsksForNoWidth) {
    const QString Name = QStringLiteral("pocket_roughing_with_a_long_name_stepdown_0.5.nc");
    TElidedLabel Label(Name);
    // No layout sizes the label here, so the test sets each width itself.
    Label.resize(Label.sizeHint());
    EXPECT_EQ(Label.ShownText(), Name); // room enough: all of it
    Label.resize(Label.sizeHint().width() / 2, Label.height());
    const QString Shown = Label.ShownText();
    EXPECT_TRUE(Shown.endsWith(QStringLiteral("…"))) << Shown.toStdString();
    // The ellipsis is one UTF-16 unit, so dropping one leaves the kept part, which must be the
    // name's beginning: the cut is at the end, not in the middle.
    EXPECT_TRUE(Name.startsWith(Shown.chopped(1)));
    EXPECT_LE(Label.fontMetrics().horizontalAdvance(Shown), Label.width());
    EXPECT_EQ(Label.text(), Name); // copied and read out whole
    // A layout may shrink the label this far, so a long name need not widen its parent.
    EXPECT_LT(Label.minimumSizeHint().width(), Label.sizeHint().width() / 4);
    // Painting takes the shortened text.
    const QImage Half = Label.grab().toImage();
    // Half must be grabbed before this replaces the full name. At the unchanged size the short
    // text already fits, so equal images mean the same text was painted.
    Label.setText(Shown);
    EXPECT_EQ(Label.grab().toImage(), Half);
}

} // namespace
