// The texts of the File and Bounds tabs, as the window and `voxtrel --info` show them.
#include "FileInfo.h"
#include "TestFiles.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Figures set by hand, or measured from a loaded program, go through FormatFileInfo into one
// string per label. The tests compare those strings singly or joined by FileInfoReport into
// captioned lines. The last test takes the whole path from a file on disk through the reader to
// the report.
TFileInfoFigures PartFigures() {
    TFileInfoFigures F;
    F.FileName = "/home/user/programs/part.nc";
    F.PointsCount = 18480;
    F.LinesCount = 373;
    F.PointsPerLine = 1325;
    F.Bounds.Width = 88.26f;
    F.Bounds.Height = 88.26f;
    F.Bounds.Depth = 22.0f;
    F.Bounds.Center = {0.0f, 0.0f, -9.0f};
    F.Bounds.Radius = 44.13f;
    return F;
}

} // namespace

TEST(FileInfo, ReportListsEveryLabelWithItsCaption) {
    EXPECT_EQ(FileInfoReport(FormatFileInfo(PartFigures())), "Имя: part.nc\n"
                                                             "Точек: 18480\n"
                                                             "Кривых: 373\n"
                                                             "Сегментов: 1324\n"
                                                             "Ш x Г x В: 88.26 x 88.26 x 22.00\n"
                                                             "Позиция: 0.00 ; 0.00 ; -9.00\n"
                                                             "Радиус: 44.13\n");
}

TEST(FileInfo, NumbersUseTheGivenDecimalSeparator) {
    // The separator replaces the point only inside numbers; the " x " and " ; " between them stay.
    // Calls without this argument get a point.
    const TFileInfoTexts T = FormatFileInfo(PartFigures(), ',');
    EXPECT_EQ(T.BoundsWHD, "88,26 x 88,26 x 22,00");
    EXPECT_EQ(T.BoundsPosition, "0,00 ; 0,00 ; -9,00");
    EXPECT_EQ(T.BoundsRadius, "44,13");
    EXPECT_EQ(T.Points, "18480"); // counts carry no separator of any kind
}

TEST(FileInfo, FiguresOfSmallAndEmptyPaths) {
    struct TCase {
        const char* Name;
        std::int32_t Points, Lines, PointsPerLine;
        const char* Segments;
    };
    // A run of N points has N - 1 segments, so 1001 points give 1000, while a path without points
    // must give 0 and not -1.
    const TCase Cases[] = {
        {"only M words: no line object", 0, 0, 0, "0"},
        {"one straight move", 1, 1, 2, "1"},
        {"alternating feed and cut", 6, 6, 2, "1"},
        {"1000 cutting moves", 1000, 1, 1001, "1000"},
    };
    for (const TCase& C : Cases) {
        TFileInfoFigures F;
        F.FileName = "C:\\cnc\\a.tap"; // a folder of either kind is dropped
        F.PointsCount = C.Points;
        F.LinesCount = C.Lines;
        F.PointsPerLine = C.PointsPerLine;
        const TFileInfoTexts T = FormatFileInfo(F);
        EXPECT_EQ(T.FileName, "a.tap") << C.Name;
        EXPECT_EQ(T.Points, std::to_string(C.Points)) << C.Name;
        EXPECT_EQ(T.Lines, std::to_string(C.Lines)) << C.Name;
        EXPECT_EQ(T.MaxNodes, C.Segments) << C.Name;
        // Bounds were never set here, so this also holds TFileInfoFigures to starting with zero
        // sizes.
        EXPECT_EQ(T.BoundsWHD, "0.00 x 0.00 x 0.00") << C.Name;
    }
}

TEST(FileInfo, RoundsToTwoDecimals) {
    TFileInfoFigures F;
    // -0.001 rounds to zero and must lose its sign: "0.00", not "-0.00".
    F.Bounds.Center = {-0.001f, 1.005f, 12.345678f};
    // A large radius stays in fixed notation, with no exponent and no grouping of digits.
    F.Bounds.Radius = 1e6f;
    const TFileInfoTexts T = FormatFileInfo(F);
    EXPECT_EQ(T.BoundsPosition, "0.00 ; 1.00 ; 12.35"); // 1.005f is 1.00499999...
    EXPECT_EQ(T.BoundsRadius, "1000000.00");
}

TEST(FileInfo, MeasuresAProgramAsTheWindowBuildsIt) {
    TTempDir Dir;
    const std::string File = Dir / "steps.nc";
    // A machine-function line, a feed move, then two cutting moves: two runs.
    WriteBytes(File, "M3 S1000\nG0 X10\nG1 Z-5\nG1 X20\n");
    TgCodeReader Reader;
    Reader.LoadFormFile(File);
    // Recognize works on the loaded text, so it comes after the load and before the measuring.
    Reader.Recognize();
    const TFileInfoFigures F = MeasureProgram(Reader);
    // The feed run has 2 points and the cutting run 3 (X10, Z-5, X20), so the longer one gives 2
    // segments. Points counts the three moves, not the start at the origin, yet the origin widens
    // the bounds: X spans 0 to 20, with its centre at 10. The radius is half the largest side, 20
    // / 2, not half the diagonal.
    EXPECT_EQ(FileInfoReport(FormatFileInfo(F)), "Имя: steps.nc\n"
                                                 "Точек: 3\n"
                                                 "Кривых: 2\n"
                                                 "Сегментов: 2\n"
                                                 "Ш x Г x В: 20.00 x 0.00 x 5.00\n"
                                                 "Позиция: 10.00 ; 0.00 ; -2.50\n"
                                                 "Радиус: 10.00\n");
}
