/*
 * Exercises the logic behind a numeric field without a widget: the tests own the text and pass it
 * in by reference, so the logic can rewrite it and they can compare it afterwards. Input is
 * followed through its stages: a key is let in, swapped or dropped, the text is read as a number,
 * the range is applied on leaving the field, and the number is written back through a display
 * picture. In between, the logic remembers the exact number behind a rounded text until that text
 * changes. Most of the logic under test comes from MakeLogic, which fixes the separators so that
 * the results do not depend on the machine's locale.
 */
#include "NumericEditLogic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes UTF-16 text printable in a failure message. Characters from 128 up become '?', so two
// different texts can narrow to the same string; texts holding the no-break space are therefore
// compared as they are.
std::string Narrow(const std::u16string& S) {
    std::string Out;
    for (char16_t C : S)
        Out += C < 128 ? static_cast<char>(C) : '?';
    return Out;
}

// The decimal separator comes first, the thousands separator second.
constexpr TNumberSeparators Point{u'.', u','};
constexpr TNumberSeparators Comma{u',', u'\u00A0'};

// No picture is set here, so the tests that format a number rely on the default one, which shows
// one decimal: 1 becomes "1.0". SetIntegersOnly takes the field's text because it may rewrite it;
// an empty one nobody reads serves here.
TNumericEditLogic MakeLogic(bool IntegersOnly, TNumberSeparators Seps = Point) {
    TNumericEditLogic L;
    L.Separators = Seps;
    TEditText Unused;
    L.SetIntegersOnly(IntegersOnly, Unused);
    return L;
}

// One key pressed in a field that holds Text, with SelLength characters selected from SelStart. A
// length of 0 makes SelStart the caret position.
struct KeyCase {
    char16_t Key;
    std::u16string Text;
    int SelStart, SelLength;
    bool Valid;
};

// The key is printed as its code, since a control character such as backspace would be invisible
// in the message.
void CheckKeys(const TNumericEditLogic& L, std::initializer_list<KeyCase> Cases) {
    for (const KeyCase& C : Cases)
        EXPECT_EQ(L.IsValidChar(C.Key, C.Text, C.SelStart, C.SelLength), C.Valid)
            << "key " << int(C.Key) << " text '" << Narrow(C.Text) << "' sel " << C.SelStart << "+"
            << C.SelLength;
}

// A key is judged against what remains once the selection is replaced. In "-12" a selection of 0+1
// covers the sign, so '+' may take its place, while 1+1 covers just the "1", the sign stays and a
// second one is refused. Digits mean ASCII digits: U+0661, a digit in Unicode, is refused.
TEST(NumericEditKeys, IntegersOnlyAllowsOneLeadingSign) {
    CheckKeys(MakeLogic(true), {
                                   {u'5', u"", 0, 0, true},
                                   {u'(', u"12", 2, 0, true},
                                   {u'.', u"12", 2, 0, false}, // no separator in a whole number
                                   {u'e', u"12", 2, 0, false},
                                   {u'a', u"12", 2, 0, false},
                                   {u'-', u"12", 0, 0, true},   // sign at the start
                                   {u'-', u"12", 1, 0, false},  // not in the middle
                                   {u'-', u"-12", 0, 0, false}, // only once
                                   {u'+', u"-12", 0, 3, true},  // replacing the whole text
                                   {u'+', u"-12", 0, 1, true},  // replacing the sign
                                   {u'-', u"-12", 1, 1, false},
                                   {u'5', u"-5", 0, 0, false}, // nothing in front of a sign
                                   {u'5', u"-5", 0, 1, true},
                                   {u'5', u"-5", 1, 0, true},
                                   {u'\b', u"-5", 0, 0, false},
                                   {u'\b', u"5", 1, 0, true},
                                   {u'\x1b', u"5", 1, 0, true},
                                   {u'\r', u"5", 1, 0, false}, // carriage return never goes in
                                   {u'\u0661', u"5", 1, 0, false},
                                   {u'\u00C4', u"5", 1, 0, false},
                               });
}

// The key filter is looser than the reader here: a sign may go in at the end because an exponent
// needs one, as in "2e-3". It therefore lets "12-" be typed, and turning down such a text is left
// to TextToValue. For the separator, a selection of 0+2 in "1.2" takes the old point away, while
// 2+1 leaves it in place.
TEST(NumericEditKeys, FractionalAllowsOneSeparatorAndAnyPosition) {
    CheckKeys(MakeLogic(false),
              {
                  {u'.', u"12", 2, 0, true},
                  {u'.', u"1.2", 3, 0, false}, // a second separator
                  {u'.', u"1.2", 0, 2, true},  // unless the selection holds the first one
                  {u'.', u"1.2", 2, 1, false},
                  {u',', u"12", 2, 0, false},
                  {u'e', u"12", 2, 0, true},
                  {u'E', u"12", 2, 0, true},
                  {u'-', u"12", 2, 0, true},
                  {u'-', u"-1", 0, 0, true},
                  {u'5', u"-5", 0, 0, true},
                  {u'\r', u"5", 1, 0, false},
              });
    // IsValidChar knows just the locale's own separator. Accepting the other point is the work of
    // KeyPress, checked in the next test.
    CheckKeys(MakeLogic(false, Comma), {
                                           {u',', u"12", 2, 0, true},
                                           {u'.', u"12", 2, 0, false},
                                           {u',', u"1,2", 1, 0, false},
                                       });
}

// KeyPress returns the character to insert, or nullopt to drop the key. With a decimal comma, '.'
// typed after "1" comes back as ','. A text that already holds either point counts as having its
// separator, so both "1,5" and "1.5" refuse another one under both locales. The second argument
// marks the keypad's key.
TEST(NumericEditKeys, EitherPointAndTheKeypadKeyTypeTheLocaleSeparator) {
    for (const TNumberSeparators Seps : {Point, Comma}) {
        const TNumericEditLogic Fractional = MakeLogic(false, Seps);
        for (const char16_t Key : {u'.', u','}) {
            EXPECT_EQ(Fractional.KeyPress(Key, false, u"1", 1, 0), Seps.Decimal);
            EXPECT_EQ(Fractional.KeyPress(Key, false, u"1,5", 3, 0), std::nullopt);
            EXPECT_EQ(Fractional.KeyPress(Key, false, u"1.5", 3, 0), std::nullopt);
            EXPECT_EQ(MakeLogic(true, Seps).KeyPress(Key, false, u"1", 1, 0), std::nullopt);
        }
        EXPECT_EQ(Fractional.KeyPress(u'.', true, u"1", 1, 0), Seps.Decimal);
        EXPECT_EQ(MakeLogic(true, Seps).KeyPress(u'.', true, u"1", 1, 0), std::nullopt);
    }
}

// Both lists run under both locales, so a number pasted with the other point still reads the same.
TEST(NumericEditText, ReadsNumbersWithEitherPointUnderEitherLocale) {
    struct Case {
        std::u16string Text;
        long double Value;
    };
    // Parentheses mean a negative number, so "(12)" is -12. Empty and blank texts give BlankValue,
    // set to 7 below because no other entry has that value.
    const Case Readable[] = {
        {u"(12)", -12},    {u"2e-3", 0.002L}, {u"", 7},         {u"   ", 7},      {u"+5", 5},
        {u" -3.5 ", -3.5}, {u"-3,5", -3.5},   {u"0.05", 0.05L}, {u"0,05", 0.05L}, {u".5", 0.5},
        {u"5.", 5},        {u"1E3", 1000},    {u"1,5e+2", 150},
    };
    // Parentheses and a sign together are refused, as are an unclosed pair and an exponent without
    // digits. "1e9999" has the right form but is too large for a long double.
    const std::u16string Unreadable[] = {
        u"(12",   u"(1)2)", u"5-",     u"--5", u"12abc34", u"1.2.3",
        u"1,2.3", u"abc",   u"e",      u"1e",  u"1e+",     u"-",
        u"()",    u"(-5)",  u"1e9999", u".",   u"1 2",     std::u16string(256, u'1'),
    };
    for (const TNumberSeparators Seps : {Point, Comma}) {
        TNumericEditLogic L = MakeLogic(false, Seps);
        L.BlankValue = 7;
        for (const Case& C : Readable) {
            // Compared as doubles with a small tolerance, because the parsed number and the
            // compiler's literal may differ in the last bits.
            const std::optional<long double> V = L.TextToValue(C.Text);
            ASSERT_TRUE(V.has_value()) << Narrow(C.Text);
            EXPECT_NEAR(static_cast<double>(*V), static_cast<double>(C.Value), 1e-15)
                << Narrow(C.Text);
        }
        for (const std::u16string& Text : Unreadable)
            EXPECT_EQ(L.TextToValue(Text), std::nullopt) << Narrow(Text);
    }
    // The longest readable text has 255 characters; the list above holds one of 256, which is
    // refused.
    EXPECT_TRUE(MakeLogic(false).TextToValue(std::u16string(255, u'1')).has_value());
    // The locale's thousands separator may group the digits a picture grouped.
    EXPECT_EQ(MakeLogic(false, Comma).TextToValue(u"1\u00A0234,5"), 1234.5L);
}

TEST(NumericEditText, DisplayPictures) {
    struct Case {
        std::u16string Picture;
        long double X;
        std::u16string Shown;
    };
    const Case Cases[] = {
        {u"0.0", 8, u"8.0"},
        {u"0.0", 0.25L, u"0.3"},
        {u"0.0", -1.25L, u"-1.3"},
        {u"0.0", 0.15, u"0.2"}, // the double nearest 0.15 still shows as typed
        {u"0.0", 0.5, u"0.5"},
        {u"0.0", -0.04L, u"0.0"},
        {u"0.0", 9.96L, u"10.0"},
        {u"0.0", 1234.56L, u"1234.6"},
        {u"0.0", 1e20L, u"100000000000000000000.0"},
        {u"#,##0.00", 1234567.891L, u"1,234,567.89"},
        {u"0.##", 1.5L, u"1.5"},
        {u"0.##", 1, u"1"},
        {u"#.0", 0.5L, u".5"},
        {u".00", 12.5L, u"12.50"},
        {u"000", 7, u"007"},
        {u"0.0 'mm'", 2, u"2.0 mm"},
        {u"0.0;(0.0);'-'", -2, u"(2.0)"},
        {u"0.0;(0.0);'-'", 0.01L, u"-"},
        {u"", 2.5L, u"2.5"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Narrow(FormatFloatPicture(C.X, C.Picture, Point)), Narrow(C.Shown))
            << Narrow(C.Picture) << " " << static_cast<double>(C.X);
    // Compared without Narrow, which would turn the no-break space between the groups into '?' and
    // hide a wrong separator.
    EXPECT_EQ(FormatFloatPicture(0.25L, u"0.0", Comma), u"0,3");
    EXPECT_EQ(FormatFloatPicture(1234.5L, u"#,##0.0", Comma), u"1\u00A0234,5");
}

// Reading may change the text: an empty field is filled with the formatted blank value as soon as
// Value is called. Blanks give the same number but leave the text alone.
TEST(NumericEditValue, BlankFieldsAndUnreadableTexts) {
    TNumericEditLogic L = MakeLogic(false);
    L.BlankValue = 1;
    L.SetMax(10);
    L.SetMin(0.5L);
    TEditText Text = u"";
    EXPECT_EQ(L.Value(Text), 1.0L);
    EXPECT_EQ(Text, u"1.0"); // shows the blank value once read
    Text = u"   ";
    EXPECT_EQ(L.Value(Text), 1.0L);
    EXPECT_EQ(Text, u"   "); // blanks only count as empty for reading
    // One text is too long and the other has two points. Neither reading nor moving the focus may
    // touch them, or the user would lose what was typed.
    for (const std::u16string& Unreadable : {std::u16string(300, u'9'), std::u16string(u"1.2.3")}) {
        Text = Unreadable;
        EXPECT_FALSE(L.Readable(Text));
        EXPECT_EQ(L.Value(Text), 0.5L);  // Min, for a caller that reads it nevertheless
        EXPECT_FALSE(L.FocusExit(Text)); // refused: the text stays for the user to mend
        EXPECT_EQ(Text, Unreadable);
        L.FocusEnter(Text);
        EXPECT_EQ(Text, Unreadable);
    }
    // Leaving the field and loading it both fill an empty text, without a call to Value first.
    Text = u"";
    EXPECT_TRUE(L.FocusExit(Text));
    EXPECT_EQ(Text, u"1.0");
    Text = u"";
    L.Loaded(Text);
    EXPECT_EQ(Text, u"1.0");
}

// SetValue compares numbers, not texts: "0.50" already reads as 0.5, so it keeps its second
// decimal. Setting 0.75 shows "0.8", yet the new picture is applied to the remembered 0.75;
// starting from the shown text it would give "0.80".
TEST(NumericEditValue, SetValueRewritesOnlyAChangedValue) {
    TNumericEditLogic L = MakeLogic(false);
    TEditText Text = u"0.50";
    L.SetValue(0.5L, Text);
    EXPECT_EQ(Text, u"0.50");
    L.SetValue(0.75L, Text);
    EXPECT_EQ(Text, u"0.8");
    L.SetDisplayFormat(u"0.00", Text); // the value set, not the one shown
    EXPECT_EQ(Text, u"0.75");
}

// With one decimal, 0.25 shows as "0,3" and 0.05 as "0,1". Value must still return the number that
// was set, or opening and closing a form would change stored data. Min is 0.1 and the range check
// is on, but 0.05 survives the focus moves because nobody edited the field.
TEST(NumericEditValue, AValueSetIsKeptExactlyUntilTheTextIsEdited) {
    TNumericEditLogic L = MakeLogic(false, Comma);
    L.CheckRange = true;
    L.SetMax(2);
    L.SetMin(0.1L);
    for (const long double Set : {0.25L, 0.05L, 1.0L / 3}) { // 0.05: outside, as loaded
        TEditText Text = u"0,0";
        L.SetValue(Set, Text);
        EXPECT_TRUE(L.ShowsKeptValue(Text));
        for (int Pass = 0; Pass < 2; ++Pass) { // focus in and out leave it as it is
            EXPECT_EQ(L.Value(Text), Set);
            L.FocusEnter(Text);
            EXPECT_TRUE(L.FocusExit(Text));
        }
        EXPECT_EQ(L.Value(Text), Set);
        // From here the remembered number is gone and the shown text counts: what was set as 0.25
        // now reads as 0.3.
        L.TextEdited(); // the user typed the same text: it reads as shown
        EXPECT_FALSE(L.ShowsKeptValue(Text));
        EXPECT_EQ(L.Value(Text), *L.TextToValue(Text));
    }
    TEditText Text = u"0,0";
    L.SetValue(0.25L, Text);
    // TextEdited is not called here. The remembered 0.25 belonged to "0,3", and a text that no
    // longer matches is read afresh. The number comes out the same, so ShowsKeptValue is what
    // tells the two ways apart.
    Text = u"0,25"; // replaced from outside: read as it stands
    EXPECT_EQ(L.Value(Text), 0.25L);
    EXPECT_FALSE(L.ShowsKeptValue(Text));
    // A typed value is kept too once the field is left, as typed, not as set.
    Text = u"1,25";
    L.TextEdited();
    EXPECT_TRUE(L.FocusExit(Text));
    EXPECT_EQ(Text, u"1,3");
    EXPECT_EQ(L.Value(Text), 1.25L);
    EXPECT_FALSE(L.ShowsValueSet(Text));
}

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. This differs from the display
// pictures, where halves go away from zero.
TEST(NumericEditValue, IntValueRoundsHalvesToEven) {
    const std::pair<std::u16string, std::int64_t> Cases[] = {
        {u"2.5", 2}, {u"3.5", 4}, {u"-2.5", -2}, {u"-3.5", -4}, {u"2.4999", 2}, {u"0.5", 0}};
    TNumericEditLogic L = MakeLogic(false);
    for (const auto& [Text, Expected] : Cases) {
        TEditText T = Text;
        EXPECT_EQ(L.IntValue(T), Expected) << Narrow(Text);
    }
    // Too large for a 64-bit integer, which ends near 9.2e18; the call throws instead of returning
    // a cut-off number.
    TEditText Huge = u"1e30";
    EXPECT_THROW(L.IntValue(Huge), std::range_error);
    TEditText T = u"2.5";
    // Switching to whole numbers rounds the text in the field by the same rule. The picture is
    // unchanged, so 2 is shown as "2.0".
    L.SetIntegersOnly(true, T);
    EXPECT_EQ(T, u"2.0");
    T = u"3.5";
    // Switched off first, so that the next call is a real change and rounds the new text.
    L.SetIntegersOnly(false, T);
    L.SetIntegersOnly(true, T);
    EXPECT_EQ(T, u"4.0");
}

// Min may not exceed Max, and the bound set last wins. SetMax(3) pulls Min down from 5 to 3, while
// SetMin(1) leaves Max alone because the two are already in order.
TEST(NumericEditValue, MinAndMaxPushEachOther) {
    TNumericEditLogic L;
    L.SetMin(5);
    EXPECT_EQ(L.Max(), 5.0L);
    L.SetMax(10);
    L.SetMax(3);
    EXPECT_EQ(L.Min(), 3.0L);
    EXPECT_EQ(L.Max(), 3.0L);
    L.SetMin(1);
    EXPECT_EQ(L.Max(), 3.0L);
}

// The handler receives the number entered and the bound that would replace it, with AutoCorrect
// already true. For "5" with a maximum of 2 it is given 5 and 2: leaving the flag alone makes the
// text "2.0" and lets the focus go, and clearing it keeps "5" and holds the focus.
TEST(NumericEditRange, LeavingTheFieldChecksTheRange) {
    struct Case {
        std::u16string Typed;
        bool Refuse;
        long double Min, Max;
        bool Leaves;
        std::u16string Shown;
        std::vector<std::pair<long double, long double>> Reported;
    };
    const Case Cases[] = {
        {u"5", false, 0.1L, 2, true, u"2.0", {{5, 2}}},
        {u"5", true, 0.1L, 2, false, u"5", {{5, 2}}},
        {u"0", false, 0.1L, 2, true, u"0.1", {{0, 0.1L}}},
        {u"-1", true, 0.1L, 2, false, u"-1", {{-1, 0.1L}}},
        {u"1.25", false, 0.1L, 2, true, u"1.3", {}},
        {u"5", false, 2, 2, true, u"5.0", {}}, // Min equal to Max: nothing is checked
    };
    for (const Case& C : Cases) {
        TNumericEditLogic L = MakeLogic(false);
        L.CheckRange = true;
        L.SetMax(C.Max);
        L.SetMin(C.Min);
        // Collected anew for each case, so an empty list proves that the handler was not called.
        // The lambda refers to this vector and to C, which both outlive L.
        std::vector<std::pair<long double, long double>> Reported;
        L.OnRangeError = [&](long double Entered, long double Adjusted, bool& AutoCorrect) {
            EXPECT_TRUE(AutoCorrect);
            Reported.emplace_back(Entered, Adjusted);
            AutoCorrect = !C.Refuse;
        };
        TEditText Text = C.Typed;
        EXPECT_EQ(L.FocusExit(Text), C.Leaves) << Narrow(C.Typed);
        EXPECT_EQ(Text, C.Shown) << Narrow(C.Typed);
        EXPECT_EQ(Reported, C.Reported) << Narrow(C.Typed);
    }
}

// Modified compares against the number the field had at the last focus change. Entering takes 1 as
// the start, and 7 corrected to 2 counts as a change. Then 9 is corrected to 2 as well, which
// equals the number left before, so the flag goes back to false.
TEST(NumericEditRange, WithoutAHandlerTheBoundIsTakenAndModifiedTracksChanges) {
    TNumericEditLogic L = MakeLogic(false);
    L.CheckRange = true;
    L.SetMax(2);
    L.SetMin(0.1L);
    TEditText Text = u"  1";
    L.FocusEnter(Text);
    EXPECT_EQ(Text, u"1.0");
    EXPECT_FALSE(L.Modified());
    Text = u"7";
    EXPECT_TRUE(L.FocusExit(Text));
    EXPECT_EQ(Text, u"2.0");
    EXPECT_TRUE(L.Modified());
    EXPECT_EQ(L.FieldValue(), 2.0L);
    Text = u"9";
    EXPECT_TRUE(L.FocusExit(Text));
    EXPECT_FALSE(L.Modified()); // corrected to the same bound as before
    bool Invalid = true;
    EXPECT_EQ(L.CheckValue(Invalid, 1), 1.0L);
    EXPECT_TRUE(Invalid); // never cleared by the check
}

} // namespace
