/*
 * Shows the lines of a program as a list with a numbered gutter and coloured characters. The view
 * scrolls by whole rows and by character cells, not pixels, so its scroll bars hold a row number
 * and a column number. For each row to repaint it calls the delegate, which asks the view for the
 * first column and the model for just the cells that fit, draws them into a shared scratch image
 * and copies that to the screen. The model keeps a pointer to the text, and its row count is set
 * separately from it.
 */
#include "FileTextList.h"

#include "ProgramText.h"
#include "TextColumns.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

// ---- Shown part of a row -------------------------------------------------------------------

TShownRow ShownRow(std::string_view Line, qsizetype First, qsizetype Count, TCellPlace From) {
    // Negative First and Count become 0 here, since the cast to an unsigned type would turn them
    // into huge numbers.
    const TCellSlice S = SliceCells(Line, static_cast<std::size_t>(std::max<qsizetype>(First, 0)),
                                    static_cast<std::size_t>(std::max<qsizetype>(Count, 0)), From);
    const QLocale Locale;
    const auto Upper = [&](std::size_t From, std::size_t To) {
        return Locale.toUpper(
            QString::fromUtf8(Line.data() + From, static_cast<qsizetype>(To - From)));
    };
    TShownRow Row;
    Row.Lead = static_cast<qsizetype>(S.Lead);
    Row.Text = Upper(S.Begin, S.CommentBegin);
    // The comment's bounds are measured in the converted text, not taken from the byte offsets:
    // UTF-8 decoding and upper-casing can both change the length. If the slice is "g1(ab)x2" with
    // its comment in bytes 2 to 6, the text becomes "G1(AB)X2" with CommentFrom 2 and CommentTo 6.
    Row.CommentFrom = Row.Text.size();
    Row.Text += Upper(S.CommentBegin, S.CommentEnd);
    Row.CommentTo = Row.Text.size();
    Row.Text += Upper(S.CommentEnd, S.End);
    return Row;
}

// ---- Model ---------------------------------------------------------------------------------

void TFileTextModel::SetLines(const TProgramText* Lines) {
    // The text is not copied, so it must stay alive while the model points to it. Views hear of
    // the new text through the reset in SetCount, so call that afterwards.
    FLines = Lines;
    // Marks are places inside the old text and would be wrong for the new one.
    FMarks.clear();
}

void TFileTextModel::SetCount(int Count) {
    beginResetModel();
    FCount = Count;
    FMarks.clear();
    endResetModel();
}

QString TFileTextModel::RowText(int Row) const {
    // Checked against the text's own count, because FCount is set independently and may differ
    // from it.
    if (!FLines || Row < 0 || Row >= FLines->Count())
        return {};
    const std::string_view Line = (*FLines)[Row];
    return QString::fromUtf8(Line.data(), static_cast<qsizetype>(Line.size()));
}

TShownRow TFileTextModel::ShownRow(int Row, qsizetype First, qsizetype Count) const {
    if (!FLines || Row < 0 || Row >= FLines->Count())
        return {};
    const std::string_view Line = (*FLines)[Row];
    // From the first column, or in a line no longer than one step between marks, counting from the
    // line's start is short enough to need no marks.
    if (First <= 0 || Line.size() <= TCellMarks::CellStep)
        return ::ShownRow(Line, First, Count);
    // Scrolled far into a long line: counted from a mark near the window.
    constexpr std::size_t MarkedRows = 256;
    // Limits the cache to 256 rows: a further row empties it first, and the marks of rows still in
    // use are built again when they are next drawn.
    if (FMarks.size() >= MarkedRows && !FMarks.contains(Row))
        FMarks.clear();
    // The subscript creates an empty set of marks for a row met for the first time.
    const TCellPlace From = FMarks[Row].Before(Line, static_cast<std::size_t>(First));
    return ::ShownRow(Line, First, Count, From);
}

int TFileTextModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FCount;
}

void TFileTextModel::SetIgnored(TIgnoredLines Lines) {
    FIgnored = std::move(Lines);
    // An empty model has no index 0 or FCount - 1 to report, hence the test.
    if (FCount > 0)
        emit dataChanged(index(0), index(FCount - 1), {IgnoredRole, Qt::ToolTipRole});
}

QVariant TFileTextModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid())
        return {};
    switch (Role) {
    case Qt::DisplayRole:
        return RowText(Index.row());
    case IgnoredRole:
        return static_cast<unsigned>(FIgnored.KindsOf(Index.row()));
    case Qt::ToolTipRole:
        if (const TIgnoredKinds Kinds = FIgnored.KindsOf(Index.row()))
            return QString::fromStdString(IgnoredKindsText(Kinds, "\n")); // one reason a line
        return {};
    default:
        return {};
    }
}

// ---- Colours -------------------------------------------------------------------------------

QColor FileTextCharColor(QChar Ch, const QColor& Normal) {
    // Capital letters alone are matched, which is enough for text from ShownRow, as that is
    // already upper-cased.
    switch (Ch.unicode()) {
    case 'A':
    case 'B':
    case 'C':
    case 'I':
    case 'J':
    case 'K':
    case 'X':
    case 'Y':
    case 'Z':
        return FileTextColors::Axis;
    case 'F':
        return FileTextColors::Feed;
    case 'G':
    case 'M':
    case 'S':
    case 'T':
        return FileTextColors::Code;
    default:
        return Normal;
    }
}

int FileTextLeft(const QFontMetrics& Metrics, const QString& FileStrCount) {
    // The 5 pixels hold the separator, drawn 3 pixels left of the text. With a number text 40
    // pixels wide, the text starts at 45 and the line stands at 42.
    return Metrics.horizontalAdvance(FileStrCount) + 5;
}

QFont FileTextFont() {
    QFont Font(QStringLiteral("Courier New"));
    Font.setStyleHint(QFont::TypeWriter);
    Font.setPixelSize(13);
    Font.setBold(true);
    // Whole-pixel advances: characters drawn one by one and comments drawn in one piece
    // keep to the same grid of cells.
    Font.setHintingPreference(QFont::PreferFullHinting);
    return Font;
}

// ---- Delegate ------------------------------------------------------------------------------

TFileTextDelegate::TFileTextDelegate(QImage* Scratch, QObject* Parent)
    : QStyledItemDelegate(Parent), FScratch(Scratch) {}

void TFileTextDelegate::SetGutter(const QString& FileStrCount) {
    FFileStrCount = FileStrCount;
}

QSize TFileTextDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // Rows are as wide as the list: a long line is scrolled through its cells
    // (TFileTextView), not laid out in pixels.
    return {1, RowHeight};
}

namespace {

// Text drawn in one piece: a tab is a blank of one cell, as when drawn character by character
// (the painter would otherwise advance it to a tab stop).
QString OneCellTabs(QString Text) {
    return Text.replace(u'\t', u' ');
}

} // namespace

// Draws one whole row into Image, from the background to the text. A selected row has its text
// drawn in one piece in a single colour; any other row is drawn in three parts, before, inside and
// after the comment. Row must already be cut to the visible cells, as nothing is skipped here.
void TFileTextDelegate::DrawRow(QImage& Image, const QFont& Font, const QPalette& Palette,
                                int Index, const TShownRow& Row, bool Selected,
                                bool Ignored) const {
    QPainter P(&Image);
    P.setFont(Font);
    const QFontMetrics Fm(Font);
    const int W = Fm.horizontalAdvance(u'W');
    const int Base = Fm.ascent();
    const int H = Image.height();
    P.fillRect(Image.rect(),
               Selected ? Palette.color(QPalette::Highlight) : Palette.color(QPalette::Base));

    const QString& T = Row.Text;
    const int G = FileTextLeft(Fm, FFileStrCount);
    // Padded on the left to the length of the gutter text: with "1200" there, row 7 is written as
    // three blanks and a 7.
    const QString N = QString::number(Index).rightJustified(FFileStrCount.size(), u' ');
    const QColor Normal = Palette.color(QPalette::Text);
    int X = G + static_cast<int>(Row.Lead) * W;

    const auto Separator = [&] {
        P.setPen(Qt::black);
        P.drawLine(G - 3, 0, G - 3, H);
    };
    if (Selected) {
        // A marked line keeps its gutter colour when selected, its number in the text colour.
        if (Ignored)
            P.fillRect(0, 0, G - 3, H, FileTextColors::Ignored);
        P.setPen(Ignored ? Normal : Palette.color(QPalette::HighlightedText));
        P.drawText(0, Base, N);
        Separator();
        P.setPen(Palette.color(QPalette::HighlightedText));
        P.drawText(X, Base, OneCellTabs(T));
        return;
    }
    P.fillRect(0, 0, G - 3, H, Ignored ? FileTextColors::Ignored : FileTextColors::Gutter);
    P.setPen(Normal);
    P.drawText(0, Base, N);
    Separator();

    // T[From, To), one cell each.
    const auto DrawColoredChars = [&](qsizetype From, qsizetype To) {
        // X moves by the fixed cell width W whatever the character's own advance, so columns line
        // up from row to row.
        for (qsizetype K = From; K < To; ++K) {
            P.setPen(FileTextCharColor(T[K], Normal));
            P.drawText(X, Base, QString(T[K]));
            X += W;
        }
    };
    DrawColoredChars(0, Row.CommentFrom);
    if (Row.CommentTo > Row.CommentFrom) {
        const QString C = T.mid(Row.CommentFrom, Row.CommentTo - Row.CommentFrom);
        P.setPen(FileTextColors::Comment);
        P.drawText(X, Base, OneCellTabs(C));
        // Moves past the comment by its count of cells, so what follows it is back on the grid: 10
        // characters at a W of 8 take 80 pixels.
        X += static_cast<int>(C.size()) * W;
    }
    DrawColoredChars(Row.CommentTo, T.size());
}

void TFileTextDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const {
    const QRect R = Option.rect;
    if (R.isEmpty())
        return;
    // One image serves row after row and is allocated again just when the row size changes. Old
    // pixels do not show through, because DrawRow fills the whole image first.
    QImage& Image = *FScratch;
    if (Image.size() != R.size())
        Image = QImage(R.size(), QImage::Format_RGB32);
    // Only the cells that fit beside the gutter, the last one maybe cut by the edge.
    const QFontMetrics Fm(Option.font);
    const int W = Fm.horizontalAdvance(u'W');
    const int Room = std::max(R.width() - FileTextLeft(Fm, FFileStrCount), 0);
    const auto* View = qobject_cast<const TFileTextView*>(Option.widget);
    const qsizetype First = View ? View->FirstColumn() : 0;
    // Rounded up to include a partly visible cell: a Room of 100 pixels with a W of 8 gives 107 /
    // 8 = 13 cells.
    const qsizetype Count = (Room + W - 1) / W;
    const auto* Model = qobject_cast<const TFileTextModel*>(Index.model());
    const TShownRow Row = Model ? Model->ShownRow(Index.row(), First, Count) : TShownRow();
    const bool Selected = Option.state & QStyle::State_Selected;
    DrawRow(Image, Option.font, Option.palette, Index.row(), Row, Selected,
            Index.data(TFileTextModel::IgnoredRole).toUInt() != 0);
    Painter->drawImage(R.topLeft(), Image);
}

// ---- View ----------------------------------------------------------------------------------

TFileTextView::TFileTextView(QWidget* Parent) : QAbstractItemView(Parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the vertical scroll bar count rows; FirstRow and the geometry code below depend on
    // that unit.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFont(FileTextFont());
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& Index) { emit RowClicked(Index.row()); });
}

int TFileTextView::RowCount() const {
    return model() ? model()->rowCount() : 0;
}

int TFileTextView::FirstRow() const {
    return verticalScrollBar()->value();
}

int TFileTextView::ShownRows() const {
    // Counts rows that fit completely, but at least 1, so paging still moves in a very low window.
    return std::max(viewport()->height() / TFileTextDelegate::RowHeight, 1);
}

int TFileTextView::verticalOffset() const {
    const qint64 Offset = qint64(FirstRow()) * TFileTextDelegate::RowHeight;
    // The offset is worked out in 64 bits and capped, since a row number times the row height may
    // exceed an int.
    return static_cast<int>(std::min<qint64>(Offset, INT_MAX));
}

QRect TFileTextView::visualRect(const QModelIndex& Index) const {
    if (!Index.isValid())
        return {};
    // Rows far out of sight are placed at the edge: no pixel position overflows.
    const qint64 Top = qint64(Index.row() - FirstRow()) * TFileTextDelegate::RowHeight;
    const int Y = static_cast<int>(std::clamp<qint64>(Top, -(1 << 24), 1 << 24));
    return {0, Y, viewport()->width(), TFileTextDelegate::RowHeight};
}

void TFileTextView::scrollTo(const QModelIndex& Index, ScrollHint Hint) {
    if (!Index.isValid())
        return;
    const int Row = Index.row(), Shown = ShownRows();
    int First = FirstRow();
    switch (Hint) {
    case EnsureVisible:
        // Scrolls by the least amount needed. With rows 10 to 29 in sight, asking for row 35 makes
        // First 35 - 20 + 1 = 16, which puts row 35 at the bottom.
        if (Row < First)
            First = Row;
        else if (Row >= First + Shown)
            First = Row - Shown + 1;
        break;
    case PositionAtTop:
        First = Row;
        break;
    case PositionAtBottom:
        First = Row - Shown + 1;
        break;
    case PositionAtCenter:
        First = Row - Shown / 2;
        break;
    }
    // First may lie outside the list here, for example 3 - 20 / 2 = -7 when centring row 3; the
    // scroll bar limits it to its range, so the list stops at row 0.
    verticalScrollBar()->setValue(First);
}

QModelIndex TFileTextView::indexAt(const QPoint& Point) const {
    // Negative heights must be refused before the division below, which rounds towards zero and
    // would take a point just above the viewport for the first row.
    if (!model() || Point.y() < 0 || Point.x() < 0 || Point.x() >= viewport()->width())
        return {};
    const qint64 Row = qint64(FirstRow()) + Point.y() / TFileTextDelegate::RowHeight;
    return Row < RowCount() ? model()->index(int(Row), 0) : QModelIndex{};
}

QModelIndex TFileTextView::moveCursor(CursorAction Action, Qt::KeyboardModifiers) {
    const int Count = RowCount();
    if (Count == 0)
        return {};
    // Without a current row the start is -1, so moving down gives row 0, and the limit at the end
    // brings the remaining cases into the list as well.
    const int Current = currentIndex().isValid() ? currentIndex().row() : -1;
    qint64 Row = Current;
    switch (Action) {
    case MoveUp:
    case MovePrevious:
        Row = Current - 1;
        break;
    case MoveDown:
    case MoveNext:
        Row = Current + 1;
        break;
    case MovePageUp:
        Row = qint64(Current) - ShownRows();
        break;
    case MovePageDown:
        Row = qint64(Current) + ShownRows();
        break;
    case MoveHome:
        Row = 0;
        break;
    case MoveEnd:
        Row = Count - 1;
        break;
    default:
        break;
    }
    // Stepping or paging past either end stops at the first or last row. Actions not handled
    // above, such as left and right, return the current row.
    return model()->index(int(std::clamp<qint64>(Row, 0, Count - 1)), 0);
}

void TFileTextView::setSelection(const QRect& Rect, QItemSelectionModel::SelectionFlags Flags) {
    const QRect R = Rect.normalized();
    // A rectangle that starts above the viewport is taken from the first visible row; one that
    // starts below the last row leaves the selection untouched.
    const QModelIndex Top = indexAt({0, std::max(R.top(), 0)});
    if (!Top.isValid())
        return;
    QModelIndex Bottom = indexAt({0, R.bottom()});
    // A rectangle reaching below the last row selects to the end of the list.
    if (!Bottom.isValid())
        Bottom = model()->index(RowCount() - 1, 0);
    selectionModel()->select(QItemSelection(Top, Bottom), Flags);
}

QRegion TFileTextView::visualRegionForSelection(const QItemSelection& Selection) const {
    QRegion Region;
    for (const QItemSelectionRange& Range : Selection)
        Region += visualRect(Range.topLeft()).united(visualRect(Range.bottomRight()));
    // Clipped because the rectangles of selected rows may lie far outside the viewport.
    return Region.intersected(viewport()->rect());
}

void TFileTextView::paintEvent(QPaintEvent* Event) {
    if (!model())
        return;
    QPainter Painter(viewport());
    QStyleOptionViewItem Option;
    initViewItemOption(&Option);
    const int First = FirstRow(), Count = RowCount();
    // No 1 is subtracted after the division, so the row cut by the bottom edge is painted too. For
    // an empty model Last is -1 and the loop does not run.
    const int Last =
        std::min(Count - 1, First + viewport()->height() / TFileTextDelegate::RowHeight);
    for (int Row = First; Row <= Last; ++Row) {
        const QModelIndex Index = model()->index(Row, 0);
        Option.rect = visualRect(Index);
        if (!Event->region().intersects(Option.rect))
            continue;
        // Option is reused for every row, so its state starts afresh here; otherwise one row's
        // selection or focus would carry over to the next.
        Option.state = QStyle::State_Enabled;
        if (selectionModel()->isSelected(Index))
            Option.state |= QStyle::State_Selected;
        if (hasFocus() && Index == currentIndex())
            Option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&Painter, Option, Index);
    }
}

void TFileTextView::SetItemIndex(int Row) {
    if (!model())
        return;
    const QModelIndex Index = model()->index(Row, 0);
    // A row outside the list, such as -1, removes the selection but leaves the current index,
    // which ItemIndex allows for.
    if (!Index.isValid()) {
        clearSelection();
        return;
    }
    const QRect R = visualRect(Index);
    // A row that is even partly cut off counts as out of sight and is centred; one in full sight
    // is selected without scrolling.
    if (R.top() < 0 || R.bottom() >= viewport()->height()) {
        // Scrolled first: the current row is then in sight and is not pulled to the edge.
        scrollTo(Index, QAbstractItemView::PositionAtCenter);
        horizontalScrollBar()->setValue(0);
    }
    // In single selection mode this also selects the row. RowClicked is not emitted from here, so
    // a caller setting the row gets no click back.
    setCurrentIndex(Index);
}

int TFileTextView::ItemIndex() const {
    const QModelIndex Index = currentIndex();
    // The current index outlasts clearSelection, so being current is not enough: the row must also
    // be selected.
    return Index.isValid() && selectionModel()->isSelected(Index) ? Index.row() : -1;
}

void TFileTextView::keyPressEvent(QKeyEvent* Event) {
    const int Before = currentIndex().row();
    QAbstractItemView::keyPressEvent(Event);
    const int After = currentIndex().row();
    // Keys that move the current row act like a click on the new one. At the end of the list the
    // row stays the same and nothing is emitted; -1 stands for no current row.
    if (After != Before && After >= 0)
        emit RowClicked(After);
}

void TFileTextView::SetLongestLine(std::size_t Cells) {
    FLongest = Cells;
    // The new text starts at its left edge: updateGeometries keeps whatever column it finds, so
    // the reset comes first.
    horizontalScrollBar()->setValue(0);
    updateGeometries();
}

int TFileTextView::FirstColumn() const {
    return horizontalScrollBar()->value();
}

void TFileTextView::updateGeometries() {
    QScrollBar* Bar = horizontalScrollBar();
    const int Column = Bar->value();
    const QFontMetrics Fm(font());
    const int W = Fm.horizontalAdvance(u'W');
    const QString Rows = QString::number(model() ? model()->rowCount() : 0);
    // The gutter is as wide as the row count in digits. The delegate measures its own from the
    // text given to SetGutter, so the two need equal lengths for the scroll range to match what is
    // painted.
    const int Shown = std::max((viewport()->width() - FileTextLeft(Fm, Rows)) / W, 1);
    // Tested before subtracting, as the unsigned difference would wrap round for short lines. A
    // longest line of 200 cells with 80 shown leaves columns 0 to 120.
    const std::size_t Beyond = FLongest > std::size_t(Shown) ? FLongest - Shown : 0;
    QAbstractItemView::updateGeometries();
    Bar->setRange(0, static_cast<int>(std::min<std::size_t>(Beyond, INT_MAX)));
    Bar->setSingleStep(1);
    Bar->setPageStep(Shown);
    // Puts back the column read at the start; if the range has shrunk, the bar limits it to the
    // new end.
    Bar->setValue(Column);
    QScrollBar* RowBar = verticalScrollBar();
    const int Top = RowBar->value();
    // The last position still fills the window: 100 rows with 30 shown give a range of 0 to 70.
    RowBar->setRange(0, std::max(RowCount() - ShownRows(), 0));
    RowBar->setSingleStep(1);
    RowBar->setPageStep(ShownRows());
    RowBar->setValue(Top);
}

void TFileTextView::scrollContentsBy(int Dx, int Dy) {
    if (Dx != 0)
        viewport()->update(); // every row shows other cells; the gutter stays
    // Dy is in rows and is turned into pixels here. Going from row 3 to row 5 gives -2, which
    // moves the drawn rows up by two row heights, and just the uncovered strip is painted again.
    if (Dy != 0)
        viewport()->scroll(0, Dy * TFileTextDelegate::RowHeight);
}
