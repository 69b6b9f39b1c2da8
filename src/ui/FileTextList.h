#pragma once
// The program text beside the 3D view: a virtual list that decodes a row only when it is
// drawn (the text stays in the file's one buffer), a delegate that draws each row with a
// gutter of 0-based line numbers and the letters in their colours, and the list view. A line
// with something that the interpreter ignored has a gutter of its own colour and its reasons
// as tool tip. A row decodes and draws only the characters that fit beside the gutter, from
// the list's horizontal scroll position on, so a line of any length costs one row's width.
#include "IgnoredWords.h"
#include "TextColumns.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QStyledItemDelegate>

#include <functional>
#include <string_view>
#include <unordered_map>

class TProgramText;

// What a row shows of its line: the characters from the list's first column on that fit
// beside the gutter, in upper case, with the part that lies in the line's first comment.
struct TShownRow {
    QString Text;
    qsizetype CommentFrom = 0; // Text[CommentFrom, CommentTo) is in the first comment
    qsizetype CommentTo = 0;
    qsizetype Lead = 0; // blank cells before Text: a character of two cells cut at the left
};

// The cells First .. First + Count - 1 of the UTF-8 Line (TextColumns.h); reads Line up to
// the last of them only, counting from From, a place at or before cell First.
TShownRow ShownRow(std::string_view Line, qsizetype First, qsizetype Count, TCellPlace From = {});

// Hands out the rows of the program text on demand; holds no text of its own.
class TFileTextModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The lines to show (may be null: every row then reads empty). The row count is set apart.
    void SetLines(const TProgramText* Lines);
    void SetCount(int Count);
    int Count() const { return FCount; }
    // The row's text, empty without lines or outside them.
    QString RowText(int Row) const;
    // What the row shows of its text from cell First on, Count cells (empty as RowText).
    TShownRow ShownRow(int Row, qsizetype First, qsizetype Count) const;
    // The lines with something ignored, of the program shown; their rows are redrawn.
    void SetIgnored(TIgnoredLines Lines);
    const TIgnoredLines& Ignored() const { return FIgnored; }

    // The kinds ignored on a row (TIgnoredKinds as an unsigned integer, 0 for none).
    static constexpr int IgnoredRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;

private:
    const TProgramText* FLines = nullptr;
    int FCount = 0;
    // The marks of the rows of more than TCellMarks::CellStep bytes shown so far.
    mutable std::unordered_map<int, TCellMarks> FMarks;
    TIgnoredLines FIgnored;
};

// Colours of the program text.
namespace FileTextColors {
inline const QColor Axis{0, 128, 0};       // A B C I J K X Y Z
inline const QColor Feed{0, 0, 255};       // F
inline const QColor Code{255, 0, 0};       // G M S T
inline const QColor Comment{0, 207, 207};  // the first comment of a line
inline const QColor Gutter{192, 220, 192}; // gutter of an unselected row
inline const QColor Ignored{255, 170, 80}; // gutter of a line with something ignored
} // namespace FileTextColors

// The colour of one upper-case character outside the first comment; Normal for the others.
QColor FileTextCharColor(QChar Ch, const QColor& Normal);

// The x where a row's text begins, right of the gutter for the row count FileStrCount (in
// decimal) and its separator.
int FileTextLeft(const QFontMetrics& Metrics, const QString& FileStrCount);

// Draws rows of the program text.
class TFileTextDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Scratch is the image each row is composed in before it is copied to the list.
    TFileTextDelegate(QImage* Scratch, QObject* Parent = nullptr);

    // FileStrCount: the row count in decimal (sizes the gutter); the numbers are right-aligned
    // to its length.
    void SetGutter(const QString& FileStrCount);

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

    // Draws row Index showing Row into Image (already sized to the row); Ignored marks a line
    // with something ignored, also when it is selected.
    void DrawRow(QImage& Image, const QFont& Font, const QPalette& Palette, int Index,
                 const TShownRow& Row, bool Selected, bool Ignored = false) const;

    static constexpr int RowHeight = 16;

private:
    QImage* FScratch;
    QString FFileStrCount = QStringLiteral("0");
};

// The list: no typing search, rows of one height; reports a click or a keyboard move to
// another row as RowClicked, never a row set by the program. Its vertical scroll bar counts
// rows and its horizontal one character cells: the gutter stays in place and the rows show
// their text from the bar's value on, as far as the longest line reaches. Every place is
// worked out from the row height, so the list keeps nothing per row and a program of any
// length is shown at once.
class TFileTextView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit TFileTextView(QWidget* Parent = nullptr);
    void keyboardSearch(const QString&) override {}
    QRect visualRect(const QModelIndex& Index) const override;
    void scrollTo(const QModelIndex& Index, ScrollHint Hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& Point) const override;
    // Selects Row without reporting it. A row out of sight is scrolled to the middle of the
    // list with its line's start shown; a row in sight leaves the list where it is.
    void SetItemIndex(int Row);
    int ItemIndex() const;
    // The cells of the longest line of the text shown: how far the list scrolls to the right.
    // The list starts again at the lines' first cell.
    void SetLongestLine(std::size_t Cells);
    // The first cell of the lines that the rows show.
    int FirstColumn() const;

signals:
    void RowClicked(int Row);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void updateGeometries() override;
    void scrollContentsBy(int Dx, int Dy) override;
    // The rows stay in place sideways; their text follows the horizontal scroll bar.
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& Rect, QItemSelectionModel::SelectionFlags Flags) override;
    QRegion visualRegionForSelection(const QItemSelection& Selection) const override;

private:
    int RowCount() const;
    int FirstRow() const;  // the row at the top
    int ShownRows() const; // whole rows in sight, at least 1
    std::size_t FLongest = 0;
};

// The list's font: "Courier New", bold, 13 pixels high.
QFont FileTextFont();
