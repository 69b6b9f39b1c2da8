#include "NumericEditLogic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Narrow(const std::u16string& S) {
    std::string Out;
    for (char16_t C : S)
        Out += C < 128 ? static_cast<char>(C) : '?';
    return Out;
}

constexpr TNumberSeparators Point{u'.', u','};
constexpr TNumberSeparators Comma{u',', u'\u00A0'};

TNumericEditLogic MakeLogic(bool IntegersOnly, TNumberSeparators Seps = Point) {
    TNumericEditLogic L;
    L.Separators = Seps;
    TEditText Unused;
    L.SetIntegersOnly(IntegersOnly, Unused);
    return L;
}

struct KeyCase {
    char16_t Key;
    std::u16string Text;
    int SelStart, SelLength;
    bool Valid;
};

void CheckKeys(const TNumericEditLogic& L, std::initializer_list<KeyCase> Cases) {
    for (const KeyCase& C : Cases)
        EXPECT_EQ(L.IsValidChar(C.Key, C.Text, C.SelStart, C.SelLength), C.Valid)
            << "key " << int(C.Key) << " text '" << Narrow(C.Text) << "' sel " << C.SelStart << "+"
            << C.SelLength;
}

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
    CheckKeys(MakeLogic(false, Comma), {
                                           {u',', u"12", 2, 0, true},
                                           {u'.', u"12", 2, 0, false},
                                           {u',', u"1,2", 1, 0, false},
                                       });
}

TEST(NumericEditKeys, KeypadDecimalKeyTypesTheLocaleSeparator) {
    const TNumericEditLogic Fractional = MakeLogic(false, Comma);
    EXPECT_EQ(Fractional.KeyPress(u'.', true, u"1", 1, 0), std::optional<char16_t>(u','));
    EXPECT_EQ(Fractional.KeyPress(u'.', false, u"1", 1, 0), std::nullopt);
    EXPECT_EQ(Fractional.KeyPress(u'.', true, u"1,5", 3, 0), std::nullopt);
    EXPECT_EQ(MakeLogic(true, Comma).KeyPress(u'.', true, u"1", 1, 0), std::nullopt);
}

TEST(NumericEditText, ReadsTheNumberOutOfAnyText) {
    TNumericEditLogic L = MakeLogic(false);
    L.BlankValue = 7;
    struct Case {
        std::u16string Text;
        long double Value;
    };
    const Case Cases[] = {
        {u"(12)", -12}, {u"(12", 12},       {u"(1)2)", 12},    {u"5-", 5},   {u"2e-3", 0.002L},
        {u"--5", -5},   {u"12abc34", 1234}, {u"1.2.3", 0},     {u"", 7},     {u"   ", 7},
        {u"abc", 7},    {u"+5", 5},         {u" -3.5 ", -3.5}, {u"1,5", 15}, {u"e", 0},
        {u"1e", 0},     {u".5", 0.5},       {u"1e9999", 0},
    };
    for (const Case& C : Cases) {
        const std::optional<long double> V = L.TextToValue(C.Text);
        ASSERT_TRUE(V.has_value()) << Narrow(C.Text);
        EXPECT_NEAR(static_cast<double>(*V), static_cast<double>(C.Value), 1e-15) << Narrow(C.Text);
    }
    EXPECT_EQ(*MakeLogic(false, Comma).TextToValue(u"0,5"), 0.5L);
    EXPECT_EQ(*MakeLogic(false, Comma).TextToValue(u"0.5"), 5.0L);
    EXPECT_TRUE(L.TextToValue(std::u16string(255, u'1')).has_value());
    EXPECT_FALSE(L.TextToValue(std::u16string(256, u'1')).has_value());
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
    EXPECT_EQ(FormatFloatPicture(0.25L, u"0.0", Comma), u"0,3");
    EXPECT_EQ(FormatFloatPicture(1234.5L, u"#,##0.0", Comma), u"1\u00A0234,5");
}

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
    Text = std::u16string(300, u'9');
    EXPECT_EQ(L.Value(Text), 0.5L); // too long to read: Min
    EXPECT_TRUE(L.FocusExit(Text));
    EXPECT_EQ(Text, u"0.5");
    Text = u"";
    EXPECT_TRUE(L.FocusExit(Text));
    EXPECT_EQ(Text, u"1.0");
    Text = u"";
    L.Loaded(Text);
    EXPECT_EQ(Text, u"1.0");
}

TEST(NumericEditValue, SetValueRewritesOnlyAChangedValue) {
    TNumericEditLogic L = MakeLogic(false);
    TEditText Text = u"0.50";
    L.SetValue(0.5L, Text);
    EXPECT_EQ(Text, u"0.50");
    L.SetValue(0.75L, Text);
    EXPECT_EQ(Text, u"0.8");
    L.SetDisplayFormat(u"0.00", Text); // the text is the only store of the value
    EXPECT_EQ(Text, u"0.80");
}

TEST(NumericEditValue, IntValueRoundsHalvesToEven) {
    const std::pair<std::u16string, std::int64_t> Cases[] = {
        {u"2.5", 2}, {u"3.5", 4}, {u"-2.5", -2}, {u"-3.5", -4}, {u"2.4999", 2}, {u"0.5", 0}};
    TNumericEditLogic L = MakeLogic(false);
    for (const auto& [Text, Expected] : Cases) {
        TEditText T = Text;
        EXPECT_EQ(L.IntValue(T), Expected) << Narrow(Text);
    }
    TEditText Huge = u"1e30";
    EXPECT_THROW(L.IntValue(Huge), std::range_error);
    TEditText T = u"2.5";
    L.SetIntegersOnly(true, T);
    EXPECT_EQ(T, u"2.0");
    T = u"3.5";
    L.SetIntegersOnly(false, T);
    L.SetIntegersOnly(true, T);
    EXPECT_EQ(T, u"4.0");
}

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
