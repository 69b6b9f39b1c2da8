/*
 * Connects a Qt line edit to the number rules held in FLogic. Operations that may rewrite the text
 * take a UTF-16 copy, let FLogic work on it and pass the result to ApplyText, which touches the
 * widget only when something differs. Keystrokes are filtered before QLineEdit handles them; focus
 * entry runs the text through FLogic, and focus exit either accepts it or schedules the focus to
 * return. FLoading, FMarked and FRefocusing carry state between the event handlers, the signal
 * handlers and the timer.
 */
#include "moxNumericEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPalette>
#include <QTimer>

namespace {

// Focus changes that are not the user moving between controls: switching windows and
// opening pop-up menus neither enter nor leave the field.
bool IsWindowFocusChange(Qt::FocusReason Reason) {
    return Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason;
}

// The rules take one UTF-16 unit per separator, so a locale string that is empty or longer gives
// way to the fallback.
char16_t FirstChar(const QString& S, char16_t Fallback) {
    return S.size() == 1 ? S.at(0).unicode() : Fallback;
}

} // namespace

TmoxNumericEdit::TmoxNumericEdit(QWidget* Parent) : QLineEdit(Parent) {
    resize(65, 21);
    TakeLocale();
    FLoading = true;
    // The text is set before the connections below exist, so their handlers do not see it.
    setText(QString::fromStdU16String(FLogic.FormatText(0)));
    FLoading = false;
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (FMarked && Readable()) {
            FMarked = false;
            // A default-constructed palette drops the explicit colours, and the widget inherits
            // its palette again.
            setPalette(QPalette());
        }
        if (!FLoading)
            emit Change();
    });
    // Qt emits textEdited for the user's edits but not for setText, so ApplyText does not count as
    // an edit.
    connect(this, &QLineEdit::textEdited, this, [this] { FLogic.TextEdited(); });
    FLogic.OnRangeError = [this](long double Entered, long double Adjusted, bool& AutoCorrect) {
        // Without a handler, AutoCorrect keeps the value FLogic gave it.
        if (OnRangeError)
            OnRangeError(this, Entered, Adjusted, AutoCorrect);
    };
}

void TmoxNumericEdit::TakeLocale() {
    // A default-constructed QLocale is the application's default locale, not the one set on this
    // widget.
    const QLocale Locale;
    FLogic.Separators.Decimal = FirstChar(Locale.decimalPoint(), u'.');
    FLogic.Separators.Thousands = FirstChar(Locale.groupSeparator(), u',');
}

TEditText TmoxNumericEdit::Text16() const {
    return text().toStdU16String();
}

void TmoxNumericEdit::ApplyText(const TEditText& Text) {
    const QString New = QString::fromStdU16String(Text);
    // setText clears the selection and the undo history and moves the caret to the end, so an
    // unchanged text is left alone.
    if (New != text())
        setText(New);
}

int TmoxNumericEdit::SelStart() const {
    // selectionStart() is -1 when nothing is selected, so the caret position stands in for it.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TmoxNumericEdit::SelLength() const {
    return hasSelectedText() ? selectionLength() : 0;
}

void TmoxNumericEdit::SetIntegersOnly(bool V) {
    TEditText Text = Text16();
    FLogic.SetIntegersOnly(V, Text);
    ApplyText(Text);
}

void TmoxNumericEdit::SetMin(long double X) {
    FLogic.SetMin(X);
    update();
}

void TmoxNumericEdit::SetMax(long double X) {
    FLogic.SetMax(X);
    update();
}

QString TmoxNumericEdit::DisplayFormat() const {
    return QString::fromStdU16String(FLogic.DisplayFormat());
}

void TmoxNumericEdit::SetDisplayFormat(const QString& Format) {
    TEditText Text = Text16();
    FLogic.SetDisplayFormat(Format.toStdU16String(), Text);
    ApplyText(Text);
}

long double TmoxNumericEdit::Value() {
    TEditText Text = Text16();
    const long double V = FLogic.Value(Text);
    // FLogic may have rewritten the copy, so merely reading the value can change the shown text
    // and emit Change.
    ApplyText(Text);
    return V;
}

void TmoxNumericEdit::SetValue(long double X) {
    TEditText Text = Text16();
    FLogic.SetValue(X, Text);
    ApplyText(Text);
}

std::int64_t TmoxNumericEdit::IntValue() {
    TEditText Text = Text16();
    const std::int64_t V = FLogic.IntValue(Text);
    ApplyText(Text);
    return V;
}

void TmoxNumericEdit::SetIntValue(std::int64_t X) {
    SetValue(static_cast<long double>(X));
}

void TmoxNumericEdit::Loaded() {
    // Holds back Change during the reformatting; the textChanged handler can still remove the
    // mark.
    FLoading = true;
    TEditText Text = Text16();
    FLogic.Loaded(Text);
    ApplyText(Text);
    FLoading = false;
}

void TmoxNumericEdit::MarkUnreadable() {
    if (FMarked)
        return;
    FMarked = true;
    QPalette Tinted = palette();
    Tinted.setColor(QPalette::Base, QColor(255, 204, 204));
    // The base is fixed to a pale colour, so the text colour is fixed too: a dark theme's light
    // text would be hard to read on it.
    Tinted.setColor(QPalette::Text, Qt::black);
    setPalette(Tinted);
}

void TmoxNumericEdit::keyPressEvent(QKeyEvent* Event) {
    FDecimalPressed = (Event->modifiers() & Qt::KeypadModifier) &&
                      (Event->key() == Qt::Key_Period || Event->key() == Qt::Key_Comma);
    const QString Typed = Event->text();
    // Keys that type no character (navigation, Delete, Enter for the dialog's default
    // button) and editing shortcuts (select all, copy, cut, paste, undo) pass unfiltered.
    const bool Shortcut =
        Event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    // Delete can arrive with the single character 0x7F and Enter with a carriage return, so
    // testing the length alone would send them to the filter.
    const bool NoCharacter = Typed.size() != 1 || Typed.at(0).unicode() == 0x7F ||
                             Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (Shortcut || NoCharacter) {
        FDecimalPressed = false;
        QLineEdit::keyPressEvent(Event);
        return;
    }
    const char16_t Key = Typed.at(0).unicode();
    const std::optional<char16_t> Accepted =
        FLogic.KeyPress(Key, FDecimalPressed, Text16(), SelStart(), SelLength());
    FDecimalPressed = false;
    if (!Accepted) {
        Event->accept();
        if (FLogic.BeepOnInvalidKey)
            QApplication::beep();
        return;
    }
    // An unchanged character takes the normal key path. A replaced one must be inserted by hand,
    // because the event still carries the original.
    if (*Accepted == Key) {
        QLineEdit::keyPressEvent(Event);
        return;
    }
    Event->accept();
    // insert() replaces the selection but does not check for read-only itself.
    if (!isReadOnly())
        insert(QString(QChar(*Accepted)));
}

void TmoxNumericEdit::focusInEvent(QFocusEvent* Event) {
    // When the focus returns after a refusal, FocusEnter and Enter are skipped, which leaves the
    // refused text as typed.
    if (IsWindowFocusChange(Event->reason()) || FRefocusing) {
        FRefocusing = false;
        QLineEdit::focusInEvent(Event);
        return;
    }
    TEditText Text = Text16();
    // Runs before the base class, which selects all text on entry by Tab; a later setText would
    // lose that selection.
    FLogic.FocusEnter(Text);
    ApplyText(Text);
    QLineEdit::focusInEvent(Event);
    emit Enter();
}

void TmoxNumericEdit::focusOutEvent(QFocusEvent* Event) {
    QLineEdit::focusOutEvent(Event);
    if (IsWindowFocusChange(Event->reason()))
        return;
    TEditText Text = Text16();
    if (!FLogic.FocusExit(Text)) {
        // The text is no number or the range check refused the value: the field takes the
        // focus back, text as typed.
        if (!Readable()) {
            // A readable value refused by the range check keeps its normal colours.
            MarkUnreadable();
            if (FLogic.BeepOnInvalidKey)
                QApplication::beep();
        }
        // The focus is still moving to the other widget here, so the return waits for the event
        // loop. With this object as context, the timer call is dropped if the field is destroyed
        // first.
        FRefocusing = true;
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && isEnabled())
                setFocus(Qt::OtherFocusReason);
            // Needed when setFocus was skipped or brought no focusInEvent; a flag left set would
            // make the next real entry look like a return.
            FRefocusing = false;
        });
        return;
    }
    ApplyText(Text);
    emit Exit();
}

bool TmoxNumericEdit::event(QEvent* Event) {
    if (Event->type() == QEvent::LocaleChange)
        TakeLocale();
    return QLineEdit::event(Event);
}
