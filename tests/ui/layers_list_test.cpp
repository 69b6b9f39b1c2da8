// One row of the layer list as the window draws it: bulb, framed colour swatch and index.
#include "LayerList.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage DrawRow(int AIndex, bool AShown, int AWidth = 90, int AHeight = 16) {
    QImage Canvas(AWidth, AHeight, QImage::Format_RGB32);
    Canvas.fill(Qt::magenta);
    QImage Scratch;
    QPainter Painter(&Canvas);
    DrawLayerItem(Painter, Scratch, AIndex, QRect(0, 0, AWidth, AHeight), AShown,
                  QString::number(AIndex), QFont(), Qt::white, Qt::black);
    return Canvas;
}

int Differing(const QImage& A, const QImage& B, const QRect& R) {
    int N = 0;
    for (int Y = R.top(); Y <= R.bottom(); ++Y)
        for (int X = R.left(); X <= R.right(); ++X)
            N += A.pixel(X, Y) != B.pixel(X, Y);
    return N;
}

} // namespace

class LayerList : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int Argc = 1;
        static char Name[] = "layers_list_test";
        static char* Argv[] = {Name, nullptr};
        if (!QApplication::instance())
            new QApplication(Argc, Argv);
    }
};

TEST_F(LayerList, ARowShowsBulbSwatchAndIndex) {
    const QImage Row = DrawRow(6, true);
    // The swatch of a 16-pixel row spans x 19..30, y 2..13, framed in black; layer 6 has the
    // colour of layer 0, yellow.
    EXPECT_EQ(Row.pixel(24, 8), qRgb(255, 255, 0));
    EXPECT_EQ(Row.pixel(20, 3), qRgb(255, 255, 0));
    for (const QPoint& P : {QPoint(19, 2), QPoint(30, 2), QPoint(19, 13), QPoint(30, 13)})
        EXPECT_EQ(Row.pixel(P), qRgb(0, 0, 0)) << P.x() << "," << P.y();
    // Background around it: between the bulb and the swatch, above and below it.
    for (const QPoint& P : {QPoint(16, 8), QPoint(24, 0), QPoint(24, 15), QPoint(33, 8)})
        EXPECT_EQ(Row.pixel(P), qRgb(255, 255, 255)) << P.x() << "," << P.y();
    // The colours of the other layers: fuchsia, lime, red, aqua, white.
    const QRgb Colors[] = {qRgb(255, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 255, 255),
                           qRgb(255, 255, 255)};
    for (int Layer = 1; Layer <= 5; ++Layer)
        EXPECT_EQ(DrawRow(Layer, true).pixel(24, 8), Colors[Layer - 1]) << Layer;

    // The index is written after the swatch, from x = 23 + 12 = 35; "6" and "7" differ there.
    const QImage Seven = DrawRow(7, true);
    EXPECT_GT(Differing(Row, Seven, QRect(35, 0, 55, 16)), 0);
    EXPECT_EQ(Differing(DrawRow(0, true), DrawRow(6, true), QRect(0, 0, 35, 16)), 0);
    // A hidden layer shows the dark bulb in the 14 x 14 image at the row's start.
    EXPECT_GT(Differing(Row, DrawRow(6, false), QRect(0, 0, 14, 14)), 10);
    EXPECT_EQ(Differing(Row, DrawRow(6, false), QRect(14, 0, 76, 16)), 0);
}

TEST_F(LayerList, TheFourImagesAreDistinct) {
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(LayerImage(I).size(), QSize(ilLayersSize, ilLayersSize)) << I;
        for (int J = I + 1; J < 4; ++J)
            EXPECT_NE(LayerImage(I).toImage(), LayerImage(J).toImage()) << I << " " << J;
    }
    EXPECT_TRUE(LayerImage(4).isNull());
}
