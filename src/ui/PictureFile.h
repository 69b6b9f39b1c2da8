#pragma once
// The picture file: a 24-bit BMP written safely (temporary file, then renamed).
#include <QByteArray>

class QImage;
class QString;

// Picture as an uncompressed 24-bit BMP (no alpha), marked with the render resolution of
// 300 dots per inch.
QByteArray EncodeBmp24(const QImage& Picture);

// Writes Picture as a 24-bit BMP under FileName, whatever its extension. A failure raises
// EFileError "Cannot create file "%s". %s" and leaves no partial file and an existing file as
// it was.
void SavePictureAsBmp(const QImage& Picture, const QString& FileName);
