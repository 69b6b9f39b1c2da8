/*
 * Checks the DXF export of a path: colour numbers, the parts that depend on the release, layers,
 * number formatting, and behaviour on files. Most tests fill Reader with points, let Document()
 * collect the text from WriteDocument in memory, and search it for fragments of group codes and
 * values. Others go through ExportToDxf or MakeDxf to a real file in the temporary directory,
 * where a failed export must leave nothing behind. Expected fragments are mostly written with
 * plain LF and turned into the file's form by Crlf().
 */
#include "DxfPalette.h"
#include "Errors.h"
#include "OptionStyles.h"
#include "TestFiles.h"
#include "VoxtrelOptions.h"
#include "gCodeDxfOut.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sys/stat.h>
#include <vector>

namespace {

// Text written with "\n" line ends, as the file holds it: every line ended by CR LF.
std::string Crlf(std::string_view Text) {
    std::string S;
    for (char C : Text) {
        // A CR goes before every LF, even one that already has it, so pass plain "\n" text and add
        // finished CR LF parts outside the call.
        if (C == '\n')
            S += '\r';
        S += C;
    }
    return S;
}

class DxfTest : public ::testing::Test {
protected:
    // WriteDocument hands the text over in blocks; joining them here gives the whole drawing
    // without touching the disk. The file name is a formality: unused.dxf is not created, as the
    // file count in the export test confirms.
    std::string Document(TAcadVersion Version = TAcadVersion::acVer12, int Decimals = 4,
                         const TDxfLayers& Layers = TDxfLayers{}) {
        TgCodeDxfOut Out(File("unused.dxf"), Reader, Bounds, Layers);
        Out.SetAcadVersion(Version);
        Out.SetDecimals(static_cast<std::uint8_t>(Decimals));
        std::string Doc;
        Out.WriteDocument([&Doc](std::string_view Block) { Doc.append(Block); });
        return Doc;
    }

    std::string File(const std::string& Name) const { return Dir.File(Name); }

    // A feed move from the origin, a machine function, then two cutting moves.
    void AddSamplePath() {
        Reader.Points().Add(TgCodePoint(10, 0, 0, false, 0));
        Reader.Points().Add(TgCodePoint(std::int8_t{3}, 12000, 2, 1));
        Reader.Points().Add(TgCodePoint(10, 5, -1, true, 1));
        // At four decimals 0.75 becomes 0.7500 and 2.123456 becomes 2.1235, while -0.00001 rounds
        // to zero, where printf would write -0.0000.
        Reader.Points().Add(TgCodePoint(0.75, -0.00001, 2.123456, true, 2));
    }

    TgCodeReader Reader;
    TBounds Bounds{10.25f, 5, 3, {5, 2.5f, 0.5f}, 5.125f};
    TTempDir Dir;
};

TEST(DxfPaletteTest, PaletteEntriesAndNearestNumbers) {
    const auto& P = DxfPalette();
    // The colour number is the index itself, with no shift by one. 1 and 10 are the same red, and
    // 4 and 130 the same cyan, which is why the search below needs a rule for ties.
    struct Entry {
        int Number;
        TDxfRGB RGB;
    } Entries[] = {{1, {255, 0, 0}},     {4, {0, 255, 255}},    {7, {0, 0, 0}},
                   {9, {165, 165, 165}}, {10, {255, 0, 0}},     {11, {255, 127, 127}},
                   {33, {165, 124, 82}}, {51, {255, 255, 127}}, {130, {0, 255, 255}},
                   {249, {38, 19, 23}},  {250, {84, 84, 84}},   {255, {255, 255, 255}}};
    for (const auto& E : Entries)
        EXPECT_EQ(P[E.Number], E.RGB) << E.Number;

    struct Nearest {
        TColor Color;
        int Number;
    } Cases[] = {
        {RGBColor(0, 255, 255), 4},             // not 130: the lowest of equals
        {RGBColor(255, 255, 128), 51},          // the default cutting colour
        {RGBColor(255, 0, 0), 1},               // not 10
        {RGBColor(0, 0, 0), 7},                 //
        {RGBColor(128, 128, 128), 251},         //
        {RGBColor(255, 255, 255), 255},         //
        {static_cast<TColor>(0xFF00000F), 255}, // button face: (240, 240, 240)
        {static_cast<TColor>(0xFF00000D), 150}, // highlight: (0, 120, 215)
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DxfColorNumber(C.Color), C.Number) << std::hex << C.Color;
}

TEST_F(DxfTest, TheWholeRelease12Document) {
    AddSamplePath();
    // The comparison is byte for byte, so an intended change to the writer's release 12 output for
    // this path calls for a new golden file.
    EXPECT_EQ(Document(), ReadBytes(VOXTREL_SOURCE_DIR "/tests/dxf/golden/sample-release12.dxf"));
}

TEST_F(DxfTest, ReleasesStateTheirVersionAndOnly2000And2004HaveLineWeights) {
    AddSamplePath();
    struct Case {
        TAcadVersion Version;
        const char* Text;
        bool LineWeight;
    } Cases[] = {
        {TAcadVersion::acVer10, "AC1006", false},  {TAcadVersion::acVer11, "AC1009", false},
        {TAcadVersion::acVer12, "AC1009", false},  {TAcadVersion::acVer13, "AC1012", false},
        {TAcadVersion::acVer14, "AC1014", false},  {TAcadVersion::acVer2000, "AC1015", true},
        {TAcadVersion::acVer2004, "AC1018", true},
    };
    // Each fragment runs from the end point's Z into the next LINE and so fixes the order: the
    // weight, group 370, follows the end point, and for a feed move the line type comes after it.
    // The feed move ends at Z 0, the cutting move at Z -1.
    const std::string FeedEnd = Crlf("31\n0.0000\n370\n100\n6\nDASHED\n48\n1.0000\n0\nLINE\n");
    const std::string CutEnd = Crlf("31\n-1.0000\n370\n100\n0\nLINE\n");
    for (const auto& C : Cases) {
        const std::string Doc = Document(C.Version);
        EXPECT_NE(Doc.find(Crlf("$ACADVER\n1\n") + C.Text + "\r\n"), std::string::npos) << C.Text;
        EXPECT_EQ(Doc.find("370\r\n") != std::string::npos, C.LineWeight) << C.Text;
        if (C.LineWeight) {
            EXPECT_NE(Doc.find(FeedEnd), std::string::npos) << C.Text;
            EXPECT_NE(Doc.find(CutEnd), std::string::npos) << C.Text;
        }
    }
}

TEST_F(DxfTest, LayerColoursFollowTheOptionsAndAHiddenFeedLayerIsOff) {
    struct Case {
        TColor Cut, Feed;
        bool ShowFeed;
        // A layer that is off has its colour number negated: cyan is 4, so a hidden feed layer
        // carries -4, while the CUT layer stays positive.
        const char *CutNumber, *FeedNumber;
    } Cases[] = {
        {RGBColor(0, 255, 255), RGBColor(0, 255, 255), false, "4", "-4"},
        {RGBColor(255, 0, 0), RGBColor(255, 255, 128), true, "1", "51"},
        {static_cast<TColor>(0xFF00000F), RGBColor(0, 0, 0), false, "255", "-7"},
    };
    for (const auto& C : Cases) {
        TVoxtrelOptions Options;
        Options.SetCutColor(C.Cut);
        Options.SetFeedColor(C.Feed);
        Options.SetShowFeed(C.ShowFeed);
        const std::string Doc = Document(TAcadVersion::acVer12, 4, DxfLayersOf(Options));
        EXPECT_NE(Doc.find(Crlf("2\nCUT\n70\n64\n62\n") + C.CutNumber + "\r\n"), std::string::npos);
        EXPECT_NE(Doc.find(Crlf("2\nFEED\n70\n64\n62\n") + C.FeedNumber + "\r\n"),
                  std::string::npos)
            << C.FeedNumber;
    }
    // The writer's default layers are those of the default options.
    EXPECT_EQ(Document(), Document(TAcadVersion::acVer12, 4, DxfLayersOf(TVoxtrelOptions())));
    const std::string Doc = Document(); // the defaults: cutting 51 and feed 4 on
    EXPECT_NE(Doc.find(Crlf("2\nCUT\n70\n64\n62\n51\n")), std::string::npos);
    EXPECT_NE(Doc.find(Crlf("2\nFEED\n70\n64\n62\n4\n")), std::string::npos);
}

TEST_F(DxfTest, DecimalsAndAPathWithoutCoordinateEntries) {
    // A machine function has no end point, so the path gives no LINE and the ENTITIES section
    // closes straight away.
    Reader.Points().Add(TgCodePoint(std::int8_t{5}, 0, 0, 0));
    const std::string Doc = Document(TAcadVersion::acVer12, 2);
    // 0.75 is the length of the whole pattern, a dash of 0.50 and a gap of 0.25; the gap is
    // written as a negative number.
    EXPECT_NE(Doc.find(Crlf("2\nDASHED\n70\n0\n3\nDASHED\n72\n65\n73\n2\n40\n0.75\n49\n0.50\n"
                            "49\n-0.25\n")),
              std::string::npos);
    EXPECT_NE(Doc.find(Crlf("$EXTMAX\n10\n10.25\n20\n5.00\n")), std::string::npos);
    EXPECT_TRUE(Doc.ends_with(Crlf("2\nENTITIES\n0\nENDSEC\n0\nEOF\n")));
    EXPECT_EQ(Doc.find("LINE\r\n"), std::string::npos);
}

// Numbers too large for the fast form, and no decimals at all, take the general one; the point
// still starts the next LINE.
TEST_F(DxfTest, LargeValuesAndNoDecimals) {
    Reader.Points().Add(TgCodePoint(1e20, -1e15, 0.5, true, 0));
    Reader.Points().Add(TgCodePoint(1, 2, 3, false, 1));
    EXPECT_NE(Document().find(Crlf("11\n100000000000000000000.0000\n21\n-1000000000000000.0000\n"
                                   "31\n0.5000\n0\nLINE\n8\nFEED\n"
                                   "10\n100000000000000000000.0000\n20\n-1000000000000000.0000\n"
                                   "30\n0.5000\n11\n1.0000\n")),
              std::string::npos);
    // Z 0.5 without decimals comes out as 0, not 1: an exact half goes to the even digit, as
    // printf rounds it.
    EXPECT_NE(Document(TAcadVersion::acVer12, 0)
                  .find(Crlf("10\n100000000000000000000\n20\n-1000000000000000\n30\n0\n"
                             "11\n1\n21\n2\n31\n3\n6\nDASHED\n48\n1\n0\nENDSEC\n")),
              std::string::npos);
}

TEST_F(DxfTest, ExportWritesTheDocumentAndRefusesWhatItCannotWrite) {
    AddSamplePath();
    const std::string Name = File("out.dxf");
    ExportToDxf(Reader, Name, Bounds);
    const std::string Bytes = ReadBytes(Name);
    EXPECT_EQ(Bytes, Document());
    EXPECT_TRUE(Bytes.starts_with("0\r\nSECTION\r\n")); // no byte-order mark

    // A rename can replace a read-only file if the directory is writable, so the mode alone does
    // not protect the old drawing; the export itself must refuse. The extra point makes a wrongly
    // written file differ from the old bytes.
    chmod(Name.c_str(), 0444);
    Reader.Points().Add(TgCodePoint(1, 1, 1, true, 3));
    try {
        ExportToDxf(Reader, Name, Bounds);
        FAIL() << "a read-only file was replaced";
    } catch (const EFileError& E) {
        EXPECT_TRUE(std::string(E.what()).starts_with("Cannot create file \"" + Name + "\". "))
            << E.what();
    }
    EXPECT_EQ(ReadBytes(Name), Bytes);

    // A coordinate beyond the range of numbers has no DXF form: nothing is written.
    const std::string Infinite = File("infinite.dxf");
    Reader.Points().Add(TgCodePoint(std::numeric_limits<double>::infinity(), 0, 0, true, 4));
    EXPECT_THROW(ExportToDxf(Reader, Infinite, Bounds), EFileError);
    EXPECT_FALSE(std::filesystem::exists(Infinite));
    // The one entry is out.dxf, so neither the failed exports nor Document() added a file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind
}

// The entities of the path as printf writes them, every LINE in full (for values that do not
// round to a negative zero, which printf writes with its sign).
std::string PrintedEntities(const TPointsStorage& Points) {
    std::string Text;
    // Each point becomes a LINE from the previous point, the first from the origin. Points without
    // coordinates are not skipped, so the path must hold moves only.
    double X0 = 0, Y0 = 0, Z0 = 0;
    for (const TgCodePoint& P : Points) {
        char Buf[512];
        std::snprintf(Buf, sizeof Buf,
                      "0\nLINE\n8\n%s\n10\n%.4f\n20\n%.4f\n30\n%.4f\n11\n%.4f\n21\n%.4f\n31\n"
                      "%.4f\n%s",
                      P.Cutting() ? "CUT" : "FEED", X0, Y0, Z0, P.X(), P.Y(), P.Z(),
                      P.Cutting() ? "" : "6\nDASHED\n48\n1.0000\n");
        Text += Buf;
        X0 = P.X();
        Y0 = P.Y();
        Z0 = P.Z();
    }
    return Crlf(Text);
}

// A drawing of several megabytes goes out in blocks of about a megabyte, the LINEs whole
// across the blocks' ends; a failure after some blocks were written still leaves neither the
// file nor a temporary file.
TEST_F(DxfTest, ALargeDrawingIsStreamedInBlocks) {
    // The minus sign in Y acts on an integer, so 0 gives 0.0 and not -0.0; Z runs from -4.123456
    // to 3.876544 in whole steps and misses zero. Both keep the output comparable with
    // PrintedEntities.
    for (int I = 0; I < 40000; ++I)
        Reader.Points().Add(
            TgCodePoint(I * 0.37, -(I % 101) * 1.5, I % 9 - 4.123456, I % 3 != 0, I));
    std::vector<std::size_t> Sizes;
    std::string Doc;
    TgCodeDxfOut(File("unused.dxf"), Reader, Bounds).WriteDocument([&](std::string_view Block) {
        Sizes.push_back(Block.size());
        Doc.append(Block);
    });
    ASSERT_GE(Sizes.size(), 3u);
    for (std::size_t Size : Sizes)
        EXPECT_LE(Size, TDxfText::CBlockBytes + 4096);
    const std::string Entities = PrintedEntities(Reader.Points());
    EXPECT_TRUE(Doc.ends_with(Crlf("ENTITIES\n") + Entities + Crlf("0\nENDSEC\n0\nEOF\n")));

    const std::string Name = File("large.dxf");
    ExportToDxf(Reader, Name, Bounds);
    EXPECT_EQ(ReadBytes(Name), Doc);

    // The NaN comes last, behind 40000 good points, so the export meets it only after blocks have
    // gone out.
    Reader.Points().Add(TgCodePoint(0, std::numeric_limits<double>::quiet_NaN(), 0, true, 0));
    const std::string Failed = File("failed.dxf");
    EXPECT_THROW(ExportToDxf(Reader, Failed, Bounds), EFileError);
    EXPECT_FALSE(std::filesystem::exists(Failed));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()),
                            std::filesystem::directory_iterator()),
              1); // only large.dxf
}

// A real DXF reader loads the exported drawing and its audit finds no error.
TEST_F(DxfTest, ARealDxfReaderAcceptsTheExport) {
    AddSamplePath();
    for (int I = 0; I < 200; ++I)
        Reader.Points().Add(
            TgCodePoint(I * 0.5, (I % 7) * 1.25, -(I % 3) * 0.1, I % 5 != 0, 3 + I));
    // Release 2004 adds the line weights that release 12 lacks, so both forms are read.
    for (TAcadVersion Version : {TAcadVersion::acVer12, TAcadVersion::acVer2004}) {
        const std::string Name = File(Version == TAcadVersion::acVer12 ? "r12.dxf" : "r2004.dxf");
        TgCodeDxfOut Out(Name, Reader, Bounds);
        Out.SetAcadVersion(Version);
        Out.MakeDxf();
        // The 203 matches the LINEs in the file: the sample path gives 3, as its machine function
        // draws none, and the loop adds 200. An exit status of 0 from the script is the verdict.
        const std::string Command = std::string(VOXTREL_DXF_PYTHON) + " " + VOXTREL_SOURCE_DIR +
                                    "/tests/dxf/audit_dxf.py " + Name + " 203";
        EXPECT_EQ(std::system(Command.c_str()), 0) << Command;
    }
}

} // namespace
