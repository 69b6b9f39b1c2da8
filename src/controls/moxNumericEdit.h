#pragma once
// A single-line edit for one number: keystrokes that cannot belong to a number are
// discarded (with a beep), the keypad's decimal key types the locale's separator, the value
// is read out of whatever the text holds and shown through a display picture on focus
// entry and exit, an optional range check corrects or refuses values outside Min..Max, and
// an empty field stands for BlankValue. A value set from outside is kept exactly while its
// rounded text stands unedited. A text that is no number is refused: the field keeps the
// focus and is marked until it holds a number again. The text rules live in
// TNumericEditLogic.
#include "NumericEditLogic.h"

#include <QLineEdit>

#include <cstdint>
#include <functional>

class TmoxNumericEdit;

// Leaving AutoCorrect true lets the field take AdjustedValue; false refuses the correction
// and keeps the focus in the field.
using TmoxRangeErrorEvent = std::function<void(TmoxNumericEdit* Sender, long double EnteredValue,
                                               long double AdjustedValue, bool& AutoCorrect)>;

class TmoxNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TmoxNumericEdit(QWidget* Parent = nullptr);

    bool BeepOnInvalidKey() const { return FLogic.BeepOnInvalidKey; }
    void SetBeepOnInvalidKey(bool V) { FLogic.BeepOnInvalidKey = V; }
    long double BlankValue() const { return FLogic.BlankValue; }
    void SetBlankValue(long double V) { FLogic.BlankValue = V; }
    bool CheckRange() const { return FLogic.CheckRange; }
    void SetCheckRange(bool V) { FLogic.CheckRange = V; }
    bool IntegersOnly() const { return FLogic.IntegersOnly(); }
    void SetIntegersOnly(bool V);
    long double Min() const { return FLogic.Min(); }
    void SetMin(long double X);
    long double Max() const { return FLogic.Max(); }
    void SetMax(long double X);
    QString DisplayFormat() const;
    void SetDisplayFormat(const QString& Format);

    // Reading parses the current text (an empty one first shows the formatted BlankValue).
    long double Value();
    void SetValue(long double X);
    std::int64_t IntValue();
    void SetIntValue(std::int64_t X);
    bool Modified() const { return FLogic.Modified(); }
    // Whether the text is empty or holds a number (a blank field reads as BlankValue).
    bool Readable() const { return FLogic.Readable(Text16()); }
    // Whether the text still shows the value last set, unedited by the user.
    bool ShowsSetValue() const { return FLogic.ShowsValueSet(Text16()); }
    // Marks the field as holding no number (a tinted background), until its text reads again.
    void MarkUnreadable();
    bool MarkedUnreadable() const { return FMarked; }

    TmoxRangeErrorEvent OnRangeError;

    // To be called once the properties are set up: shows the text through the picture.
    void Loaded();

    // The rules, for the field's own decisions (IsValidChar, FormatText, TextToValue).
    const TNumericEditLogic& Logic() const { return FLogic; }

signals:
    // The text changed (not while the field reformats itself in Loaded).
    void Change();
    // Focus entered the field, and left it with an accepted value.
    void Enter();
    void Exit();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    TEditText Text16() const;
    void ApplyText(const TEditText& Text);
    void TakeLocale();
    // Selection as the rules see it: start and length, the caret when nothing is selected.
    int SelStart() const;
    int SelLength() const;

    TNumericEditLogic FLogic;
    bool FDecimalPressed = false;
    bool FLoading = false;
    bool FRefocusing = false;
    bool FMarked = false;
};
