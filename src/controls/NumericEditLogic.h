#pragma once
// The text rules of the numeric edit: which keystrokes may go in, how the text reads as a
// number, how a value is shown, and the range check. The edit widget keeps the text; the
// operations here take it (and change it where the rules say the text changes).
//
// A value set from outside is kept exactly behind the text that shows it through the display
// picture: while that text stands unchanged (the user has not edited it), the value read back
// is the value set, not the rounded one shown (0.25 shown as "0.3" still reads 0.25).
// Standard library only.
#include "FloatPicture.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

using TEditText = std::u16string;

// Called by the range check with the value read from the text and the bound it crossed;
// setting AutoCorrect to false refuses the correction.
using TRangeErrorHandler =
    std::function<void(long double EnteredValue, long double AdjustedValue, bool& AutoCorrect)>;

// Nearest whole number, halves to the even neighbour.
long double RoundHalfEven(long double X);

class TNumericEditLogic {
public:
    // The longest text that is read as a number.
    static constexpr std::size_t MaxNumberLength = 255;

    TNumberSeparators Separators;
    bool BeepOnInvalidKey = true;
    long double BlankValue = 0;
    bool CheckRange = false;
    TRangeErrorHandler OnRangeError;

    bool IntegersOnly() const { return FIntegersOnly; }
    long double Min() const { return FMin; }
    long double Max() const { return FMax; }
    const std::u16string& DisplayFormat() const { return FDisplayFormat; }
    long double FieldValue() const { return FFieldValue; }
    bool Modified() const { return FModified; }

    // Keystrokes: whether Key may go into Text with the given selection.
    bool IsValidChar(char16_t Key, const TEditText& Text, int SelStart, int SelLength) const;
    // A typed character: the keypad's decimal key, "." and "," (in a fractional field) type
    // the decimal separator; the result is the character to insert, or nothing when it is
    // discarded.
    std::optional<char16_t> KeyPress(char16_t Key, bool DecimalKeyPressed, const TEditText& Text,
                                     int SelStart, int SelLength) const;

    // The number in a text: BlankValue for an empty text (or blanks only); nothing for a text
    // that is no number. A number is an optional sign, digits with at most one decimal point
    // and an optional exponent ("-1,5", "2e-3"), or such a number without a sign in
    // parentheses for a negative value ("(12)"). Either "." or "," is the decimal point,
    // whatever the locale, so that a pasted "0.05" reads 0.05 under a decimal comma; the
    // locale's thousands separator, when it is neither, may stand between digits.
    std::optional<long double> TextToValue(const TEditText& Text) const;
    TEditText FormatText(long double X) const;

    // Value: an empty text is first replaced by the formatted BlankValue; the value set
    // behind an unchanged text is that value; an unreadable text gives Min.
    long double Value(TEditText& Text);
    // Whether Text is empty or holds a number.
    bool Readable(const TEditText& Text) const;
    // Whether Text still shows the value kept behind it: the value last set, or the value the
    // user typed, as the field was last left (a focus change reformats it through the picture).
    bool ShowsKeptValue(const TEditText& Text) const;
    // Whether Text still shows the value last set by SetValue, untyped by the user.
    bool ShowsValueSet(const TEditText& Text) const;
    // The user edited the text: the value kept behind it no longer counts.
    void TextEdited() { FKept.reset(); }
    // Rewrites the text only when X differs from the value it holds; keeps X behind it.
    void SetValue(long double X, TEditText& Text);
    // Value rounded halves to even; a value outside the 64-bit range raises.
    std::int64_t IntValue(TEditText& Text);
    void SetIntValue(std::int64_t X, TEditText& Text) { SetValue(X, Text); }

    void SetIntegersOnly(bool Value, TEditText& Text);
    // Min above Max raises Max; Max below Min lowers Min. The text is not re-checked.
    void SetMin(long double X);
    void SetMax(long double X);
    void SetDisplayFormat(const std::u16string& Format, TEditText& Text);

    // The range check: X, or the bound it crossed when the correction is allowed; a refused
    // correction sets Invalid (which is never cleared here).
    long double CheckValue(bool& Invalid, long double X);

    // Focus entry: Modified cleared, the value kept and the text reformatted.
    void FocusEnter(TEditText& Text);
    // Focus exit: range check and reformatting; false when the field keeps the focus (the
    // text then stays as typed): the range check refused the value or the text is no number.
    // A text that still shows the kept value is left as it is, unchecked.
    bool FocusExit(TEditText& Text);
    // After the control is set up: the text reformatted from the value it holds.
    void Loaded(TEditText& Text);

private:
    // Keeps X behind Text, which shows it; Typed: a value of the user's, not one set.
    void Keep(long double X, const TEditText& Text, bool Typed);
    // The kept value while Text shows it, else the value read from Text.
    std::optional<long double> CurrentValue(const TEditText& Text) const;

    struct TKeptValue {
        long double Value;
        TEditText Text;
        bool Typed;
    };
    std::optional<TKeptValue> FKept;
    bool FIntegersOnly = true;
    long double FMin = 0;
    long double FMax = 0;
    std::u16string FDisplayFormat = u"0.0";
    long double FFieldValue = 0;
    bool FModified = false;
};
