// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: renders the application icon (SVG) into a square PNG of the given size.
//   voxtrel_icon_render ICON.svg SIZE OUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: voxtrel_icon_render ICON.svg SIZE OUT.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    QSvgRenderer Svg(QString::fromLocal8Bit(argv[1]));
    const int Size = QByteArray(argv[2]).toInt();
    if (!Svg.isValid() || Size <= 0) {
        std::fprintf(stderr, "voxtrel_icon_render: cannot render %s at %s pixels\n", argv[1],
                     argv[2]);
        return 1;
    }
    QImage Image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    Svg.render(&Painter);
    Painter.end();
    return Image.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
