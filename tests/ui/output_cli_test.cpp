// voxtrel --export OUT.bmp IN [--size WxH] [--view NAME] [--ini FILE]: the command line
// parsed in-process, and the built executable run under the test's X server as a user runs
// it, and without any display.
#include "CommandLine.h"
#include "TestPrograms.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// The added ".bmp" entry has an empty export function, because parsing needs only the ending to be
// registered. A picture command line can thus be checked in-process without drawing anything.
std::vector<TExportFormat> Formats() {
    auto F = StandardExportFormats();
    F.push_back({".bmp", [](const TgCodeReader&, const TCommandLine&, const TVoxtrelOptions&) {}});
    return F;
}

TCommandLine Parse(const std::vector<std::string>& Args) {
    return ParseCommandLine(Args, Formats());
}

// Code stays -1 unless the program ended normally, so a crash can't pass for an exit code of 0 or
// 1.
struct TRun {
    int Code = -1;
    QString Err;
};

class PictureCommandLine : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. F closes when it leaves scope, so
    // rect.nc is complete on disk before Run starts the program.
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        QFile F(Dir.filePath("rect.nc"));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Rectangle);
    }
    // Runs the executable in Dir; Environment changes the test's own.
    TRun Run(const QStringList& Args,
             const QProcessEnvironment& Environment = QProcessEnvironment::systemEnvironment()) {
        QProcess P;
        // Relative names in Args, such as "top.bmp", resolve inside Dir, which is where Path looks
        // for them afterwards.
        P.setWorkingDirectory(Dir.path());
        P.setProcessEnvironment(Environment);
        P.start(VOXTREL_BINARY_DIR "/voxtrel", Args);
        // -1 turns the timeout off: a slow run isn't cut short, but a hanging one blocks the test.
        EXPECT_TRUE(P.waitForFinished(-1));
        return {P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1,
                QString::fromUtf8(P.readAllStandardError())};
    }
    QString Path(const char* Name) const { return Dir.filePath(Name); }

    // Each test has its own directory, deleted with its contents when the fixture is destroyed.
    QTemporaryDir Dir;
};

// Bounding box of the pixels near the default cutting colour $0080FFFF.
QRect CutBox(const QImage& Picture) {
    // Starts null; uniting it with the first matching pixel gives that pixel, and without a match
    // it stays empty, which callers check before dividing by its height.
    QRect Box;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const QRgb P = Picture.pixel(X, Y);
            // The colour is stored blue first: blue 128, green 255, red 255. Blue may run from 105
            // to 151, which keeps out white (255) and black (0).
            if (qRed(P) > 230 && qGreen(P) > 230 && std::abs(qBlue(P) - 128) < 24)
                Box |= QRect(X, Y, 1, 1);
        }
    return Box;
}

} // namespace

TEST(PictureCommandLineParse, SizeAndViewBelongToAPictureExport) {
    const TCommandLine D = Parse({"--export", "a.bmp", "p.nc"});
    EXPECT_EQ(D.ViewWidth, 800);
    EXPECT_EQ(D.ViewHeight, 600);
    EXPECT_EQ(D.View, "swiso");
    // Upper case in the ending, the size separator and the view name is accepted, as are options
    // after the input file and the "--view=" form. The view comes back in lower case.
    const TCommandLine C =
        Parse({"--export", "a.BMP", "p.nc", "--size", "529X561", "--view=TOP", "--ini", "x.ini"});
    EXPECT_EQ(C.ViewWidth, 529);
    EXPECT_EQ(C.ViewHeight, 561);
    EXPECT_EQ(C.View, "top");
    for (std::string_view V : PictureViewNames)
        EXPECT_EQ(Parse({"--export", "a.bmp", "p.nc", "--view", std::string(V)}).View, V);

    // In order: sizes that are zero, incomplete, not numeric (8OO has letters O), negative or too
    // large; an unknown view; then picture options on other exports or with no export at all.
    const std::vector<std::vector<std::string>> Refused = {
        {"--export", "a.bmp", "p.nc", "--size", "0x600"},
        {"--export", "a.bmp", "p.nc", "--size", "800"},
        {"--export", "a.bmp", "p.nc", "--size", "800x"},
        {"--export", "a.bmp", "p.nc", "--size", "x600"},
        {"--export", "a.bmp", "p.nc", "--size", "8OOx600"},
        {"--export", "a.bmp", "p.nc", "--size", "-800x600"},
        {"--export", "a.bmp", "p.nc", "--size", "100001x600"},
        {"--export", "a.bmp", "p.nc", "--view", "iso"},
        {"--export", "a.cor", "p.nc", "--size", "800x600"},
        {"--export", "a.dxf", "p.nc", "--view", "top"},
        {"--info", "p.nc", "--view", "top"},
        {"p.nc", "--size", "800x600"},
    };
    for (const auto& Args : Refused) {
        std::string Line;
        for (const auto& A : Args)
            Line += A + " ";
        EXPECT_THROW(Parse(Args), EUsageError) << Line;
    }
}

TEST_F(PictureCommandLine, WritesTheFittedViewAtThreePointOneTwoFiveTimesItsSize) {
    const TRun R = Run({"--export", "top.bmp", "rect.nc", "--size", "529x561", "--view", "top",
                        "--ini", "none.ini"});
    ASSERT_EQ(R.Code, 0) << R.Err.toStdString();
    QFile F(Path("top.bmp"));
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    // A BMP starts with a 14-byte file header and a 40-byte info header. Counted from the file's
    // start, width is at 18, height at 22 and bits per pixel at 28.
    const QByteArray H = F.read(54);
    ASSERT_EQ(H.size(), 54);
    std::int32_t Width, Height;
    std::uint16_t Bits;
    // memcpy avoids unaligned reads. The fields are little-endian, so this relies on a host of the
    // same byte order.
    std::memcpy(&Width, H.constData() + 18, 4);
    std::memcpy(&Height, H.constData() + 22, 4);
    std::memcpy(&Bits, H.constData() + 28, 2);
    EXPECT_EQ(H.left(2), "BM");
    // 529 x 3.125 = 1653.125 and 561 x 3.125 = 1753.125, both rounded down here.
    EXPECT_EQ(Width, 1653);
    EXPECT_EQ(Height, 1753);
    EXPECT_EQ(Bits, 24);
    EXPECT_FALSE(QFile::exists(Path("none.ini"))); // options are read, never written

    // From above, fitted: the 40 x 30 rectangle fills 98 % of the width (the limiting side).
    const QImage Picture(Path("top.bmp"));
    const QRect Box = CutBox(Picture);
    ASSERT_FALSE(Box.isEmpty());
    // About 1620 pixels wide, hence about 1215 high, well below 1753: that is why the width limits
    // the fit.
    EXPECT_NEAR(Box.width(), 0.98 * 1653, 12);
    EXPECT_NEAR(double(Box.width()) / Box.height(), 40.0 / 30.0, 0.03);
    EXPECT_NEAR(Box.center().x(), 1653 / 2.0, 6);
    EXPECT_NEAR(Box.center().y(), 1753 / 2.0, 6);
    // The bounding box alone would also match a filled rectangle; a black centre shows that only
    // the outline is drawn.
    EXPECT_EQ(QColor(Picture.pixel(Box.center())), QColor(Qt::black));
}

TEST_F(PictureCommandLine, ViewAndOptionsAreThoseAskedFor) {
    // Default size, view from the front: the rectangle at Z -1 is seen edge on, so the cuts
    // span 40 mm across and 6 mm up (the plunge from Z 5).
    ASSERT_EQ(Run({"--export", "front.bmp", "rect.nc", "--view", "front"}).Code, 0);
    const QImage Front(Path("front.bmp"));
    // The default 800x600 times 3.125.
    EXPECT_EQ(Front.size(), QSize(2500, 1875));
    const QRect Edge = CutBox(Front);
    ASSERT_FALSE(Edge.isEmpty());
    EXPECT_NEAR(double(Edge.width()) / Edge.height(), 40.0 / 6.0, 0.3);

    // The options file's background colour.
    QFile Ini(Path("white.ini"));
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    Ini.write("[Options]\r\nBackColor=16777215\r\n");
    // Closing flushes the text before the program, a separate process, reads it.
    Ini.close();
    ASSERT_EQ(
        Run({"--export", "white.bmp", "rect.nc", "--ini", "white.ini", "--size", "80x60"}).Code, 0);
    const QImage White(Path("white.bmp"));
    EXPECT_EQ(White.size(), QSize(250, 188)); // 187.5 rounds to the even 188
    // 16777215 is $FFFFFF, so all three channels are 255 whatever their order. The corner is
    // expected to show bare background.
    EXPECT_EQ(QColor(White.pixel(0, 0)), QColor(Qt::white));
}

TEST_F(PictureCommandLine, WithoutADisplayItSaysSoAndWritesNothing) {
    // QT_QPA_PLATFORM goes too, since it could select a Qt platform that needs no display.
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        Env.remove(Name);
    for (const char* Display : {"", ":97"}) { // none set, and one that does not answer
        // The empty name leaves DISPLAY unset instead of setting it to an empty string.
        if (*Display)
            Env.insert("DISPLAY", Display);
        const TRun R = Run({"--export", "out.bmp", "rect.nc"}, Env);
        EXPECT_EQ(R.Code, 1) << Display;
        EXPECT_TRUE(R.Err.contains("display")) << R.Err.toStdString();
        EXPECT_TRUE(R.Err.contains("xvfb-run")) << R.Err.toStdString();
        // Both passes share Dir, so a file left by the first would fail the second as well.
        EXPECT_FALSE(QFile::exists(Path("out.bmp"))) << Display;
    }
}
