// The program text list in the main window: a line of megabytes is drawn as fast as a short
// one, long lines are reached with the horizontal scroll bar, and a row that the program
// selects out of sight (F8, a picked segment) comes to the middle of the list.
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

    // How far the row's centre lies from the middle of the list, in pixels.
    int OffCentre(int Row) const {
        const QRect R = List()->visualRect(List()->model()->index(Row, 0));
        return std::abs(R.center().y() - List()->viewport()->height() / 2);
    }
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

TEST_F(FileTextWindow, F8BringsAnIgnoredLineOutOfSightToTheMiddle) {
    // Arcs by radius (ignored) at rows 200, 201 and 390 of 600; a long comment at row 0.
    QString P = QStringLiteral("(%1)\n").arg(QString(300, u'A'));
    for (int I = 1; I < 600; ++I)
        P += I == 200 || I == 201 || I == 390 ? QStringLiteral("G2 X%1 Y0 R5\n").arg(I)
                                              : QStringLiteral("G1 X%1 Y0\n").arg(I);
    Load(P);
    QScrollBar* Down = List()->verticalScrollBar();
    ASSERT_EQ(Down->value(), 0);
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));

    Across()->setValue(100);
    QTest::keyClick(List(), Qt::Key_F8);
    ASSERT_EQ(Window->FileTextItemIndex(), 200);
    EXPECT_LE(OffCentre(200), TFileTextDelegate::RowHeight);
    EXPECT_EQ(Across()->value(), 0) << "the line's start in sight";
    // The next one is in sight already: the list stays still, also sideways.
    const int Before = Down->value();
    Across()->setValue(50);
    QTest::keyClick(List(), Qt::Key_F8);
    ASSERT_EQ(Window->FileTextItemIndex(), 201);
    EXPECT_EQ(Down->value(), Before);
    EXPECT_EQ(Across()->value(), 50);
    QTest::keyClick(List(), Qt::Key_F8);
    ASSERT_EQ(Window->FileTextItemIndex(), 390);
    EXPECT_LE(OffCentre(390), TFileTextDelegate::RowHeight);
    // Shift+F8 steps back up, again to the middle.
    QTest::keyClick(List(), Qt::Key_F8, Qt::ShiftModifier);
    ASSERT_EQ(Window->FileTextItemIndex(), 201);
    EXPECT_LE(OffCentre(201), TFileTextDelegate::RowHeight);
    Window->grab().save(QDir(VOXTREL_BINARY_DIR).filePath("filetext_f8_centred.png"));
}

TEST_F(FileTextWindow, APickedSegmentBringsItsLineToTheMiddle) {
    // 350 comment rows, then a square whose sides are lines 350 to 353.
    QString P;
    for (int I = 0; I < 350; ++I)
        P += QStringLiteral("(pad %1)\n").arg(I);
    P += QStringLiteral("G1 X100 Y0\nG1 X100 Y100\nG1 X0 Y100\nG1 X0 Y0\n");
    for (int I = 0; I < 100; ++I)
        P += QStringLiteral("(tail %1)\n").arg(I);
    Load(P);
    Window->SetView(T3DView::tdFront);
    ASSERT_EQ(List()->verticalScrollBar()->value(), 0);

    ClickView(100, 50, 0); // the side from (100, 0) to (100, 100): line 351
    ASSERT_EQ(Window->FileTextItemIndex(), 351);
    EXPECT_LE(OffCentre(351), TFileTextDelegate::RowHeight);
    // A segment whose line is in sight selects it where it stands.
    const int Before = List()->verticalScrollBar()->value();
    ClickView(50, 100, 0); // line 352
    ASSERT_EQ(Window->FileTextItemIndex(), 352);
    EXPECT_EQ(List()->verticalScrollBar()->value(), Before);
}
