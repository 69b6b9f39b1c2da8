/*
 * Turns a picture into BMP bytes in memory first and only then writes them to disk, so an encoding
 * error is raised before the target file is touched.
 */
#include "PictureFile.h"

#include "GuiHelpers.h"
#include "PrintLayout.h"
#include "SafeFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cmath>
#include <stdexcept>

QByteArray EncodeBmp24(const QImage& Picture) {
    QImage Rgb = Picture.convertToFormat(QImage::Format_RGB888);
    // BMP stores its resolution per metre: 300 dots per inch / 0.0254 gives 11811.02, rounded to
    // 11811.
    const int DotsPerMeter = int(std::lround(PrintResolution / 0.0254));
    Rgb.setDotsPerMeterX(DotsPerMeter);
    Rgb.setDotsPerMeterY(DotsPerMeter);
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, "BMP");
    if (!Writer.write(Rgb))
        throw std::runtime_error("Cannot encode the picture: " +
                                 Writer.errorString().toStdString());
    return Bytes;
}

void SavePictureAsBmp(const QImage& Picture, const QString& FileName) {
    const QByteArray Bytes = EncodeBmp24(Picture);
    WriteFileAtomically(LocalPath(FileName),
                        std::string_view(Bytes.constData(), std::size_t(Bytes.size())));
}
