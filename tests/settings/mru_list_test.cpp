// The recent-files list without menus: shortened captions, adding and choosing files, the
// ranges of the settings, and the INI section.
#include "Errors.h"
#include "IniFile.h"
#include "MruList.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TShortenCase {
    std::string Input;
    int N;
    std::string Expected;
};

TEST(ShortenPath, CutsFolderAtWordsAndKeepsExtension) {
    // A result may be shorter than N because the cut can fall back to a word end: with N = 20,
    // "C:\dir one...\file.nc" would take 21 characters, so "C:\dir...\file.nc" with 17 is
    // expected. The share row instead cuts inside "projects" and fills its 40 characters exactly.
    // "~" marks a shortened file name, "..." left-out folders. The Cyrillic result has 38
    // characters but 57 bytes, so a limit of 40 counted in bytes would reject it.
    const std::vector<TShortenCase> Cases = {
        {R"(C:\Program Files\CNC Tools\Programs\Customer 42\part_number_12345_final.tap)", 48,
         R"(C:\Program Files\CNC...\part_number_12345_~.tap)"},
        {R"(C:\Users\operator\Documents\gcode\library\brackets\left_bracket_v2.nc)", 48,
         R"(C:\Users\operator\...\left_bracket_v2.nc)"},
        {R"(C:\very_long_file_name_without_any_directory_at_all_here.nc)", 48,
         R"(C:\very_long_file_name_without_any_directory~.nc)"},
        {R"(D:\work\a_really_really_really_really_long_program_name_of_the_part.iso)", 48,
         R"(D:\...\a_really_really_really_really_long_p~.iso)"},
        {R"(C:\dir one\dir two\dir three\file.nc)", 20, R"(C:\dir...\file.nc)"},
        {R"(C:\CNC\Jobs 2020\Housing top\roughing pass 1.tap)", 40,
         R"(C:\CNC\Jobs 2020\...\roughing pass~.tap)"},
        // At most N characters: unchanged.
        {R"(C:\short\name.nc)", 16, R"(C:\short\name.nc)"},
        {R"(C:\short\name.nc)", 80, R"(C:\short\name.nc)"},
        // The same rules with "/" and the Unix root.
        {"/home/operator/Documents/gcode/library/brackets/left_bracket_v2.nc", 48,
         "/home/operator/Documents/.../left_bracket_v2.nc"},
        {"/very_long_file_name_without_any_directory_at_all_here.nc", 48,
         "/very_long_file_name_without_any_directory_a~.nc"},
        {"/mnt/dir one/dir two/dir three/file.nc", 20, "/mnt/dir.../file.nc"},
        // A network share is the root of its path.
        {R"(\\server\share\projects\customer\housing\part_number_17.tap)", 40,
         R"(\\server\share\pro...\part_number_17.tap)"},
        // Characters are counted, not bytes.
        {"/home/оператор/Программы/Заказчик/деталь_номер_12345_итог.tap", 40,
         "/home/оператор/.../деталь_номер_1~.tap"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ShortenPath(C.Input, C.N), C.Expected) << C.Input << " / " << C.N;
}

TEST(ShortenPath, DegenerateLengthsGiveShortTextsWithoutFailing) {
    // The bound is a fixed 20 and not N: for tiny or negative limits the text has to be short, but
    // need not fit N.
    for (const int N : {-5, 0, 1, 2, 3, 5, 8})
        EXPECT_LE(ShortenPath(R"(C:\some folder\another folder\program.tap)", N).size(), 20u) << N;
    EXPECT_EQ(ShortenPath("", 0), "");
    EXPECT_EQ(ShortenPath("program_without_folder.tap", 12), "program~.tap");
}

TEST(MruDisplayText, FollowsPathView) {
    const std::string F = R"(C:\Programs\Customer 42\part.tap)";
    // The length matters only for pvShort: this path has 32 characters and comes back whole
    // despite the 20.
    EXPECT_EQ(MruDisplayText(F, TmoxPathView::pvFull, 20), F);
    EXPECT_EQ(MruDisplayText(F, TmoxPathView::pvName, 20), "part.tap");
    EXPECT_EQ(MruDisplayText("/home/u/a & b.nc", TmoxPathView::pvName, 20), "a & b.nc");
    EXPECT_EQ(MruDisplayText(F, TmoxPathView::pvShort, 20), ShortenPath(F, 20));
    EXPECT_EQ(EscapeAmpersands("R&D && co"), "R&&D &&&& co");
}

TEST(MruList, AddMovesToTopIgnoringLetterCaseAndKeepsNewSpelling) {
    TMruList L;
    int Changes = 0;
    L.SetOnChange([&] { ++Changes; });
    L.Add("/p/A.nc");
    L.Add("/p/b.nc");
    L.Add("/P/a.NC");
    EXPECT_EQ(L.Files(), (std::vector<std::string>{"/P/a.NC", "/p/b.nc"}));
    EXPECT_EQ(Changes, 3);
    L.Add("/p/Деталь.nc");
    // Ignoring letter case has to cover Cyrillic as well; folding ASCII letters alone would leave
    // four entries here.
    L.Add("/P/дЕТАЛЬ.nc");
    EXPECT_EQ(L.Files().front(), "/P/дЕТАЛЬ.nc");
    EXPECT_EQ(L.Files().size(), 3u);
    L.Add("");
    EXPECT_EQ(L.Files().size(), 3u);
    // Three changes from above plus two for the Cyrillic names; the empty name is neither stored
    // nor announced.
    EXPECT_EQ(Changes, 5);
}

TEST(MruList, CapacityDropsOldestAndIsClamped) {
    TMruList L;
    L.SetCount(9);
    for (int I = 1; I <= 10; ++I)
        L.Add("/f" + std::to_string(I));
    ASSERT_EQ(L.Files().size(), 9u);
    EXPECT_EQ(L.Files().front(), "/f10");
    EXPECT_EQ(L.Files().back(), "/f2");

    // The allowed range is 4 to 20. The first row already shrinks the list to four files, and
    // raising the capacity in later rows does not bring the dropped ones back.
    struct {
        int Set, Stored;
    } const Clamps[] = {{2, 4}, {25, 20}, {1, 4}, {20, 20}, {7, 7}};
    for (const auto& C : Clamps) {
        L.SetCount(C.Set);
        EXPECT_EQ(L.Count(), C.Stored) << C.Set;
    }
    L.SetCount(2);
    EXPECT_EQ(L.Files(), (std::vector<std::string>{"/f10", "/f9", "/f8", "/f7"}));

    int Changes = 0;
    L.SetOnChange([&] { ++Changes; });
    L.SetCount(5); // nothing dropped, still announced once
    EXPECT_EQ(Changes, 1);
}

TEST(MruList, ShortLenIsClamped) {
    TMruList L;
    // 48 is the default. The setter clamps to 20 to 80, a narrower range than the one accepted
    // from the INI file.
    EXPECT_EQ(L.ShortLen(), 48);
    L.SetShortLen(10);
    EXPECT_EQ(L.ShortLen(), 20);
    L.SetShortLen(100);
    EXPECT_EQ(L.ShortLen(), 80);
}

TEST(MruList, SelectMovesEntryToTop) {
    TMruList L;
    for (const char* F : {"/c", "/b", "/a"})
        L.Add(F);
    EXPECT_EQ(L.Select(2), "/c");
    EXPECT_EQ(L.Files(), (std::vector<std::string>{"/c", "/a", "/b"}));
    EXPECT_EQ(L.Select(0), "/c");
    // One past the last index gives an empty text, not an error.
    EXPECT_EQ(L.Select(3), "");
}

class MruIni : public ::testing::Test {
protected:
    std::string Ini() const { return Folder / "voxtrel.ini"; }
    std::string MakeFile(const std::string& Name) const {
        WriteBytes(Folder / Name, "G0 X0\r\n");
        return Folder / Name;
    }
    TTempDir Folder;
};

TEST_F(MruIni, SaveWritesCapacitySettingsAndFilesInOrder) {
    // Stray and File7 must vanish: saving rewrites the whole [MRU] section instead of updating
    // single keys, while [Options] stays untouched.
    WriteBytes(Ini(), "[Options]\r\nBackColor=0\r\n[MRU]\r\nStray=1\r\nFile7=/old\r\n");
    TMruList L;
    L.SetCount(9);
    L.SetPathView(TmoxPathView::pvShort);
    L.SetIniSection("MRU");
    // Setting the file name loads at once, so the section name has to be set before it. [MRU]
    // holds no settings here, so the capacity and view chosen above survive the load.
    L.SetIniFileName(Ini());
    for (const char* F : {"/c.nc", "/b.nc", "/a.nc"})
        L.Add(F);
    L.Save();
    EXPECT_TRUE(L.Saved());
    EXPECT_EQ(ReadBytes(Ini()), "[Options]\r\nBackColor=0\r\n[MRU]\r\nCount=9\r\nPathView=2\r\n"
                                "ShortLen=48\r\nFile1=/a.nc\r\nFile2=/b.nc\r\nFile3=/c.nc\r\n");
}

TEST_F(MruIni, LoadKeepsExistingFilesUpToCapacity) {
    const std::string A = MakeFile("a.tap"), B = MakeFile("b.tap"), C = MakeFile("c.tap");
    // "/" binds tighter than "+", so each Folder / name is built before it is joined to the text.
    // File2 does not exist and File4 is a folder; both are skipped yet use up two of the four keys
    // read, which leaves A and B.
    WriteBytes(Ini(), "[MRU]\r\nCount=6\r\nPathView=1\r\nShortLen=10\r\nFile1=" + A + "\r\nFile2=" +
                          Folder / "gone.tap" + "\r\nFile3=" + B + "\r\nFile4=" + Folder / "." +
                          "\r\nFile5=" + C + "\r\nFile6=" + A + "\r\n");
    TMruList L;
    L.SetIniSection("MRU");
    int Changes = 0;
    L.SetOnChange([&] { ++Changes; });
    L.SetIniFileName(Ini()); // loads; capacity 4 limits the keys read to File1..File4
    EXPECT_EQ(L.Files(), (std::vector<std::string>{A, B}));
    EXPECT_EQ(L.PathView(), TmoxPathView::pvName);
    EXPECT_EQ(L.ShortLen(), 10); // taken as stored
    EXPECT_EQ(L.Count(), 4);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(L.Saved()); // nothing to write back yet

    L.SetCount(9);
    // Load replaces the list and does not append; with nine places File5 and File6 are now read
    // too.
    L.Load();
    EXPECT_EQ(L.Files(), (std::vector<std::string>{A, B, C, A})); // duplicates stay
}

TEST_F(MruIni, LoadKeepsSettingsWhenMissingOrOutOfRange) {
    // A value out of range or not a number is ignored, not clamped: 300 and -1 leave the 30 set
    // before, while 255 is accepted although SetShortLen stops at 80.
    const struct {
        std::string Section;
        TmoxPathView View;
        int ShortLen;
    } Cases[] = {
        {"[Other]\r\nCount=3\r\n", TmoxPathView::pvShort, 30},
        {"[MRU]\r\nPathView=7\r\nShortLen=300\r\n", TmoxPathView::pvShort, 30},
        {"[MRU]\r\nPathView=x\r\nShortLen=-1\r\n", TmoxPathView::pvShort, 30},
        {"[MRU]\r\nPathView=0\r\nShortLen=255\r\n", TmoxPathView::pvFull, 255},
    };
    for (const auto& C : Cases) {
        WriteBytes(Ini(), C.Section);
        TMruList L;
        L.SetPathView(TmoxPathView::pvShort);
        L.SetShortLen(30);
        L.SetIniSection("MRU");
        L.SetIniFileName(Ini());
        EXPECT_EQ(L.PathView(), C.View) << C.Section;
        EXPECT_EQ(L.ShortLen(), C.ShortLen) << C.Section;
        EXPECT_TRUE(L.Files().empty());
    }
}

TEST_F(MruIni, NothingHappensWithoutFileOrSection) {
    TMruList L;
    L.SetIniFileName(Ini());
    L.Add("/a.nc");
    L.Save();
    EXPECT_FALSE(std::filesystem::exists(Ini()));
    L.SetIniSection("MRU");
    L.SetIniFileName("");
    L.Save();
    EXPECT_FALSE(std::filesystem::exists(Ini()));
}

TEST_F(MruIni, ReadOnlyFileFailsNamingItAndKeepsSection) {
    const std::string Before = "[MRU]\r\nCount=9\r\nFile1=/x.nc\r\n";
    WriteBytes(Ini(), Before);
    // Only the file is protected and the folder stays writable, so a save that renamed a new file
    // into place would succeed and fail this test.
    MakeReadOnly(Ini());
    TMruList L;
    L.SetIniSection("MRU");
    L.SetIniFileName(Ini());
    L.Add("/a.nc");
    try {
        L.Save();
        // FAIL leaves the test at once, so the checks after the catch run only when Save has
        // thrown.
        FAIL() << "saving into a read-only file succeeded";
    } catch (const EFileError& E) {
        EXPECT_NE(std::string(E.what()).find(Ini()), std::string::npos) << E.what();
    }
    EXPECT_FALSE(L.Saved());
    EXPECT_EQ(ReadBytes(Ini()), Before);
}

} // namespace
