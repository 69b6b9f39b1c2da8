#pragma once
// The layer list of the Layers tab: a virtual list of one row per Z layer that the window
// draws (bulb, colour swatch, layer index), and the four images of ilLayers.
#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <functional>

// The images of ilLayers, each 14 x 14.
constexpr int ilLayersSize = 14;
constexpr int ilLayersLitBulb = 0;   // layer shown
constexpr int ilLayersDarkBulb = 1;  // layer hidden
constexpr int ilLayersUnchecked = 2; // a mode is off
constexpr int ilLayersChecked = 3;   // a mode is on
QPixmap LayerImage(int AIndex);

// Rows without data of their own: the count, set by the window, and the layers' names, asked
// of the window.
class TLayerListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using TNameOf = std::function<QString(int AIndex)>;

    explicit TLayerListModel(TNameOf ANameOf, QObject* AParent = nullptr);

    void SetCount(int ACount);
    int Count() const { return FCount; }
    // The rows show new names (the same count).
    void NamesChanged();

    int rowCount(const QModelIndex& AParent = {}) const override;
    // The layer's name for the display role (what the row shows), with its number for the
    // tool tip.
    QVariant data(const QModelIndex& AIndex, int ARole) const override;

private:
    TNameOf FNameOf;
    int FCount = 0;
};

// Composes row AIndex in ABitmap (sized here to ARect) and copies it onto ACanvas at ARect's
// top left: the bulb (lit when AShown), the swatch of the layer's colour framed in black and
// the layer's name ALabel, on ABackground.
void DrawLayerItem(QPainter& ACanvas, QImage& ABitmap, int AIndex, const QRect& ARect, bool AShown,
                   const QString& ALabel, const QFont& AFont, const QColor& ABackground,
                   const QColor& ATextColor);

// Hands the drawing of each row to the window.
class TLayerListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TDrawItemEvent =
        std::function<void(QPainter& ACanvas, int AIndex, const QRect& ARect, bool ASelected)>;

    explicit TLayerListDelegate(TDrawItemEvent AOnDrawItem, QObject* AParent = nullptr);

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

    static constexpr int ItemHeight = 16;

private:
    TDrawItemEvent FOnDrawItem;
};
