#pragma once
// Shortcuts as users read them: a key of the numeric keypad shows as "Num +", not as Qt's
// "Num++", in the menus that list the commands' shortcuts.
#include <QKeySequence>
#include <QMenu>
#include <QString>

// The sequence's text for the user: the platform's own, but a keypad key reads "Num " and the
// key ("Num +", "Num -", "Num *", "Ctrl+Num 5").
QString ShortcutText(const QKeySequence& Sequence);

// A menu that shows its commands' shortcuts with ShortcutText.
class TShortcutMenu : public QMenu {
public:
    using QMenu::QMenu;

    // What the menu shows for Action: its text, a tab and the shortcut, as it paints it.
    QString ItemText(const QAction* Action) const;

protected:
    void initStyleOption(QStyleOptionMenuItem* Option, const QAction* Action) const override;
};
