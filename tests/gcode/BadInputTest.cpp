// Hostile and broken input: every case ends with a clear error or a documented result, and a
// failed load loses nothing that was there before.
#include "Errors.h"
#include "TestFiles.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

class BadInput : public ::testing::Test {
protected:
    // A reader with a good program loaded and interpreted, as the viewer holds it.
    void SetUp() override {
        WriteBytes(Good, "G0 X1 Y2\nG1 Z-1\n");
        R.LoadFormFile(Good);
        R.Recognize();
    }
    void ExpectGoodProgramKept() {
        EXPECT_EQ(R.FileName(), Good);
        EXPECT_EQ(R.LinesCount(), 2);
        ASSERT_EQ(R.Lines().Count(), 2);
        EXPECT_EQ(R.Lines()[1], "G1 Z-1");
        ASSERT_EQ(R.Points().Count(), 2);
        EXPECT_EQ(R.Points()[1].Z(), -1);
    }
    std::int32_t Load(std::string_view Bytes) {
        const std::string F = Dir.File("bad.nc");
        WriteBytes(F, Bytes);
        R.LoadFormFile(F);
        R.Recognize();
        return R.Points().Count();
    }

    TTempDir Dir;
    std::string Good = Dir.File("good.nc");
    TgCodeReader R;
};

TEST_F(BadInput, FilesThatCannotBeReadChangeNothing) {
    const std::string Missing = Dir.File("missing.nc");
    for (const std::string& Name : {Missing, Dir.Path().string(), std::string()}) {
        try {
            R.LoadFormFile(Name);
            ADD_FAILURE() << Name;
        } catch (const EFileError& E) {
            EXPECT_TRUE(std::string(E.what()).starts_with("Cannot open file \"" + Name + "\". "))
                << E.what();
        }
        ExpectGoodProgramKept();
    }
}

TEST_F(BadInput, BinaryFileReadsUpToItsFirstNul) {
    std::string Bytes;
    std::mt19937 Rng(99);
    for (int I = 0; I < 100000; ++I)
        Bytes += static_cast<char>(Rng() % 255 + 1); // no NUL yet
    Bytes += "\nG1 X5";
    Bytes += '\0';
    Bytes += "G1 X6";
    const std::string F = Dir.File("binary.nc");
    WriteBytes(F, Bytes);
    R.LoadFormFile(F);
    ASSERT_GT(R.Lines().Count(), 1);
    EXPECT_EQ(R.Lines()[R.Lines().Count() - 1], "G1 X5");
    // the random bytes may hold a "(" that is never closed, or a bad G or M word: either the
    // documented error of that line comes out, or the program reads to its end
    try {
        R.Recognize();
        EXPECT_EQ(R.Points()[R.Points().Count() - 1].X(), 5);
    } catch (const EgCodeError&) {
    } catch (const EConvertError&) {
    } catch (const ERangeError&) {
    }
}

TEST_F(BadInput, TenMegabyteLine) {
    std::string Line;
    Line.reserve(10u << 20);
    while (Line.size() < (10u << 20))
        Line += "G1 X1.5 Y2 (c) ";
    EXPECT_EQ(Load(Line + "\nG0 X7"), 2); // only the first of each word counts
    EXPECT_EQ(R.Points()[0].X(), 1.5);
    EXPECT_EQ(R.Points()[1].X(), 7);
    EXPECT_THROW(Load(Line + "(never closed"), EgCodeError);
}

TEST_F(BadInput, HugeNumbers) {
    const std::string Big(400, '9');
    EXPECT_EQ(Load("G1 X" + Big + " Y-" + Big + " Z1e999999"), 1);
    EXPECT_EQ(R.Points()[0].X(), INFINITY);
    EXPECT_EQ(R.Points()[0].Y(), -INFINITY);
    EXPECT_EQ(R.Points()[0].Z(), 1); // "E" ends the number
    EXPECT_EQ(Load("G1 X0." + std::string(400, '0') + "1"), 1);
    EXPECT_EQ(R.Points()[0].X(), 0);
    EXPECT_EQ(Load("G1 X123456789012345678901234567890"), 1);
    EXPECT_EQ(R.Points()[0].X(), 123456789012345678901234567890.0);
    for (const char* Word : {"G99999999999", "M99999999999"})
        EXPECT_THROW(Load(Word), EConvertError) << Word;
    for (const char* Word : {"G256", "M128", "M-129", "M6 T256"})
        EXPECT_THROW(Load(Word), ERangeError) << Word;
    // S is not range-checked: any 32-bit speed; beyond it the speed stays
    EXPECT_EQ(Load("M3 S2147483647\nM3 S2147483648"), 2);
    EXPECT_EQ(R.Points()[1].Speed(), 2147483647);
}

TEST_F(BadInput, ArcsThatCannotBeDrawnNormally) {
    R.SetArcSegmentSize(1e-9);
    EXPECT_EQ(Load("G2 X0 Y0 I1000"), 1000000); // capped per arc
    R.SetArcSegmentSize(0);
    EXPECT_EQ(Load("G2 X0 Y0 I5"), 63);             // taken as 0.5
    EXPECT_EQ(Load("G2 X0 Y0 I0 J0\nG3 X5 Y5"), 0); // zero radius: no entry, no move
    R.SetSmoothSmallArcs(true);
    EXPECT_EQ(Load("G2 X0 Y0 I0 J0 Z-1"), 3);
}

} // namespace
