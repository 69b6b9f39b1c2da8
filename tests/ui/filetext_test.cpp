// The program text list: rows decoded on demand, drawn with a gutter of 0-based numbers and
// the letters in their colours.
#include "FileTextList.h"
#include "ProgramText.h"
#include "TextLines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QColor Normal(0, 0, 0);
const QColor Back(255, 255, 255);
const QColor Highlight(0, 120, 215);
const QColor HighlightText(255, 255, 255);

QPalette TestPalette() {
    QPalette P;
    P.setColor(QPalette::Base, Back);
    P.setColor(QPalette::Text, Normal);
    P.setColor(QPalette::Highlight, Highlight);
    P.setColor(QPalette::HighlightedText, HighlightText);
    return P;
}

// A drawn row and its geometry: the cell of character k spans [G + k W, G + (k + 1) W).
struct TRow {
    QImage Image;
    int W = 0;
    int G = 0;

    // The colours drawn in [X0, X1) other than the row's background.
    QSet<QRgb> Colors(int X0, int X1, const QColor& Background) const {
        QSet<QRgb> Found;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = X0; X < X1; ++X) {
                const QRgb C = Image.pixel(X, Y) & 0xFFFFFF;
                if (C != (Background.rgb() & 0xFFFFFF))
                    Found.insert(C);
            }
        return Found;
    }
    QSet<QRgb> Cell(int K, const QColor& Background = Back) const {
        return Colors(G + K * W, G + (K + 1) * W, Background);
    }
};

// Text drawn as row Index from its cell First on.
TRow Draw(const QString& Text, int Index = 0, const QString& FileStrCount = "9",
          bool Selected = false, int First = 0) {
    QImage Scratch;
    TFileTextDelegate Delegate(&Scratch);
    Delegate.SetGutter(FileStrCount);
    TRow Row;
    const QFont Font = FileTextFont();
    const QFontMetrics Fm(Font);
    Row.W = Fm.horizontalAdvance(u'W');
    Row.G = Fm.horizontalAdvance(FileStrCount) + 5;
    Row.Image = QImage(Row.G + Row.W * (Text.size() + 2), TFileTextDelegate::RowHeight,
                       QImage::Format_RGB32);
    const QByteArray Line = Text.toUtf8();
    Delegate.DrawRow(
        Row.Image, Font, TestPalette(), Index,
        ShownRow(std::string_view(Line.constData(), std::size_t(Line.size())), First, Text.size()),
        Selected);
    return Row;
}

// What each character cell of a row must show: 'g' code colour (red), 'a' axis colour
// (green), 'f' feed colour (blue), 'c' comment colour, 'n' the normal colour, ' ' nothing;
// from the line's cell First on.
void ExpectCells(const QString& Text, const char* Expected, int First = 0) {
    const TRow Row = Draw(Text, 0, "9", false, First);
    const std::string Want(Expected);
    ASSERT_EQ(Want.size(), static_cast<std::size_t>(Text.size() - First)) << Expected;
    for (int K = 0; K < int(Want.size()); ++K) {
        const QSet<QRgb> Got = Row.Cell(K);
        const auto Has = [&](const QColor& C) { return Got.contains(C.rgb() & 0xFFFFFF); };
        const QString Where =
            QStringLiteral("'%1' at %2 of \"%3\"").arg(Text[First + K]).arg(First + K).arg(Text);
        switch (Want[K]) {
        case ' ':
            EXPECT_TRUE(Got.isEmpty()) << Where.toStdString();
            break;
        case 'g':
            EXPECT_TRUE(Has(FileTextColors::Code)) << Where.toStdString();
            break;
        case 'a':
            EXPECT_TRUE(Has(FileTextColors::Axis)) << Where.toStdString();
            break;
        case 'f':
            EXPECT_TRUE(Has(FileTextColors::Feed)) << Where.toStdString();
            break;
        case 'c':
            EXPECT_TRUE(Has(FileTextColors::Comment)) << Where.toStdString();
            break;
        case 'n':
            EXPECT_TRUE(Has(Normal)) << Where.toStdString();
            break;
        }
        // No cell shows a colour that belongs to another class.
        for (const auto& [Class, Color] :
             {std::pair{'g', FileTextColors::Code}, std::pair{'a', FileTextColors::Axis},
              std::pair{'f', FileTextColors::Feed}, std::pair{'c', FileTextColors::Comment}}) {
            if (Class != Want[K]) {
                EXPECT_FALSE(Has(Color)) << Where.toStdString() << " shows class " << Class;
            }
        }
    }
}

} // namespace

TEST(FileTextList, LettersCommentsAndSignsTakeTheirColours) {
    struct TCase {
        const char* Text;
        const char* Cells;
    };
    const TCase Cases[] = {
        // nested comment: from the first "(" to the last ")"
        {"G01 X10 (CUT (DEEP) NOW) Y5", "gnn ann cccc cccccc cccc an"},
        // an open comment runs to the end of the line
        {"X1 (OPEN", "an ccccc"},
        // a stray ")" is plain; only the first comment is one; (B) shows its letter again
        {"X1 ) Y2 (A) (B)", "an n an ccc nan"},
        // lower case shows in upper case with the colours of the letters
        {"g1 f200", "gn fnnn"},
        {"M3 S12000 T2 F100 I1 J2 K3 A4 B5 C6 ;Q", "gn gnnnnn gn fnnn an an an an an an nn"},
        // a tab is one blank cell, inside a comment as well
        {"G0\tX1 (A\tB) Y2", "gn an cc cc an"},
    };
    for (const TCase& C : Cases)
        ExpectCells(QString::fromUtf8(C.Text), C.Cells);
}

TEST(FileTextList, GutterShowsZeroBasedNumbersRightAligned) {
    // Ten rows: a two-character gutter; row 0 shows a blank, then the digit 0.
    const TRow Row = Draw("G0", 0, "10");
    const QFontMetrics Fm(FileTextFont());
    const int Digit = Fm.horizontalAdvance(u'0');
    const QSet<QRgb> GutterOnly = {FileTextColors::Gutter.rgb() & 0xFFFFFF};
    EXPECT_EQ(Row.Colors(0, Digit, Back), GutterOnly) << "first digit place is blank";
    EXPECT_TRUE(Row.Colors(Digit, 2 * Digit, Back).contains(Normal.rgb() & 0xFFFFFF));
    // The separator: one black column at G - 3, over the whole height.
    for (int Y = 0; Y < Row.Image.height(); ++Y)
        EXPECT_EQ(Row.Image.pixel(Row.G - 3, Y) & 0xFFFFFF, 0u) << Y;
    // Right of the separator the row's own background; left of it the green gutter.
    EXPECT_EQ(QColor(Row.Image.pixel(Row.G - 2, 0)), Back);
    EXPECT_EQ(QColor(Row.Image.pixel(0, 0)), FileTextColors::Gutter);
}

TEST(FileTextList, EmptyLineShowsOnlyNumberGutterAndSeparator) {
    const TRow Row = Draw("", 7);
    EXPECT_TRUE(Row.Colors(0, Row.G - 3, FileTextColors::Gutter).contains(Normal.rgb() & 0xFFFFFF));
    EXPECT_TRUE(Row.Colors(Row.G - 2, Row.Image.width(), Back).isEmpty());
}

TEST(FileTextList, SelectedRowIsDrawnInHighlightColoursWithoutSyntaxColours) {
    const TRow Row = Draw("G1 X5 (A)", 3, "9", true);
    const QSet<QRgb> All = Row.Colors(0, Row.Image.width(), Highlight);
    EXPECT_TRUE(All.contains(HighlightText.rgb() & 0xFFFFFF));
    for (const QColor& C : {FileTextColors::Code, FileTextColors::Axis, FileTextColors::Comment,
                            FileTextColors::Gutter})
        EXPECT_FALSE(All.contains(C.rgb() & 0xFFFFFF)) << C.name().toStdString();
    EXPECT_EQ(QColor(Row.Image.pixel(0, 0)), Highlight);
    EXPECT_EQ(Row.Image.pixel(Row.G - 3, 5) & 0xFFFFFF, 0u); // the separator stays
}

TEST(FileTextList, SelectedRowShowsATabAsOneBlankCell) {
    const TRow Row = Draw("\tX", 0, "9", true);
    EXPECT_TRUE(Row.Cell(0, Highlight).isEmpty());
    EXPECT_TRUE(Row.Cell(1, Highlight).contains(HighlightText.rgb() & 0xFFFFFF));
}

TEST(FileTextList, ModelDecodesRowsOnDemand) {
    TTextLines Lines;
    Lines.SetBytes("G0 X1\r\n(тест)\nM30");
    const std::unique_ptr<TProgramText> Text = TProgramText::Pack(Lines);
    TFileTextModel Model;
    EXPECT_EQ(Model.rowCount(), 0);
    Model.SetLines(Text.get());
    Model.SetCount(Text->Count());
    ASSERT_EQ(Model.rowCount(), 3);
    EXPECT_EQ(Model.data(Model.index(1), Qt::DisplayRole).toString(), QString("(тест)"));
    EXPECT_EQ(Model.RowText(2), "M30");
    EXPECT_EQ(Model.RowText(3), "");
    Model.SetLines(nullptr); // a late request after the text is gone reads empty
    EXPECT_EQ(Model.RowText(0), "");
}

TEST(FileTextList, RowsShownFromALaterCellKeepTheirColours) {
    // The cells shown from cell First on: a comment begun before them keeps its colour.
    struct TCase {
        const char* Text;
        int First;
        const char* Cells;
    };
    const TCase Cases[] = {
        {"G01 X10 (CUT (DEEP) NOW) Y5", 14, "ccccc cccc an"},
        {"X1 ) Y2 (A) (B)", 9, "cc nan"},
        {"g1 (a) f200 x1", 5, "c fnnn an"},
    };
    for (const TCase& C : Cases)
        ExpectCells(QString::fromUtf8(C.Text), C.Cells, C.First);
}

TEST(FileTextList, ModelShowsOnlyTheCellsOfTheWindow) {
    TTextLines Lines;
    std::string Long(4 << 20, 'x');
    Long += "(end)";
    Lines.SetBytes("G1\n" + Long + "\nM30");
    const std::unique_ptr<TProgramText> Text = TProgramText::Pack(Lines);
    TFileTextModel Model;
    Model.SetLines(Text.get());
    Model.SetCount(Text->Count());
    EXPECT_EQ(Model.ShownRow(1, 0, 80).Text, QString(80, u'X'));
    const TShownRow End = Model.ShownRow(1, static_cast<qsizetype>(Long.size()) - 7, 80);
    EXPECT_EQ(End.Text, "XX(END)");
    EXPECT_EQ(End.Text.mid(End.CommentFrom, End.CommentTo - End.CommentFrom), "(END)");
    EXPECT_EQ(Model.ShownRow(3, 0, 80).Text, "");
}

// The list keeps nothing per row: a text of a hundred million rows is shown at its end as
// quickly as at its start, a row set far away comes to the middle, and the keys move by rows
// and by pages.
TEST(FileTextList, AHundredMillionRowsAreShownWithoutALayout) {
    constexpr int Count = 100'000'000;
    TFileTextModel Model;
    Model.SetCount(Count);
    TFileTextView View;
    View.setModel(&Model);
    View.resize(400, 300);
    View.show();
    const int Shown = View.viewport()->height() / TFileTextDelegate::RowHeight;
    ASSERT_GT(Shown, 2);
    const auto RowAt = [&View](int Y) { return View.indexAt({5, Y}).row(); };

    View.scrollToBottom();
    EXPECT_EQ(RowAt((Shown - 1) * TFileTextDelegate::RowHeight), Count - 1);
    View.SetItemIndex(50'000'000);
    EXPECT_EQ(View.ItemIndex(), 50'000'000);
    EXPECT_EQ(RowAt(View.viewport()->height() / 2 - 1), 50'000'000);
    EXPECT_TRUE(
        View.viewport()->rect().contains(View.visualRect(Model.index(50'000'000)).center()));

    const struct {
        Qt::Key Key;
        int Row;
    } Keys[] = {{Qt::Key_Down, 50'000'001},
                {Qt::Key_PageDown, 50'000'001 + Shown},
                {Qt::Key_End, Count - 1},
                {Qt::Key_Home, 0},
                {Qt::Key_Up, 0}};
    for (const auto& K : Keys) {
        QKeyEvent Press(QEvent::KeyPress, K.Key, Qt::NoModifier);
        QApplication::sendEvent(&View, &Press);
        EXPECT_EQ(View.currentIndex().row(), K.Row) << K.Key;
        EXPECT_EQ(
            View.visualRect(View.currentIndex()).intersected(View.viewport()->rect()).height(),
            TFileTextDelegate::RowHeight)
            << K.Key; // in sight, whole
    }
    EXPECT_EQ(RowAt(0), 0);
}
