// The program text list in the main window: a line of megabytes is drawn as fast as a short
// one, and long lines are reached with the horizontal scroll bar.
#include "selection_fixture.h"

#include <QScrollBar>

namespace {

// Counts the paints of a widget.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* Target) { Target->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        Paints += Event->type() == QEvent::Paint;
        return false;
    }
};

class FileTextWindow : public TWindowFixture {
protected:
    TFileTextView* List() const { return FileText(); }
    QScrollBar* Across() const { return List()->horizontalScrollBar(); }

    // The list paints Times times over within one wait: each paint asks for the next one,
    // so a window that spends seconds on a paint runs out of the wait.
    bool Repaints(int Times) const {
        TPaintCounter Counter(List()->viewport());
        int Seen = 0;
        List()->viewport()->update();
        return QTest::qWaitFor([&] {
            if (Counter.Paints > Seen) {
                Seen = Counter.Paints;
                List()->viewport()->update();
            }
            return Seen >= Times;
        });
    }

    // The list's rows as on screen.
    QImage Rows() const { return List()->viewport()->grab().toImage(); }
    int RowTop(int Row) const { return List()->visualRect(List()->model()->index(Row, 0)).top(); }
    // Whether the row's strip of the list shows Color in [X0, X1).
    bool Shows(const QImage& Image, int Row, const QColor& Color, int X0, int X1) const {
        const int Top = RowTop(Row);
        for (int Y = Top; Y < Top + TFileTextDelegate::RowHeight; ++Y)
            for (int X = std::max(X0, 0); X < std::min(X1, Image.width()); ++X)
                if (QColor(Image.pixel(X, Y)) == Color)
                    return true;
        return false;
    }
    int TextLeft() const {
        return FileTextLeft(QFontMetrics(FileTextFont()),
                            QString::number(List()->model()->rowCount()));
    }
    int CellWidth() const { return QFontMetrics(FileTextFont()).horizontalAdvance(u'W'); }
};

// One line of about Bytes bytes of moves that ends with a comment, then M30.
QString LongLine(int Bytes) {
    QString Line = QStringLiteral("G1 X1 Y1");
    Line.reserve(Bytes + 16);
    while (Line.size() < Bytes)
        Line += QStringLiteral(" X1.5 Y2.5");
    return Line + QStringLiteral(" (END)\nM30\n");
}

} // namespace

TEST_F(FileTextWindow, ALineOfMegabytesIsDrawnAndScrolledToWithoutHoldingTheWindow) {
    const QString Text = LongLine(4 << 20);
    Load(Text);
    const int Cells = static_cast<int>(Text.indexOf(u'\n'));
    EXPECT_TRUE(Repaints(3));
    // The bar reaches the line's end: the comment that closes it comes into sight there.
    const QColor Comment = FileTextColors::Comment;
    EXPECT_EQ(Across()->maximum() + Across()->pageStep(), Cells);
    ASSERT_TRUE(Across()->isVisible());
    EXPECT_FALSE(Shows(Rows(), 0, Comment, 0, List()->viewport()->width()));
    Across()->setValue(Across()->maximum());
    EXPECT_TRUE(Repaints(3));
    const QImage End = Rows();
    EXPECT_TRUE(Shows(End, 0, Comment, 0, End.width()));
    EXPECT_TRUE(Shows(End, 0, FileTextColors::Gutter, 0, TextLeft() - 3)) << "the gutter stays";
    Window->grab().save(QDir(VOXTREL_BINARY_DIR).filePath("filetext_long_line_end.png"));
}

TEST_F(FileTextWindow, TheHorizontalBarCoversTheLongestLineAndKeepsTheGutter) {
    // A short program fits: no bar.
    Load("G0 X1\nG1 Y2\n");
    EXPECT_EQ(Across()->maximum(), 0);
    EXPECT_FALSE(Across()->isVisible());

    // The longest line, of 300 cells with Cyrillic letters of two bytes in its comment, sets
    // the range; a red G stands in its cell 150.
    const QString Long = u'(' + QString(148, u'Ж') + QStringLiteral(")G1") + QString(148, u' ');
    Load(QStringLiteral("G0 X1\n") + Long + QStringLiteral("\nM30\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Across()->isVisible(); }));
    EXPECT_EQ(Across()->maximum() + Across()->pageStep(), 300);
    EXPECT_EQ(Across()->singleStep(), 1);
    const int G = TextLeft(), W = CellWidth();
    EXPECT_FALSE(Shows(Rows(), 1, FileTextColors::Code, G, G + W));
    Across()->setValue(150);
    EXPECT_TRUE(Repaints(1));
    const QImage Shifted = Rows();
    EXPECT_TRUE(Shows(Shifted, 1, FileTextColors::Code, G, G + W)) << "cell 150 at the left";
    EXPECT_TRUE(Shows(Shifted, 1, FileTextColors::Gutter, 0, G - 3));
    // A click on a row in sight leaves the list where it is.
    ClickLine(1);
    EXPECT_EQ(Window->FileTextItemIndex(), 1);
    EXPECT_EQ(Across()->value(), 150);
    // A new program starts at the lines' first cell.
    Load(QStringLiteral("G0 X1\n") + Long + QStringLiteral("\n"));
    EXPECT_EQ(Across()->value(), 0);
}
