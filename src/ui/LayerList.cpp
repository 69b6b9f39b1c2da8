/*
 * Supplies and paints the rows of a virtual layer list. The model holds a row count and asks a
 * callback for a name when a view wants one, while the delegate passes paint requests to a second
 * callback. DrawLayerItem does the painting: it composes a row in the caller's image, with a bulb
 * from LayerImage, and copies it to the canvas in one step.
 */
#include "LayerList.h"

#include "ToolpathScene.h"

#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>

#include <array>
#include <utility>

QPixmap LayerImage(int AIndex) {
    // Kept as images: they outlive the application object, which pixmaps must not.
    static const std::array<QImage, 4> Images = [] {
        // Has to run before the renderers open the ":/layers" paths, which are not found until the
        // resource is registered.
        Q_INIT_RESOURCE(layers); // the images live in this static library
        static const char* const Files[] = {
            ":/layers/layer_bulb_lit.svg", ":/layers/layer_bulb_dark.svg",
            ":/layers/layer_check_empty.svg", ":/layers/layer_check_ticked.svg"};
        std::array<QImage, 4> Result;
        for (int I = 0; I < 4; ++I) {
            QImage Image(ilLayersSize, ilLayersSize, QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined pixels, and the SVG is blended over what is there.
            Image.fill(Qt::transparent);
            QSvgRenderer Renderer(QString::fromLatin1(Files[I]));
            QPainter Painter(&Image);
            Renderer.render(&Painter);
            Painter.end();
            Result[I] = Image;
        }
        return Result;
    }();
    return AIndex >= 0 && AIndex < 4 ? QPixmap::fromImage(Images[AIndex]) : QPixmap();
}

TLayerListModel::TLayerListModel(TNameOf ANameOf, QObject* AParent)
    : QAbstractListModel(AParent), FNameOf(std::move(ANameOf)) {}

void TLayerListModel::NamesChanged() {
    // An empty list has no last row: index(-1) would be invalid.
    if (FCount > 0)
        emit dataChanged(index(0), index(FCount - 1), {Qt::DisplayRole});
}

void TLayerListModel::SetCount(int ACount) {
    // The reset makes attached views drop their selection and current row.
    beginResetModel();
    FCount = std::max(ACount, 0);
    endResetModel();
}

int TLayerListModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : FCount;
}

QVariant TLayerListModel::data(const QModelIndex& AIndex, int ARole) const {
    if (!AIndex.isValid() || AIndex.row() >= FCount)
        return {};
    // Without a callback the row number stands in for the name.
    const QString Name = FNameOf ? FNameOf(AIndex.row()) : QString::number(AIndex.row());
    if (ARole == Qt::DisplayRole)
        return Name;
    if (ARole == Qt::ToolTipRole) // the whole name, also where the list is too narrow for it
        return tr("Слой %1: %2").arg(AIndex.row()).arg(Name);
    return {};
}

void DrawLayerItem(QPainter& ACanvas, QImage& ABitmap, int AIndex, const QRect& ARect, bool AShown,
                   const QString& ALabel, const QFont& AFont, const QColor& ABackground,
                   const QColor& ATextColor) {
    const int W = ARect.width(), H = ARect.height();
    if (W <= 0 || H <= 0)
        return;
    // Rows of one size reuse the image, so it is allocated again only when the size changes.
    if (ABitmap.size() != ARect.size())
        ABitmap = QImage(ARect.size(), QImage::Format_RGB32);
    ABitmap.fill(ABackground);
    QPainter Paint(&ABitmap);
    Paint.setFont(AFont);
    Paint.drawPixmap(0, 0, LayerImage(AShown ? ilLayersLitBulb : ilLayersDarkBulb));
    // The swatch: the square from x = 17 (after the image and 3 pixels) of the row's height,
    // shrunk by 2 pixels on each side and framed in black.
    const QRect Swatch(QPoint(ilLayersSize + 3 + 2, 2), QPoint(ilLayersSize + 3 + H - 3, H - 3));
    // The colours repeat every six layers, and the second modulo keeps a negative index in range:
    // 7 gives 1, -1 gives 5.
    const TColor C = cLayerColors[static_cast<std::size_t>(((AIndex % 6) + 6) % 6)];
    Paint.fillRect(Swatch, QColor(RedOf(C), GreenOf(C), BlueOf(C)));
    Paint.setPen(QPen(Qt::black, 0));
    Paint.setBrush(Qt::NoBrush);
    // drawRect with this pen reaches one pixel past the width and height, hence the trimmed edges.
    // For H = 16 the frame stays on the swatch's rim, x 19 to 30 and y 2 to 13.
    Paint.drawRect(Swatch.adjusted(0, 0, -1, -1));
    // The name, after the swatch's inner height.
    const int TextLeft = 23 + (H - 4);
    Paint.setPen(ATextColor);
    // For H = 16 the text starts at x = 35, four pixels clear of the swatch.
    Paint.drawText(QRect(TextLeft, 0, W - TextLeft, H),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ALabel);
    Paint.end();
    ACanvas.drawImage(ARect.topLeft(), ABitmap);
}

TLayerListDelegate::TLayerListDelegate(TDrawItemEvent AOnDrawItem, QObject* AParent)
    : QStyledItemDelegate(AParent), FOnDrawItem(std::move(AOnDrawItem)) {}

void TLayerListDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
                               const QModelIndex& AIndex) const {
    if (FOnDrawItem)
        FOnDrawItem(*APainter, AIndex.row(), AOption.rect,
                    AOption.state.testFlag(QStyle::State_Selected));
}

QSize TLayerListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // Rows span the list's width whatever this width says.
    return {1, ItemHeight};
}
