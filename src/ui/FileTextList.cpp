#include "FileTextList.h"

#include "ProgramText.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

// ---- Model ---------------------------------------------------------------------------------

void TFileTextModel::SetCount(int Count) {
    beginResetModel();
    FCount = Count;
    endResetModel();
}

QString TFileTextModel::RowText(int Row) const {
    if (!FLines || Row < 0 || Row >= FLines->Count())
        return {};
    const std::string_view Line = (*FLines)[Row];
    return QString::fromUtf8(Line.data(), static_cast<qsizetype>(Line.size()));
}

int TFileTextModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FCount;
}

void TFileTextModel::SetIgnored(TIgnoredLines Lines) {
    FIgnored = std::move(Lines);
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
    // Rows never widen the list: long lines are cut at its right edge.
    return {1, RowHeight};
}

namespace {

// End (1-based, one past) of the comment opened at 1-based position P: nested pairs belong to
// it; without its closing parenthesis it runs to the end of the line.
int CommentEnd(const QString& T, int P) {
    int Depth = 0;
    int I = P;
    do {
        if (T[I - 1] == u'(')
            ++Depth;
        else if (T[I - 1] == u')')
            --Depth;
        ++I;
    } while (Depth != 0 && I <= T.size());
    return I;
}

// Text drawn in one piece: a tab is a blank of one cell, as when drawn character by character
// (the painter would otherwise advance it to a tab stop).
QString OneCellTabs(QString Text) {
    return Text.replace(u'\t', u' ');
}

// 1-based position of the first '(' of T; 0 when there is none.
int FirstParen(const QString& T) {
    return static_cast<int>(T.indexOf(u'(')) + 1;
}

} // namespace

void TFileTextDelegate::DrawRow(QImage& Image, const QFont& Font, const QPalette& Palette,
                                int Index, const QString& Text, bool Selected, bool Ignored) const {
    QPainter P(&Image);
    P.setFont(Font);
    const QFontMetrics Fm(Font);
    const int W = Fm.horizontalAdvance(u'W');
    const int Base = Fm.ascent();
    const int H = Image.height();
    P.fillRect(Image.rect(),
               Selected ? Palette.color(QPalette::Highlight) : Palette.color(QPalette::Base));

    const QString T = QLocale().toUpper(Text);
    const int G = Fm.horizontalAdvance(FFileStrCount) + 5;
    const QString N = QString::number(Index).rightJustified(FFileStrCount.size(), u' ');
    const QColor Normal = Palette.color(QPalette::Text);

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
        P.drawText(G, Base, OneCellTabs(T));
        return;
    }
    P.fillRect(0, 0, G - 3, H, Ignored ? FileTextColors::Ignored : FileTextColors::Gutter);
    P.setPen(Normal);
    P.drawText(0, Base, N);
    Separator();

    int X = G;
    const auto DrawColoredChars = [&](int First, int Last) {
        for (int K = First; K <= Last; ++K) {
            P.setPen(FileTextCharColor(T[K - 1], Normal));
            P.drawText(X, Base, QString(T[K - 1]));
            X += W;
        }
    };
    const int Paren = FirstParen(T);
    if (Paren == 0) {
        DrawColoredChars(1, static_cast<int>(T.size()));
        return;
    }
    const int E = CommentEnd(T, Paren);
    DrawColoredChars(1, Paren - 1);
    const QString C = T.mid(Paren - 1, E - Paren);
    P.setPen(FileTextColors::Comment);
    P.drawText(X, Base, OneCellTabs(C));
    X += static_cast<int>(C.size()) * W;
    DrawColoredChars(E, static_cast<int>(T.size()));
}

void TFileTextDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const {
    const QRect R = Option.rect;
    if (R.isEmpty())
        return;
    QImage& Image = *FScratch;
    if (Image.size() != R.size())
        Image = QImage(R.size(), QImage::Format_RGB32);
    const bool Selected = Option.state & QStyle::State_Selected;
    DrawRow(Image, Option.font, Option.palette, Index.row(), Index.data().toString(), Selected,
            Index.data(TFileTextModel::IgnoredRole).toUInt() != 0);
    Painter->drawImage(R.topLeft(), Image);
}

// ---- View ----------------------------------------------------------------------------------

TFileTextView::TFileTextView(QWidget* Parent) : QListView(Parent) {
    setUniformItemSizes(true);
    // A program of millions of lines is laid out a million rows at a time, between events.
    setLayoutMode(QListView::Batched);
    setBatchSize(1 << 20);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFont(FileTextFont());
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& Index) { emit RowClicked(Index.row()); });
}

void TFileTextView::SetItemIndex(int Row) {
    if (!model())
        return;
    const QModelIndex Index = model()->index(Row, 0);
    if (!Index.isValid()) {
        clearSelection();
        return;
    }
    setCurrentIndex(Index);
    scrollTo(Index);
}

int TFileTextView::ItemIndex() const {
    const QModelIndex Index = currentIndex();
    return Index.isValid() && selectionModel()->isSelected(Index) ? Index.row() : -1;
}

void TFileTextView::keyPressEvent(QKeyEvent* Event) {
    const int Before = currentIndex().row();
    QListView::keyPressEvent(Event);
    const int After = currentIndex().row();
    if (After != Before && After >= 0)
        emit RowClicked(After);
}
