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

std::u16string_view Trimmed(std::u16string_view S) {
    while (!S.empty() && S.front() <= u' ')
        S.remove_prefix(1);
    while (!S.empty() && S.back() <= u' ')
        S.remove_suffix(1);
    return S;
}

} // namespace

long double RoundHalfEven(long double X) {
    const long double Floor = std::floor(X);
    const long double Diff = X - Floor;
    if (Diff > 0.5L)
        return Floor + 1;
    if (Diff < 0.5L)
        return Floor;
    return std::fmod(Floor, 2.0L) == 0 ? Floor : Floor + 1;
}

bool TNumericEditLogic::IsValidChar(char16_t Key, const TEditText& Text, int SelStart,
                                    int SelLength) const {
    const bool Allowed =
        IsDigit(Key) || Key == u'(' || Key == u')' || IsSign(Key) ||
        (!FIntegersOnly && (Key == u'E' || Key == u'e' || Key == Separators.Decimal));
    bool Valid = Key <= 255 && (Allowed || (Key < 32 && Key != 13));
    const std::u16string_view Whole = Text;
    const std::size_t Start = std::min<std::size_t>(std::max(SelStart, 0), Text.size());
    const std::u16string_view Selected = Whole.substr(Start, std::max(SelLength, 0));
    if (Valid && Key == Separators.Decimal) {
        const bool TextHasSeparator = Whole.find(Separators.Decimal) != std::u16string_view::npos;
        if (SelLength <= 0)
            Valid = !TextHasSeparator;
        else
            Valid =
                !TextHasSeparator || Selected.find(Separators.Decimal) != std::u16string_view::npos;
    } else if (Valid && FIntegersOnly) {
        if (IsSign(Key)) {
            Valid = (SelStart == 0 && !HasSign(Whole)) ||
                    (SelStart == 0 && SelLength == static_cast<int>(Text.size())) ||
                    (SelStart == 0 && SelLength > 0 && HasSign(Selected));
        } else if (SelStart == 0 && SelLength == 0 && !Text.empty() && IsSign(Text.front())) {
            Valid = false; // nothing goes in front of a sign
        }
    }
    return Valid;
}

std::optional<char16_t> TNumericEditLogic::KeyPress(char16_t Key, bool DecimalKeyPressed,
                                                    const TEditText& Text, int SelStart,
                                                    int SelLength) const {
    if (DecimalKeyPressed)
        Key = Separators.Decimal;
    if (!IsValidChar(Key, Text, SelStart, SelLength))
        return std::nullopt;
    return Key;
}

std::optional<long double> TNumericEditLogic::TextToValue(const TEditText& Text) const {
    const std::u16string_view T = Trimmed(Text);
    if (T.empty())
        return BlankValue;
    const bool Negative = T.front() == u'-' || (T.front() == u'(' && T.find(u')') == T.size() - 1);
    if (T.size() > MaxNumberLength)
        return std::nullopt;
    std::string Digits;
    for (std::size_t I = 0; I < T.size(); ++I) {
        const char16_t C = T[I];
        if (IsDigit(C) || C == u'E' || C == u'e')
            Digits += static_cast<char>(C);
        else if (C == Separators.Decimal)
            Digits += '.';
        else if (C == u'-' && I > 0 && (T[I - 1] == u'E' || T[I - 1] == u'e'))
            Digits += '-';
    }
    if (Digits.empty())
        return BlankValue;
    if (Negative)
        Digits.insert(Digits.begin(), '-');
    long double Result = 0;
    const char* End = Digits.data() + Digits.size();
    const auto [Ptr, Ec] = std::from_chars(Digits.data(), End, Result, std::chars_format::general);
    if (Ec != std::errc() || Ptr != End)
        return 0.0L;
    return Result;
}

TEditText TNumericEditLogic::FormatText(long double X) const {
    return FormatFloatPicture(X, FDisplayFormat, Separators);
}

long double TNumericEditLogic::Value(TEditText& Text) const {
    if (Text.empty())
        Text = FormatText(BlankValue);
    return TextToValue(Text).value_or(FMin);
}

void TNumericEditLogic::SetValue(long double X, TEditText& Text) const {
    const std::optional<long double> Current = TextToValue(Text);
    if (!Current || X != *Current)
        Text = FormatText(X);
}

std::int64_t TNumericEditLogic::IntValue(TEditText& Text) const {
    const long double R = RoundHalfEven(Value(Text));
    constexpr long double Limit = 9223372036854775808.0L; // 2^63
    if (!(R >= -Limit && R < Limit))
        throw std::range_error("Invalid floating point operation");
    return static_cast<std::int64_t>(R);
}

void TNumericEditLogic::SetIntegersOnly(bool Value, TEditText& Text) {
    if (Value == FIntegersOnly)
        return;
    FIntegersOnly = Value;
    if (Value)
        SetValue(RoundHalfEven(this->Value(Text)), Text);
}

void TNumericEditLogic::SetMin(long double X) {
    if (X == FMin)
        return;
    FMin = X;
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
    SetValue(Value(Text), Text);
    Text = FormatText(Value(Text));
}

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
    FModified = V != FFieldValue;
    FFieldValue = V;
    return V;
}

void TNumericEditLogic::FocusEnter(TEditText& Text) {
    FModified = false;
    FFieldValue = TextToValue(Text).value_or(FMin);
    Text = FormatText(FFieldValue);
}

bool TNumericEditLogic::FocusExit(TEditText& Text) {
    if (Text.empty()) {
        Text = FormatText(BlankValue);
        return true;
    }
    long double V = FMin;
    if (const std::optional<long double> Read = TextToValue(Text)) {
        bool Invalid = false;
        V = CheckValue(Invalid, *Read);
        if (Invalid)
            return false;
    } else {
        SetValue(FMin, Text);
    }
    Text = FormatText(V);
    return true;
}

void TNumericEditLogic::Loaded(TEditText& Text) {
    FFieldValue = TextToValue(Text).value_or(FMin);
    Text = FormatText(FFieldValue);
}
