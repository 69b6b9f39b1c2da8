// The picture file: a 24-bit BMP without alpha, rows bottom-up and padded, written safely.
#include "Errors.h"
#include "PictureFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {
std::uint32_t U32(const QByteArray& B, int At) {
    std::uint32_t V;
    std::memcpy(&V, B.constData() + At, 4);
    return V;
}
std::int32_t I32(const QByteArray& B, int At) {
    return std::int32_t(U32(B, At));
}
std::uint16_t U16(const QByteArray& B, int At) {
    std::uint16_t V;
    std::memcpy(&V, B.constData() + At, 2);
    return V;
}

// 5 x 3 pixels, each with its own colour, so that order, padding and channel order show.
QImage SmallPicture() {
    QImage Picture(5, 3, QImage::Format_ARGB32); // alpha in, none out
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X)
            Picture.setPixel(X, Y, qRgba(10 * X + 1, 20 * Y + 2, 3 + X + Y, 128));
    return Picture;
}

QByteArray ReadAll(const QString& Name) {
    QFile F(Name);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}
} // namespace

TEST(PictureFile, IsA24BitBmpWithoutAlpha) {
    const QByteArray B = EncodeBmp24(SmallPicture());
    ASSERT_GE(B.size(), 54);
    EXPECT_EQ(B.left(2), "BM");
    EXPECT_EQ(U32(B, 2), std::uint32_t(B.size())); // file size
    EXPECT_EQ(U32(B, 14), 40u);                    // BITMAPINFOHEADER
    EXPECT_EQ(I32(B, 18), 5);                      // width
    EXPECT_EQ(I32(B, 22), 3);                      // height, positive: bottom-up
    EXPECT_EQ(U16(B, 26), 1);                      // planes
    EXPECT_EQ(U16(B, 28), 24);                     // bits per pixel
    EXPECT_EQ(U32(B, 30), 0u);                     // BI_RGB, uncompressed
    EXPECT_EQ(I32(B, 38), 11811);                  // 300 dots per inch
    EXPECT_EQ(I32(B, 42), 11811);
    const int Stride = 16; // 5 x 3 bytes padded to a multiple of 4
    const int Data = int(U32(B, 10));
    EXPECT_EQ(B.size(), Data + 3 * Stride);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X) {
            const int At = Data + (2 - Y) * Stride + 3 * X; // bottom row first, B G R
            EXPECT_EQ(std::uint8_t(B[At + 2]), 10 * X + 1) << X << "," << Y;
            EXPECT_EQ(std::uint8_t(B[At + 1]), 20 * Y + 2) << X << "," << Y;
            EXPECT_EQ(std::uint8_t(B[At]), 3 + X + Y) << X << "," << Y;
        }
}

TEST(PictureFile, SavedUnderAnyExtensionAsBmp) {
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("view.png");
    SavePictureAsBmp(SmallPicture(), Name);
    const QByteArray B = ReadAll(Name);
    EXPECT_EQ(B, EncodeBmp24(SmallPicture()));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"view.png"});
}

TEST(PictureFile, FailedSaveLeavesNothingBehind) {
    QTemporaryDir Dir;
    // A missing folder: no file at all.
    EXPECT_THROW(SavePictureAsBmp(SmallPicture(), Dir.filePath("no/such/view.bmp")), EFileError);
    EXPECT_FALSE(QFile::exists(Dir.filePath("no")));
    // A read-only file: refused, content kept, no temporary left.
    const QString Name = Dir.filePath("kept.bmp");
    {
        QFile F(Name);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write("old");
    }
    QFile::setPermissions(Name, QFile::ReadOwner | QFile::ReadUser);
    try {
        SavePictureAsBmp(SmallPicture(), Name);
        ADD_FAILURE() << "no error for a read-only file";
    } catch (const EFileError& E) {
        EXPECT_NE(std::string(E.what()).find("Cannot create file"), std::string::npos) << E.what();
    }
    EXPECT_EQ(ReadAll(Name), "old");
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.bmp"});
}
