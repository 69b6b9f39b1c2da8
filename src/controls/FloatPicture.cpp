/*
 * Turns a number into text by rounding its decimal digits and then walking through a picture that
 * says where they go. FormatFloatPicture picks the section for the sign, ShapeOf counts its
 * places, RoundDecimal makes the digits of the absolute value, and Emit merges them with the
 * section's literal text. Signs are added only at the end, after it is known whether the value
 * rounded to zero. An empty section falls back to a general form, and infinities and NaN bypass
 * the picture.
 */
#include "FloatPicture.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Rounding starts from this many decimal digits, which a double holds reliably, so binary noise
// further down cannot tip a half the wrong way.
constexpr int SignificantDigits = 15;
constexpr int GeneralDigits = 15;

// What a picture section asks for.
struct TPictureShape {
    int IntPlaces = 0;    // "0" and "#" before the decimal point
    int MinIntDigits = 0; // places from the first "0" on
    int FracPlaces = 0;   // "0" and "#" after the decimal point
    // Places up to the last "0" after the point: "0.0#0" demands three digits.
    int MinFracDigits = 0;
    bool Grouping = false;
    bool HasPoint = false;
};

// Both kinds open a quoted text, but only the same kind closes it, so one can stand inside the
// other.
bool IsQuote(char16_t C) {
    return C == u'\'' || C == u'"';
}

// Splits at ";" outside quotes.
std::vector<std::u16string_view> SplitSections(std::u16string_view Picture) {
    std::vector<std::u16string_view> Sections;
    std::size_t Start = 0;
    char16_t Quote = 0;
    for (std::size_t I = 0; I < Picture.size(); ++I) {
        const char16_t C = Picture[I];
        if (Quote != 0) {
            if (C == Quote)
                Quote = 0;
        } else if (IsQuote(C)) {
            Quote = C;
        } else if (C == u';') {
            Sections.push_back(Picture.substr(Start, I - Start));
            Start = I + 1;
        }
    }
    // The rest is pushed even when empty, so there is at least one section and the caller may use
    // index 0 unchecked.
    Sections.push_back(Picture.substr(Start));
    return Sections;
}

// Counts places outside quotes. "#,##0.00" has four integer places with the first "0" at index 3,
// so MinIntDigits is 1, and both fraction counts are 2.
TPictureShape ShapeOf(std::u16string_view Section) {
    TPictureShape S;
    int FirstZero = -1;
    char16_t Quote = 0;
    for (const char16_t C : Section) {
        if (Quote != 0) {
            if (C == Quote)
                Quote = 0;
            continue;
        }
        if (IsQuote(C)) {
            Quote = C;
        } else if (C == u'.' && !S.HasPoint) {
            S.HasPoint = true;
        } else if (C == u',' && !S.HasPoint) {
            S.Grouping = true;
        } else if (C == u'0' || C == u'#') {
            if (S.HasPoint) {
                ++S.FracPlaces;
                if (C == u'0')
                    S.MinFracDigits = S.FracPlaces;
            } else {
                if (C == u'0' && FirstZero < 0)
                    FirstZero = S.IntPlaces;
                ++S.IntPlaces;
            }
        }
    }
    S.MinIntDigits = FirstZero < 0 ? 0 : S.IntPlaces - FirstZero;
    return S;
}

// |X| rounded to FracDigits decimals: integer digits without leading zeros and exactly
// FracDigits fraction digits.
struct TRounded {
    std::string Int;
    std::string Frac;
    bool IsZero() const {
        return Int.find_first_not_of('0') == std::string::npos &&
               Frac.find_first_not_of('0') == std::string::npos;
    }
};

// X in the exponent form "d.ddde[+-]xx" with Precision digits after the point. Written by
// to_chars, which ignores the C locale: the window's process runs under the user's locale,
// whose decimal comma printf would put into the digits.
std::string Scientific(long double X, int Precision) {
    char Buf[64];
    const auto [End, Ec] =
        std::to_chars(Buf, Buf + sizeof Buf, X, std::chars_format::scientific, Precision);
    return Ec == std::errc() ? std::string(Buf, End) : std::string("0e+00");
}

// Drops trailing zeros and changes to an exponent for large or tiny values: 1234.5 stays "1234.5",
// 1e20 becomes "1e+20".
std::string GeneralForm(long double X, int Precision) {
    char Buf[64];
    const auto [End, Ec] =
        std::to_chars(Buf, Buf + sizeof Buf, X, std::chars_format::general, Precision);
    return Ec == std::errc() ? std::string(Buf, End) : std::string("0");
}

// Rounds on the digit text instead of by arithmetic. For 0.15 and one decimal the digits are
// "15000..." with exponent -1, so IntCount is 0 and Keep is 1; the next digit, 5, rounds the 1 up,
// giving an empty Int and Frac "2".
TRounded RoundDecimal(long double X, int FracDigits) {
    const std::string Text = Scientific(std::fabs(X), SignificantDigits - 1);
    // Text is "d.ddddde[+-]xx": the digits and the count of digits before the point.
    const std::size_t E = Text.find('e');
    std::string Digits;
    for (std::size_t I = 0; I < E; ++I)
        if (Text[I] != '.')
            Digits += Text[I];
    int Exponent = 0;
    const char* ExpBegin = Text.data() + E + 1;
    // from_chars does not accept a leading plus.
    if (*ExpBegin == '+')
        ++ExpBegin;
    std::from_chars(ExpBegin, Text.data() + Text.size(), Exponent);
    int IntCount = Exponent + 1;
    if (X == 0)
        IntCount = 1;
    const int Keep = IntCount + FracDigits;
    // The value lies more than one place below the last shown digit, so it rounds to zero: 0.001
    // with one decimal has Keep -1.
    if (Keep < 0) {
        Digits.clear();
    } else if (Keep < static_cast<int>(Digits.size())) {
        const bool Up = Digits[Keep] >= '5';
        Digits.resize(Keep);
        if (Up) {
            int I = Keep - 1;
            for (; I >= 0 && Digits[I] == '9'; --I)
                Digits[I] = '0';
            if (I >= 0) {
                ++Digits[I];
            } else {
                // The carry ran through all kept digits: 9.96 with one decimal turns "99" into
                // "00", then "100", and the integer part grows from one digit to two.
                Digits.insert(Digits.begin(), '1');
                ++IntCount;
            }
        }
    }
    TRounded R;
    for (int I = 0; I < IntCount; ++I)
        R.Int += I < static_cast<int>(Digits.size()) ? Digits[I] : '0';
    // A negative IntCount starts the loop before the digits and so supplies the zeros after the
    // point: 0.05 with two decimals gives "05".
    for (int I = IntCount; I < IntCount + FracDigits; ++I)
        R.Frac += I >= 0 && I < static_cast<int>(Digits.size()) ? Digits[I] : '0';
    // A zero integer part becomes empty, which leaves it to the picture whether a "0" is shown:
    // 0.5 is ".5" under "#.#" and "0.5" under "0.#".
    const std::size_t Lead = R.Int.find_first_not_of('0');
    R.Int.erase(0, Lead == std::string::npos ? R.Int.size() : Lead);
    return R;
}

std::u16string Widen(const std::string& S) {
    return std::u16string(S.begin(), S.end());
}

std::u16string GroupThousands(const std::string& Int, char16_t Separator) {
    std::u16string Out;
    for (std::size_t I = 0; I < Int.size(); ++I) {
        // A separator goes in wherever the digits left are a multiple of three, so 1234567 splits
        // as 1, 234, 567.
        if (I > 0 && (Int.size() - I) % 3 == 0)
            Out += Separator;
        Out += static_cast<char16_t>(Int[I]);
    }
    return Out;
}

std::u16string General(long double X, TNumberSeparators Separators) {
    std::u16string Out = Widen(GeneralForm(X, GeneralDigits));
    for (char16_t& C : Out)
        if (C == u'.')
            C = Separators.Decimal;
    return Out;
}

// Pads the integer part and trims the optional zeros of the fraction before walking through the
// section. Under "#,##0.##" the value 1234.5 arrives as "1234" and "50", is trimmed to "5", and
// comes out as "1,234.5" with the default separators.
std::u16string Emit(std::u16string_view Section, const TPictureShape& Shape, TRounded R,
                    TNumberSeparators Separators) {
    std::string Int = R.Int;
    if (static_cast<int>(Int.size()) < Shape.MinIntDigits)
        Int.insert(0, Shape.MinIntDigits - Int.size(), '0');
    std::string Frac = R.Frac;
    while (static_cast<int>(Frac.size()) > Shape.MinFracDigits && Frac.back() == '0')
        Frac.pop_back();
    std::u16string Out;
    bool IntDone = false;
    bool PointSeen = false;
    std::size_t FracPos = 0;
    char16_t Quote = 0;
    for (const char16_t C : Section) {
        if (Quote != 0) {
            if (C == Quote)
                Quote = 0;
            else
                Out += C;
            continue;
        }
        if (IsQuote(C)) {
            Quote = C;
        } else if (C == u'.' && !PointSeen) {
            PointSeen = true;
            if (!IntDone) // a picture without integer places still shows the integer part
                Out += Widen(Int);
            IntDone = true;
            // With no fraction digits left the separator goes too: 3 under "0.##" is "3".
            if (!Frac.empty())
                Out += Separators.Decimal;
        } else if ((C == u'0' || C == u'#') && !PointSeen) {
            // The whole integer part stands at the first integer place.
            if (!IntDone)
                Out += Shape.Grouping ? GroupThousands(Int, Separators.Thousands) : Widen(Int);
            IntDone = true;
        } else if (C == u'0' || C == u'#') {
            if (FracPos < Frac.size())
                Out += static_cast<char16_t>(Frac[FracPos]);
            ++FracPos;
        } else if (C != u',' || PointSeen) {
            // A comma before the point only asks for grouping and is not copied.
            Out += C;
        }
    }
    return Out;
}

} // namespace

std::u16string FormatFloatPicture(long double X, std::u16string_view Picture,
                                  TNumberSeparators Separators) {
    if (std::isnan(X))
        return u"NAN";
    if (std::isinf(X))
        return X > 0 ? u"INF" : u"-INF";
    const std::vector<std::u16string_view> Sections = SplitSections(Picture);
    std::u16string_view Section = Sections[0];
    const bool Negative = X < 0;
    bool OwnNegative = false;
    // An empty negative section counts as absent, and the first section then serves with a minus
    // in front.
    if (Negative && Sections.size() > 1 && !Sections[1].empty()) {
        Section = Sections[1];
        OwnNegative = true;
    }
    if (Section.empty())
        return General(X, Separators);
    TPictureShape Shape = ShapeOf(Section);
    TRounded R = RoundDecimal(X, Shape.FracPlaces);
    // Zero is judged after rounding, so -0.001 under a two-decimal picture also takes the zero
    // section, whose own places need a new shape.
    if (R.IsZero() && Sections.size() > 2 && !Sections[2].empty()) {
        Section = Sections[2];
        Shape = ShapeOf(Section);
        R = RoundDecimal(0, Shape.FracPlaces);
        OwnNegative = true; // no sign for zero
    }
    std::u16string Out = Emit(Section, Shape, R, Separators);
    // A negative section supplies its own marks, and a value rounded to zero gets no minus: -0.001
    // under "0.00" is "0.00".
    if (Negative && !OwnNegative && !R.IsZero())
        Out.insert(Out.begin(), u'-');
    return Out;
}
