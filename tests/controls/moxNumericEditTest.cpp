/*
 * Drives a numeric edit field through simulated keys, the clipboard and focus changes, and checks
 * its text against its value. The first tests work on a lone field: the locale's decimal
 * separator, the filter on typed keys, and the paste that bypasses this filter. The
 * NumericEditFocus tests put it beside a second field, since range correction, refusal of
 * unreadable text and reformatting happen when the focus leaves. Several of them rely on the range
 * 0.1 to 2 set in the fixture.
 */
#include "moxNumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Sets the default locale for the lifetime of a test.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& L) { QLocale::setDefault(L); }
    // Goes back to the C locale, not to the one before, so nested scopes would not restore each
    // other.
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

TEST(NumericEdit, StartsAtZeroInTheLocalesPicture) {
    {
        TmoxNumericEdit Edit;
        EXPECT_EQ(Edit.text(), "0.0");
        EXPECT_EQ(Edit.size(), QSize(65, 21));
        EXPECT_TRUE(Edit.IntegersOnly());
    }
    // Declared before the field, the scope is in force when the field is built and ends after it
    // is destroyed.
    LocaleScope Ru(QLocale(QLocale::Russian, QLocale::Russia));
    TmoxNumericEdit Edit;
    EXPECT_EQ(Edit.text(), "0,0");
    Edit.SetValue(0.5L);
    EXPECT_EQ(Edit.text(), "0,5");
}

TEST(NumericEdit, TypingKeepsOnlyNumberCharacters) {
    LocaleScope Ru(QLocale(QLocale::Russian, QLocale::Russia));
    struct Case {
        bool IntegersOnly;
        QString Typed;
        bool KeypadDecimalAfter;
        QString Result;
    };
    const Case Cases[] = {
        {true, "-5.5x-", false, "-55"},
        {true, "12", true, "12"},     // no separator in a whole number
        {false, "1.5", false, "1,5"}, // either point types the comma
        {false, "1,5.", false, "1,5"},
        {false, "1", true, "1,"},    // the keypad's decimal key types the comma
        {false, "1,2", true, "1,2"}, // only one separator
        {false, "2e-3", false, "2e-3"},
    };
    for (const Case& C : Cases) {
        TmoxNumericEdit Edit;
        Edit.SetIntegersOnly(C.IntegersOnly);
        Edit.SetBeepOnInvalidKey(false);
        // The field starts out holding "0.0"; without this the keys would be added to that text.
        Edit.clear();
        QTest::keyClicks(&Edit, C.Typed);
        if (C.KeypadDecimalAfter)
            QTest::keyClick(&Edit, Qt::Key_Period, Qt::KeypadModifier);
        EXPECT_EQ(Edit.text(), C.Result) << C.Typed.toStdString();
    }
}

TEST(NumericEdit, EnterReachesTheDialogAndPasteIsUnfiltered) {
    TmoxNumericEdit Edit;
    Edit.SetIntegersOnly(false);
    QSignalSpy Returned(&Edit, &QLineEdit::returnPressed);
    QTest::keyClick(&Edit, Qt::Key_Return);
    EXPECT_EQ(Returned.count(), 1);
    EXPECT_EQ(Edit.text(), "0.0");

    // Pasted text is read as it stands: a number with either point, or no number at all.
    QApplication::clipboard()->setText("12abc34");
    Edit.selectAll();
    QTest::keyClick(&Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit.text(), "12abc34");
    EXPECT_FALSE(Edit.Readable());
    {
        LocaleScope Ru(QLocale(QLocale::Russian, QLocale::Russia));
        TmoxNumericEdit RuEdit;
        RuEdit.SetIntegersOnly(false);
        QApplication::clipboard()->setText("0.05");
        RuEdit.selectAll();
        QTest::keyClick(&RuEdit, Qt::Key_V, Qt::ControlModifier);
        // The exact comparison needs reading in long double precision: where long double is wider,
        // 0.05 read as a double and then widened differs from 0.05L.
        EXPECT_EQ(RuEdit.Value(), 0.05L);
    }
    QApplication::clipboard()->setText("1.2.3");
    Edit.selectAll();
    QTest::keyClick(&Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(Edit.Readable());

    // A read-only field neither takes pasted text nor gives text away by cutting.
    Edit.setReadOnly(true);
    QApplication::clipboard()->setText("99");
    Edit.selectAll();
    QTest::keyClick(&Edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&Edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Edit.text(), "1.2.3");
}

class NumericEditFocus : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout sits on Window, so adding the fields makes Window their parent; it deletes
        // them, and the tests must not.
        auto* Layout = new QVBoxLayout(&Window);
        Edit = new TmoxNumericEdit;
        Other = new QLineEdit;
        Layout->addWidget(Edit);
        Layout->addWidget(Other);
        Edit->SetIntegersOnly(false);
        Edit->SetCheckRange(true);
        Edit->SetMax(2);
        Edit->SetMin(0.1L);
        Window.show();
        // A field gets the focus only in an active window, and activation may take a while. A
        // failed ASSERT here keeps the test body from running.
        QApplication::setActiveWindow(&Window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Edit->hasFocus(); }));
    }
    // selectAll makes the first key replace the old text. setFocus delivers the focus change
    // before it returns, so callers can check the corrected text at once; a focus handed back to
    // Edit is waited for.
    void TypeAndLeave(const QString& Typed) {
        Edit->selectAll();
        QTest::keyClicks(Edit, Typed);
        Other->setFocus(Qt::TabFocusReason);
    }

    QWidget Window;
    TmoxNumericEdit* Edit = nullptr;
    QLineEdit* Other = nullptr;
};

// 5 lies above the maximum of 2: the handler sees 5 and the proposed 2 with AutoCorrect already
// true, leaves it so, and the field then shows 2.0.
TEST_F(NumericEditFocus, LeavingCorrectsToTheBound) {
    std::vector<std::pair<long double, long double>> Reported;
    Edit->OnRangeError = [&](TmoxNumericEdit* Sender, long double Entered, long double Adjusted,
                             bool& AutoCorrect) {
        EXPECT_EQ(Sender, Edit);
        EXPECT_TRUE(AutoCorrect);
        Reported.emplace_back(Entered, Adjusted);
    };
    QSignalSpy Exits(Edit, &TmoxNumericEdit::Exit);
    TypeAndLeave("5");
    EXPECT_EQ(Edit->text(), "2.0");
    EXPECT_TRUE(Edit->Modified());
    EXPECT_EQ(Exits.count(), 1);
    EXPECT_EQ(Reported, (std::vector<std::pair<long double, long double>>{{5, 2}}));
}

TEST_F(NumericEditFocus, ARefusingHandlerKeepsTheFocusAndTheText) {
    Edit->OnRangeError = [](TmoxNumericEdit*, long double, long double, bool& AutoCorrect) {
        AutoCorrect = false;
    };
    QSignalSpy Exits(Edit, &TmoxNumericEdit::Exit);
    TypeAndLeave("5");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit->hasFocus(); }));
    EXPECT_EQ(Edit->text(), "5");
    EXPECT_EQ(Exits.count(), 0);
    // Entering again by the user reformats as usual.
    Edit->OnRangeError = nullptr;
    Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Edit->text(), "2.0");
    Edit->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Edit->Modified());
}

TEST_F(NumericEditFocus, NoNumberKeepsTheFocusMarkedUntilMended) {
    QSignalSpy Exits(Edit, &TmoxNumericEdit::Exit);
    Edit->SetBeepOnInvalidKey(false);
    TypeAndLeave("1e");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit->hasFocus(); }));
    EXPECT_EQ(Edit->text(), "1e");
    EXPECT_TRUE(Edit->MarkedUnreadable());
    EXPECT_NE(Edit->palette().color(QPalette::Base), Other->palette().color(QPalette::Base));
    EXPECT_EQ(Exits.count(), 0);
    // The key makes "1e0", which reads as 1. It also shows that the text was not selected on
    // return: a lone 0 would lie below the minimum and be corrected to 0.1.
    QTest::keyClick(Edit, Qt::Key_0);
    EXPECT_FALSE(Edit->MarkedUnreadable());
    Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Edit->text(), "1.0");
    EXPECT_EQ(Exits.count(), 1);
}

TEST_F(NumericEditFocus, AValueSetStaysExactThroughFocusChangesUntilTyped) {
    Edit->SetValue(0.25L);
    EXPECT_EQ(Edit->text(), "0.3");
    Other->setFocus(Qt::TabFocusReason);
    Edit->setFocus(Qt::TabFocusReason);
    Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Edit->Value(), 0.25L);
    EXPECT_TRUE(Edit->ShowsSetValue());
    Edit->setFocus(Qt::TabFocusReason);
    Edit->selectAll();
    // The typed text equals the picture of 0.25, yet it now counts as 0.3, so the field must go by
    // whether the user typed and not by comparing texts.
    QTest::keyClicks(Edit, "0.3");
    EXPECT_FALSE(Edit->ShowsSetValue());
    EXPECT_EQ(Edit->Value(), 0.3L);
    // A typed value is kept as typed, too, though the picture rounds it.
    TypeAndLeave("1.25");
    EXPECT_EQ(Edit->text(), "1.3");
    EXPECT_EQ(Edit->Value(), 1.25L);
    EXPECT_FALSE(Edit->ShowsSetValue());
}

TEST_F(NumericEditFocus, AnEmptyFieldShowsItsBlankValueOnExit) {
    Edit->SetBlankValue(1);
    Edit->clear();
    Other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Edit->text(), "1.0");
}

} // namespace
