// The coordinates file (".cor").
#include "Errors.h"
#include "LocaleFormat.h"
#include "TestFiles.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Checks the coordinates file byte for byte by interpreting a program from memory, saving it and
// reading the file back. CorOf does this with a new reader and directory per call, so no modal
// state passes between cases. The later tests drive the reader themselves, for the default
// separator and for the state after a failed save.
std::string CorOf(std::string_view Program, char Sep, double SegmentSize = 0.5) {
    TTempDir Dir;
    TgCodeReader R;
    R.SetArcSegmentSize(SegmentSize);
    R.LoadFromBytes(Program);
    R.Recognize();
    const std::string F = Dir.File("out.cor");
    R.SaveToFile(F, Sep);
    return ReadBytes(F);
}

TEST(CoordinatesFile, ExactBytes) {
    struct Case {
        // The last column is 1 for cutting and 0 for rapid moves, and M entries give no line. A
        // value that rounds to zero loses its sign: -0.00004 becomes 0.0000, but -0.00006 becomes
        // -0.0001.
        const char* Program;
        char Sep;
        const char* Bytes;
    } Cases[] = {
        {"G1 X10 Y5 Z-1", '.', "10.0000 5.0000 -1.0000 1\r\n"},
        {"G1 X10 Y5 Z-1", ',', "10,0000 5,0000 -1,0000 1\r\n"},
        {"G0 X0.123456 Z100", '.', "0.1235 0.0000 100.0000 0\r\n"},
        {"M3 S1000\nG0 X1", '.', "1.0000 0.0000 0.0000 0\r\n"},
        {"G0 X-0.00004 Y-0.00006", '.', "0.0000 -0.0001 0.0000 0\r\n"},
        {"", '.', ""},
        {"M3\nM5", '.', ""},
        {"G0 X1\nG1 Y-2.5\nM5\nG0 Z3", ',',
         "1,0000 0,0000 0,0000 0\r\n1,0000 -2,5000 0,0000 1\r\n1,0000 -2,5000 3,0000 0\r\n"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(CorOf(C.Program, C.Sep), C.Bytes) << C.Program;
}

TEST(CoordinatesFile, ArcGivesOneCuttingLinePerSegment) {
    // A half circle of radius 5 is 15.708 long, which at size 1 makes 16 segments; the G0 line
    // brings the total to 17.
    const std::string Cor = CorOf("G0 X0\nG3 X0 Y10 I0 J5", '.', 1);
    std::vector<std::string> Lines;
    for (std::size_t P = 0, E; (E = Cor.find("\r\n", P)) != std::string::npos; P = E + 2)
        Lines.push_back(Cor.substr(P, E - P));
    ASSERT_EQ(Lines.size(), 17u);
    EXPECT_EQ(Lines[0], "0.0000 0.0000 0.0000 0");
    EXPECT_EQ(Lines[1], "0.9755 0.0961 0.0000 1");
    EXPECT_EQ(Lines[16], "0.0000 10.0000 0.0000 1");
    for (std::size_t I = 1; I < Lines.size(); ++I)
        EXPECT_TRUE(Lines[I].ends_with(" 1")) << Lines[I];
    // The loop above drops a tail without CR LF, so the final byte is checked separately.
    EXPECT_EQ(Cor.find('\n', Cor.size() - 1), Cor.size() - 1);
}

TEST(CoordinatesFile, LocaleSeparatorByDefault) {
    TTempDir Dir;
    TgCodeReader R;
    R.LoadFromBytes("G1 X1.5");
    R.Recognize();
    R.SaveToFile(Dir.File("a.cor"));
    EXPECT_EQ(ReadBytes(Dir.File("a.cor")), std::string("1") + LocaleDecimalSeparator() + "5000 0" +
                                                LocaleDecimalSeparator() + "0000 0" +
                                                LocaleDecimalSeparator() + "0000 1\r\n");
}

TEST(CoordinatesFile, FailureKeepsTheOldFileAndThePoints) {
    TTempDir Dir;
    TgCodeReader R;
    R.LoadFromBytes("G1 X1");
    R.Recognize();
    const std::string F = Dir.File("ro.cor");
    WriteBytes(F, "old");
    chmod(F.c_str(), 0444);
    try {
        R.SaveToFile(F, '.');
        ADD_FAILURE();
    } catch (const EFileError& E) {
        EXPECT_EQ(E.what(), "Cannot create file \"" + F + "\". Permission denied");
    }
    EXPECT_EQ(ReadBytes(F), "old");
    EXPECT_EQ(R.Points().Count(), 1);
    EXPECT_THROW(R.SaveToFile(Dir.File("no/such.cor"), '.'), EFileError);
    // Just ro.cor is left: neither failed save leaves a partial or temporary file behind.
    EXPECT_EQ(FilesIn(Dir.Path()), 1u);
}

} // namespace
