/*
 * Checks the grip painted on a splitter's bar pixel by pixel. ExpectedPixel is a second,
 * independent statement of the pattern, and the first test compares the handles of real splitters
 * with it in both orientations. The second test paints straight into an image and compares chosen
 * pixels with literal colours, so it does not depend on that formula.
 */
#include "moxGrabSplitter.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

enum class TPixel { Face, Light, Shadow };

// The grip of a bar W x H: five 3 x 3 dimples along the bar, the middle one at the centre,
// each light with its upper-left 2 x 2 pixels in shadow.
TPixel ExpectedPixel(int X, int Y, int W, int H, bool Upright) {
    int Along = Upright ? Y : X;
    int Across = Upright ? X : Y;
    // Five dimples of three pixels take 15, and starting 6 before the middle puts the third
    // dimple's first row on the centre row: for a length of 201 the start is 100 - 6 = 94, and the
    // third dimple covers 100 to 102.
    const int Start = (Upright ? H : W) / 2 - 6;
    const int Side = (Upright ? W : H) / 2 - 1;
    if (Along < Start || Along >= Start + 15 || Across < Side || Across >= Side + 3)
        return TPixel::Face;
    const int LocalAlong = (Along - Start) % 3;
    const int LocalAcross = Across - Side;
    return LocalAlong < 2 && LocalAcross < 2 ? TPixel::Shadow : TPixel::Light;
}

TEST(GrabSplitter, HandlesShowFiveDimplesInTheMiddle) {
    struct Case {
        Qt::Orientation Orientation;
        bool Upright;
    };
    for (const Case C : {Case{Qt::Horizontal, true}, Case{Qt::Vertical, false}}) {
        TmoxGrabSplitter Splitter(C.Orientation);
        QPalette Pal = Splitter.palette();
        Pal.setColor(QPalette::Button, QColor(200, 200, 200));
        Pal.setColor(QPalette::Light, QColor(255, 255, 255));
        Pal.setColor(QPalette::Dark, QColor(90, 90, 90));
        Splitter.setPalette(Pal);
        Splitter.setHandleWidth(4);
        Splitter.addWidget(new QLabel("a"));
        Splitter.addWidget(new QLabel("b"));
        Splitter.resize(301, 201);
        Splitter.show();
        // Handle 0 belongs to the first widget and stays hidden; handle 1 is the bar between the
        // two labels.
        QSplitterHandle* Handle = Splitter.handle(1);
        ASSERT_NE(dynamic_cast<TmoxGrabSplitterHandle*>(Handle), nullptr);
        const QImage Img = Handle->grab().toImage();
        ASSERT_EQ(C.Upright ? Img.width() : Img.height(), 4);
        // The order must follow the enumerators of TPixel, as the expected pixel's number is the
        // index here.
        const QColor Colors[] = {Pal.color(QPalette::Button), Pal.color(QPalette::Light),
                                 Pal.color(QPalette::Dark)};
        int Mismatches = 0;
        for (int Y = 0; Y < Img.height(); ++Y)
            for (int X = 0; X < Img.width(); ++X) {
                const TPixel E = ExpectedPixel(X, Y, Img.width(), Img.height(), C.Upright);
                if (QColor(Img.pixel(X, Y)) != Colors[static_cast<int>(E)])
                    ++Mismatches;
            }
        EXPECT_EQ(Mismatches, 0) << (C.Upright ? "upright" : "lying") << " " << Img.width() << "x"
                                 << Img.height();
    }
}

TEST(GrabSplitter, MainWindowBarHasItsDimplesInColumnsOneToThree) {
    // A 4-pixel bar of height 400: centre row 200, dimples from row 194 to row 208.
    QImage Img(4, 400, QImage::Format_RGB32);
    QPalette Pal;
    Pal.setColor(QPalette::Button, Qt::gray);
    Pal.setColor(QPalette::Light, Qt::white);
    Pal.setColor(QPalette::Dark, Qt::black);
    {
        // The painter must be gone before the pixels are read. The image starts with undefined
        // contents, so the grey expected outside the dimples also proves that the background is
        // painted.
        QPainter Painter(&Img);
        PaintGrabHandle(Painter, Img.rect(), true, Pal);
    }
    auto RowHasGrip = [&](int Y) { return QColor(Img.pixel(2, Y)) != QColor(Qt::gray); };
    EXPECT_FALSE(RowHasGrip(193));
    EXPECT_TRUE(RowHasGrip(194));
    EXPECT_TRUE(RowHasGrip(208));
    EXPECT_FALSE(RowHasGrip(209));
    EXPECT_EQ(QColor(Img.pixel(0, 200)), QColor(Qt::gray));
    EXPECT_EQ(QColor(Img.pixel(1, 194)), QColor(Qt::black));
    EXPECT_EQ(QColor(Img.pixel(3, 194)), QColor(Qt::white));
    EXPECT_EQ(QColor(Img.pixel(1, 196)), QColor(Qt::white));
}

} // namespace
