#include "ShortcutText.h"

#include <QAction>
#include <QStringList>
#include <QStyleOptionMenuItem>

namespace {

QString CombinationText(QKeyCombination Combination) {
    const Qt::KeyboardModifiers Modifiers = Combination.keyboardModifiers();
    if (!(Modifiers & Qt::KeypadModifier))
        return QKeySequence(Combination).toString(QKeySequence::NativeText);
    const QKeyCombination Plain(Modifiers & ~Qt::KeypadModifier, Combination.key());
    const QString Key = QKeySequence(Combination.key()).toString(QKeySequence::NativeText);
    QString Text = QKeySequence(Plain).toString(QKeySequence::NativeText);
    Text.chop(Key.size()); // the other modifiers, each with its "+"
    return Text + QStringLiteral("Num ") + Key;
}

} // namespace

QString ShortcutText(const QKeySequence& Sequence) {
    QStringList Parts;
    for (int I = 0; I < Sequence.count(); ++I)
        Parts << CombinationText(Sequence[I]);
    return Parts.join(QStringLiteral(", "));
}

QString TShortcutMenu::ItemText(const QAction* Action) const {
    QStyleOptionMenuItem Option;
    initStyleOption(&Option, Action);
    return Option.text;
}

// Qt puts its own text of the shortcut after a tab; an action whose text holds a tab of its
// own keeps it.
void TShortcutMenu::initStyleOption(QStyleOptionMenuItem* Option, const QAction* Action) const {
    QMenu::initStyleOption(Option, Action);
    const qsizetype Tab = Option->text.indexOf(u'\t');
    if (Tab < 0 || Action->text().contains(u'\t'))
        return;
    Option->text = Option->text.left(Tab + 1) + ShortcutText(Action->shortcut());
}
