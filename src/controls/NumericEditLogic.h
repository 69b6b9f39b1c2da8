#pragma once
// The text rules of the numeric edit: which keystrokes may go in, how the text reads as a
// number, how a value is shown, and the range check. The edit widget keeps the text; the
// operations here take it (and change it where the rules say the text changes).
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
    // A typed character: the keypad's decimal key types the decimal separator; the result is
    // the character to insert, or nothing when it is discarded.
    std::optional<char16_t> KeyPress(char16_t Key, bool DecimalKeyPressed, const TEditText& Text,
                                     int SelStart, int SelLength) const;

    // The number in a text: BlankValue for a text without number characters, 0 for number
    // characters that do not form a number, nothing for a text too long to read.
    std::optional<long double> TextToValue(const TEditText& Text) const;
    TEditText FormatText(long double X) const;

    // Value: an empty text is first replaced by the formatted BlankValue; an unreadable
    // text gives Min.
    long double Value(TEditText& Text) const;
    // Rewrites the text only when X differs from the value it holds.
    void SetValue(long double X, TEditText& Text) const;
    // Value rounded halves to even; a value outside the 64-bit range raises.
    std::int64_t IntValue(TEditText& Text) const;
    void SetIntValue(std::int64_t X, TEditText& Text) const { SetValue(X, Text); }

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
    // text then stays as typed).
    bool FocusExit(TEditText& Text);
    // After the control is set up: the text reformatted from the value it holds.
    void Loaded(TEditText& Text);

private:
    bool FIntegersOnly = true;
    long double FMin = 0;
    long double FMax = 0;
    std::u16string FDisplayFormat = u"0.0";
    long double FFieldValue = 0;
    bool FModified = false;
};
