/*
 * Filters keys, reads typed text as a number and writes numbers through the display format for an
 * edit field whose text the caller passes in. A kept value remembers the full number behind the
 * text last written, so rounding for display loses nothing while that text is unchanged.
 * FocusEnter and Loaded record the starting value, and FocusExit reads the edited text, checks it
 * against the range and rewrites it. The Typed flag tells values entered or blank from those set
 * through SetValue.
 */
#include "NumericEditLogic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace {

bool IsDigit(char16_t C) {
    return C >= u'0' && C <= u'9';
}
bool IsSign(char16_t C) {
    return C == u'+' || C == u'-';
}
bool HasSign(std::u16string_view S) {
    return S.find_first_of(u"+-") != std::u16string_view::npos;
}

bool IsDecimalPoint(char16_t C) {
    return C == u'.' || C == u',';
}

std::u16string_view Trimmed(std::u16string_view S) {
    while (!S.empty() && S.front() <= u' ')
        S.remove_prefix(1);
    while (!S.empty() && S.back() <= u' ')
        S.remove_suffix(1);
    return S;
}

} // namespace

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
long double RoundHalfEven(long double X) {
    const long double Floor = std::floor(X);
    const long double Diff = X - Floor;
    if (Diff > 0.5L)
        return Floor + 1;
    if (Diff < 0.5L)
        return Floor;
    return std::fmod(Floor, 2.0L) == 0 ? Floor : Floor + 1;
}

// Judges one key against the text and the selection it would replace. Control keys such as
// backspace pass, except carriage return (13). Outside integer mode the place of a sign is not
// checked, since an exponent may carry its own; TextToValue judges the finished text.
bool TNumericEditLogic::IsValidChar(char16_t Key, const TEditText& Text, int SelStart,
                                    int SelLength) const {
    const bool Allowed =
        IsDigit(Key) || Key == u'(' || Key == u')' || IsSign(Key) ||
        (!FIntegersOnly && (Key == u'E' || Key == u'e' || Key == Separators.Decimal));
    bool Valid = Key <= 255 && (Allowed || (Key < 32 && Key != 13));
    const std::u16string_view Whole = Text;
    // The start is clamped because substr throws when it lies beyond the end.
    const std::size_t Start = std::min<std::size_t>(std::max(SelStart, 0), Text.size());
    const std::u16string_view Selected = Whole.substr(Start, std::max(SelLength, 0));
    if (Valid && Key == Separators.Decimal) {
        // A pasted text may hold the other decimal point: either counts as the one there is.
        const auto HasPoint = [](std::u16string_view S) {
            return S.find_first_of(u".,") != std::u16string_view::npos;
        };
        // A second point is accepted only when the selection being replaced holds one, as when
        // ".5" is selected in "1.5".
        Valid = !HasPoint(Whole) || (SelLength > 0 && HasPoint(Selected));
    } else if (Valid && FIntegersOnly) {
        if (IsSign(Key)) {
            // In integer mode a sign must go to the front, and a sign already there must be part
            // of the selection.
            Valid = (SelStart == 0 && !HasSign(Whole)) ||
                    (SelStart == 0 && SelLength == static_cast<int>(Text.size())) ||
                    (SelStart == 0 && SelLength > 0 && HasSign(Selected));
        } else if (SelStart == 0 && SelLength == 0 && !Text.empty() && IsSign(Text.front())) {
            Valid = false; // nothing goes in front of a sign
        }
    }
    return Valid;
}

// Either decimal point typed becomes the configured separator before the check. An empty result
// means the key is refused.
std::optional<char16_t> TNumericEditLogic::KeyPress(char16_t Key, bool DecimalKeyPressed,
                                                    const TEditText& Text, int SelStart,
                                                    int SelLength) const {
    if (DecimalKeyPressed || (!FIntegersOnly && IsDecimalPoint(Key)))
        Key = Separators.Decimal;
    if (!IsValidChar(Key, Text, SelStart, SelLength))
        return std::nullopt;
    return Key;
}

// Accepts an optional sign, digits with one decimal point and an optional exponent, or the same
// without a sign in brackets for a negative number: "(12.5)" is -12.5. Blank text gives
// BlankValue; no result means the text is not a number.
std::optional<long double> TNumericEditLogic::TextToValue(const TEditText& Text) const {
    std::u16string_view T = Trimmed(Text);
    if (T.empty())
        return BlankValue;
    if (T.size() > MaxNumberLength)
        return std::nullopt;
    const bool Accounting = T.size() >= 2 && T.front() == u'(' && T.back() == u')';
    if (Accounting)
        T = T.substr(1, T.size() - 2);
    std::string Number;
    std::size_t I = 0;
    if (!Accounting && I < T.size() && IsSign(T[I]))
        Number += static_cast<char>(T[I++]);
    // Point and comma both read as the decimal point, so neither can group: "1,234" is 1.234 even
    // when the comma is the thousands separator.
    const auto IsGroupSeparator = [this](char16_t C) {
        return C == Separators.Thousands && !IsDecimalPoint(C);
    };
    const std::size_t MantissaStart = I;
    int Digits = 0;
    bool Point = false;
    for (; I < T.size(); ++I) {
        if (IsDigit(T[I])) {
            Number += static_cast<char>(T[I]);
            ++Digits;
        } else if (IsDecimalPoint(T[I]) && !Point) {
            Number += '.';
            // A group separator counts only directly after a digit, so leading and doubled ones
            // end the number.
            Point = true;
        } else if (!IsGroupSeparator(T[I]) || I == MantissaStart || !IsDigit(T[I - 1])) {
            break;
        }
    }
    // Also ensures that Number is not empty when its front is read below.
    if (Digits == 0)
        return std::nullopt;
    if (I < T.size() && (T[I] == u'e' || T[I] == u'E')) {
        Number += 'e';
        ++I;
        if (I < T.size() && IsSign(T[I]))
            Number += static_cast<char>(T[I++]);
        const std::size_t ExponentStart = I;
        for (; I < T.size() && IsDigit(T[I]); ++I)
            Number += static_cast<char>(T[I]);
        if (I == ExponentStart)
            return std::nullopt;
    }
    if (I != T.size())
        return std::nullopt;
    // from_chars takes a minus but not a plus. It also ignores the locale, which is why the point
    // was normalised to '.'.
    const char* First = Number.data() + (Number.front() == '+' ? 1 : 0);
    const char* End = Number.data() + Number.size();
    long double Result = 0;
    const auto [Ptr, Ec] = std::from_chars(First, End, Result, std::chars_format::general);
    if (Ec != std::errc() || Ptr != End)
        return std::nullopt; // beyond the range of the value
    return Accounting ? -Result : Result;
}

TEditText TNumericEditLogic::FormatText(long double X) const {
    return FormatFloatPicture(X, FDisplayFormat, Separators);
}

void TNumericEditLogic::Keep(long double X, const TEditText& Text, bool Typed) {
    FKept = TKeptValue{X, Text, Typed};
}

bool TNumericEditLogic::ShowsValueSet(const TEditText& Text) const {
    return ShowsKeptValue(Text) && !FKept->Typed;
}

bool TNumericEditLogic::ShowsKeptValue(const TEditText& Text) const {
    return FKept && FKept->Text == Text;
}

// With format "0.00", a value of 0.126 shows as "0.13" but still comes back as 0.126 until the
// text differs.
std::optional<long double> TNumericEditLogic::CurrentValue(const TEditText& Text) const {
    if (ShowsKeptValue(Text))
        return FKept->Value;
    return TextToValue(Text);
}

bool TNumericEditLogic::Readable(const TEditText& Text) const {
    return CurrentValue(Text).has_value();
}

// Fills an empty text with the formatted BlankValue, so reading can change the text. Unreadable
// text counts as FMin.
long double TNumericEditLogic::Value(TEditText& Text) {
    if (Text.empty()) {
        Text = FormatText(BlankValue);
        Keep(BlankValue, Text, true);
    }
    return CurrentValue(Text).value_or(FMin);
}

void TNumericEditLogic::SetValue(long double X, TEditText& Text) {
    const std::optional<long double> Current = CurrentValue(Text);
    // An equal value leaves the text as it was typed, but Keep below still marks it as set.
    if (!Current || X != *Current)
        Text = FormatText(X);
    Keep(X, Text, false);
}

std::int64_t TNumericEditLogic::IntValue(TEditText& Text) {
    const long double R = RoundHalfEven(Value(Text));
    constexpr long double Limit = 9223372036854775808.0L; // 2^63
    // Written as a negation so that NaN fails too. The upper limit is excluded because 2^63 does
    // not fit, while -2^63 does; casting beyond these limits is undefined.
    if (!(R >= -Limit && R < Limit))
        throw std::range_error("Invalid floating point operation");
    return static_cast<std::int64_t>(R);
}

void TNumericEditLogic::SetIntegersOnly(bool Value, TEditText& Text) {
    if (Value == FIntegersOnly)
        return;
    FIntegersOnly = Value;
    // Switching integer mode on rounds the present value; switching it off leaves the text alone.
    if (Value)
        SetValue(RoundHalfEven(this->Value(Text)), Text);
}

void TNumericEditLogic::SetMin(long double X) {
    if (X == FMin)
        return;
    FMin = X;
    // The other bound is pushed along, which keeps FMin <= FMax; the present value is not checked
    // again.
    if (FMin > FMax)
        FMax = FMin;
}

void TNumericEditLogic::SetMax(long double X) {
    if (X == FMax)
        return;
    FMax = X;
    if (FMax < FMin)
        FMin = FMax;
}

void TNumericEditLogic::SetDisplayFormat(const std::u16string& Format, TEditText& Text) {
    if (Format == FDisplayFormat)
        return;
    FDisplayFormat = Format;
    // Must be read before Value and FormatText, since both steps can replace the text or the kept
    // value it depends on.
    const bool Typed = !ShowsValueSet(Text);
    const long double X = Value(Text);
    Text = FormatText(X);
    Keep(X, Text, Typed);
}

// Equal bounds mean no range. With range 0 to 10, an X of 12 becomes 10 while AutoCorrect holds;
// otherwise X is returned unchanged and Invalid is set. Invalid is never cleared here, so the
// caller must start it at false.
long double TNumericEditLogic::CheckValue(bool& Invalid, long double X) {
    long double V = X;
    if (CheckRange && FMax != FMin) {
        bool AutoCorrect = true;
        const bool Below = X < FMin;
        if (Below || X > FMax) {
            const long double Bound = Below ? FMin : FMax;
            if (OnRangeError)
                OnRangeError(X, Bound, AutoCorrect);
            if (AutoCorrect)
                V = Bound;
            else
                Invalid = true;
        }
    }
    // Compared with the value recorded earlier, so this must come before FFieldValue is
    // overwritten.
    FModified = V != FFieldValue;
    FFieldValue = V;
    return V;
}

void TNumericEditLogic::FocusEnter(TEditText& Text) {
    FModified = false;
    const std::optional<long double> Current = CurrentValue(Text);
    FFieldValue = Current.value_or(FMin);
    if (!Current)
        return; // no number: the text stays for the user to mend
    const bool Typed = !ShowsValueSet(Text);
    Text = FormatText(*Current);
    Keep(*Current, Text, Typed);
}

// Returns false when the text is no number or its value is refused, and leaves the text as typed.
bool TNumericEditLogic::FocusExit(TEditText& Text) {
    if (Text.empty()) {
        Text = FormatText(BlankValue);
        Keep(BlankValue, Text, true);
        return true;
    }
    // Unchanged text is not read again, which would replace the full value by its rounded display;
    // it also skips the range check.
    if (ShowsKeptValue(Text))
        return true;
    const std::optional<long double> Read = TextToValue(Text);
    if (!Read)
        return false;
    bool Invalid = false;
    const long double V = CheckValue(Invalid, *Read);
    if (Invalid)
        return false;
    Text = FormatText(V);
    Keep(V, Text, true);
    return true;
}

// Sets the starting value and formats the text as FocusEnter does, but leaves FModified alone.
void TNumericEditLogic::Loaded(TEditText& Text) {
    const std::optional<long double> Current = CurrentValue(Text);
    FFieldValue = Current.value_or(FMin);
    if (!Current)
        return;
    const bool Typed = !ShowsValueSet(Text);
    Text = FormatText(*Current);
    Keep(*Current, Text, Typed);
}
