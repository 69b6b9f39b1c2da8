// Reading program files into lines: encodings, line ends, NUL, failures.
#include "TextLines.h"
#include "Errors.h"
#include "TestFiles.h"
#include "TextDecoding.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const TTextLines& T) {
    std::vector<std::string> Out;
    for (std::int32_t I = 0; I < T.Count(); ++I)
        Out.emplace_back(T[I]);
    return Out;
}

// Runs raw bytes through detection, decoding and line splitting in one go, without a file.
std::vector<std::string> Split(std::string_view Bytes) {
    TTextLines T;
    T.SetBytes(Bytes);
    return LinesOf(T);
}

using V = std::vector<std::string>;

TEST(TextLines, LineEnds) {
    // CR LF is one line end, a lone CR or LF is one each, and LF CR is therefore two: "a\n\rb" has
    // an empty line in the middle. A line end closes its line and opens no further one, so "a\n"
    // is one line and an empty text has none.
    struct Case {
        std::string Bytes;
        V Lines;
    } Cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\n\nb", {"a", "", "b"}},
        {"G1\nX2\r\nY3", {"G1", "X2", "Y3"}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Split(C.Bytes), C.Lines) << C.Bytes;
}

TEST(TextLines, NulEndsTheText) {
    // The length is given because a string built from a bare literal would stop at the NUL. The 18
    // bytes are 6 for the first line with its LF, 2 for "G1", the NUL, and 9 that must not appear.
    EXPECT_EQ(Split(std::string("G1 X1\nG1\0 X2\nG1 X3", 18)), (V{"G1 X1", "G1"}));
    // With the NUL in front there is no line at all, not one empty line.
    EXPECT_EQ(Split(std::string("\0abc", 4)), V{});
    // a NUL also ends UTF-16 text, and non-UTF-8 text
    EXPECT_EQ(Split(std::string("\xFF\xFE"
                                "a\0\n\0\0\0b\0",
                                10)),
              (V{"a"}));
    // C0 followed by LF is not valid UTF-8, so the text is read as Windows-1251, where C0 is the
    // Cyrillic А. The NUL then cuts off C1.
    EXPECT_EQ(Split(std::string("\xC0\n\0\xC1", 4)), (V{"А"}));
}

TEST(TextLines, Encodings) {
    struct Case {
        // A hex escape takes in every hex digit that follows, so literals are split where the next
        // character is one, as between \xB9 and "5". Texts holding NUL bytes carry their length.
        std::string Bytes;
        // The expected text is UTF-8 whatever the input was. In the little endian case the units
        // D83D DE00 combine to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, the smiling face.
        V Lines;
    } Cases[] = {
        {"\xEF\xBB\xBFG1 \xD0\xA4\n", {"G1 Ф"}},
        {"G1 \xD0\xA4\n", {"G1 Ф"}}, // valid UTF-8 without a mark
        // UTF-16 little and big endian with a surrogate pair and a CR LF
        {std::string("\xFF\xFE"
                     "G\0"
                     "\x24\x04"
                     "\x3D\xD8\x00\xDE"
                     "\r\0\n\0"
                     "1\0",
                     16),
         {"GФ😀", "1"}},
        {std::string("\xFE\xFF"
                     "\0G"
                     "\x04\x24"
                     "\0\n"
                     "\0"
                     "1",
                     10),
         {"GФ", "1"}},
        // not UTF-8: Windows-1251
        {"(\xD4\xF0\xE5\xE7\xE0 \xB9"
         "5)\r\nG0",
         {"(Фреза №5)", "G0"}},
        {"\x88\x98\xFF", {"€\xC2\x98я"}},
        // broken sequences after a UTF-8 mark and unpaired surrogates become U+FFFD
        {"\xEF\xBB\xBF"
         "a\xC3(",
         {"a\xEF\xBF\xBD("}},
        {std::string("\xFF\xFE\x00\xD8"
                     "a\0",
                     6),
         {"\xEF\xBF\xBD"
          "a"}},
        {std::string("\xFF\xFE"
                     "a\0b",
                     5),
         {"a\xEF\xBF\xBD"}},
        // an overlong form or a surrogate written in UTF-8 is not UTF-8
        {"\xC0\xAF", {"АЇ"}},
        {"\xED\xA0\x80", {"н\xC2\xA0Ђ"}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Split(C.Bytes), C.Lines) << C.Bytes;
}

TEST(TextLines, OutOfRangeIndex) {
    TTextLines T;
    T.SetBytes("a\nb");
    EXPECT_THROW(T[2], EListError);
    EXPECT_THROW(T[-1], EListError);
}

TEST(TextLines, LoadsFilesAndRefusesWhatIsNoFile) {
    TTempDir Dir;
    const std::string Good = Dir.File("a.nc");
    WriteBytes(Good, "G0 X1\r\nG1 X2\r\n");
    TTextLines T;
    T.LoadFromFile(Good);
    // The failing loads below are compared with this text, so the test stops here if it did not
    // load.
    ASSERT_EQ(LinesOf(T), (V{"G0 X1", "G1 X2"}));

    const std::string Missing = Dir.File("missing.nc");
    const std::string Unreadable = Dir.File("locked.nc");
    WriteBytes(Unreadable, "x");
    // Mode 0 takes the read permission from the owner too.
    chmod(Unreadable.c_str(), 0);
    struct Case {
        std::string Name;
        std::string Message;
    } Cases[] = {
        {Missing, "Cannot open file \"" + Missing + "\". No such file or directory"},
        {Dir.Path().string(), "Cannot open file \"" + Dir.Path().string() + "\". Is a directory"},
        {"", "Cannot open file \"\". No such file or directory"},
    };
    for (const auto& C : Cases) {
        try {
            T.LoadFromFile(C.Name);
            ADD_FAILURE() << C.Name;
        } catch (const EFileError& E) {
            EXPECT_EQ(E.what(), C.Message);
        }
        // T is reused for all the cases: a failed load must keep the earlier program and not leave
        // an empty or partial one.
        EXPECT_EQ(LinesOf(T), (V{"G0 X1", "G1 X2"})); // unchanged
    }
    if (geteuid() != 0) { // the superuser reads any file
        EXPECT_THROW(T.LoadFromFile(Unreadable), EFileError);
    }
}

// Files are read in blocks of a megabyte and reading stops at the first NUL: one in a later
// block, or a zero 16-bit unit of UTF-16 just past the first block, ends the text there.
TEST(TextLines, FilesEndAtTheirFirstNulInAnyBlock) {
    TTempDir Dir;
    const std::string Line = "G1 X1\n"; // 6 bytes
    // This is a run of 1,800,000 NUL bytes, as long as the program text before it. The NULs begin
    // in the second megabyte block and go on into later ones, none of which may add a line.
    const std::string Ascii = std::string(300000 * Line.size(), '\0');
    std::string Bytes;
    for (int I = 0; I < 300000; ++I)
        Bytes += Line;
    std::string Utf16 = "\xFF\xFE";
    // The mark and 174763 groups of 6 bytes make 1,048,580 bytes, so the zero unit starts 4 bytes
    // past 1 MiB. The zero high byte of each ASCII character must not be taken for the end.
    for (int I = 0; I < 174763; ++I) // 3 characters each: the zero unit is past byte 1 MiB
        Utf16 += std::string("N\0"
                             "1\0"
                             "\n\0",
                             6);
    // The G after the zero unit would show up as an extra line if reading went on.
    Utf16 += std::string("\0\0"
                         "G\0",
                         4);
    struct Case {
        std::string Bytes;
        std::int32_t Count;
    } Cases[] = {
        {Bytes + '\0' + Bytes, 300000},
        {Bytes + Ascii, 300000},
        {Utf16, 174763},
    };
    for (const auto& C : Cases) {
        WriteBytes(Dir.File("p.nc"), C.Bytes);
        TTextLines T;
        T.LoadFromFile(Dir.File("p.nc"));
        EXPECT_EQ(T.Count(), C.Count);
        // The last line is compared as well, since a line damaged at a block boundary or at the
        // end could leave the count right.
        EXPECT_EQ(T[T.Count() - 1], C.Count == 300000 ? "G1 X1" : "N1");
    }
}

TEST(TextLines, ABigFileTicksWhileItIsRead) {
    TTempDir Dir;
    const std::string Line = "G1 X1.234 Y5.678\n"; // 17 bytes
    std::string Bytes;
    // The division rounds down and the added line makes up for it, so the file is just longer than
    // two tick intervals. At 16 MiB each that is 1,973,791 lines or 33,554,447 bytes, 15 more than
    // 32 MiB.
    const std::size_t Lines = 2 * TTextLines::TickBytes / Line.size() + 1;
    Bytes.reserve(Lines * Line.size());
    for (std::size_t I = 0; I < Lines; ++I)
        Bytes += Line;
    WriteBytes(Dir.File("big.nc"), Bytes);
    int Ticks = 0;
    TTextLines T;
    T.LoadFromFile(Dir.File("big.nc"), TFileKinds::RegularOnly, [&Ticks] { ++Ticks; });
    EXPECT_GE(Ticks, 3); // every 16 MiB, and between the steps after the reading
    EXPECT_EQ(T.Count(), std::int32_t(Lines));
    EXPECT_EQ(T[T.Count() - 1], "G1 X1.234 Y5.678");
}

TEST(TextLines, ReloadingReplacesTheText) {
    TTextLines T;
    // The first text is far longer than the second, so anything left over from it would show.
    T.SetBytes(std::string(100000, 'x') + "\nlast");
    T.SetBytes("one\ntwo");
    EXPECT_EQ(LinesOf(T), (V{"one", "two"}));
    // The size counts the line end too: 3 + 1 + 3.
    EXPECT_EQ(T.TextBytes(), 7u);
    T.Clear();
    EXPECT_EQ(T.Count(), 0);
}

TEST(TextDecoding, DetectsTheEncoding) {
    // 9 is no possible mark length, so the 0 checked below must have been written by the call.
    std::size_t Bom = 9;
    EXPECT_EQ(DetectEncoding("G1", Bom), TTextEncoding::Utf8);
    EXPECT_EQ(Bom, 0u);
    EXPECT_EQ(DetectEncoding("\xEF\xBB\xBFG1", Bom), TTextEncoding::Utf8Bom);
    EXPECT_EQ(Bom, 3u);
    EXPECT_EQ(DetectEncoding("\xFF\xFEG", Bom), TTextEncoding::Utf16LE);
    EXPECT_EQ(DetectEncoding("\xFE\xFF\0G", Bom), TTextEncoding::Utf16BE);
    // A lone C0 is not UTF-8 and there is no mark, which leaves the single-byte encoding of the
    // locale.
    EXPECT_EQ(DetectEncoding("\xC0", Bom), LocaleSingleByteEncoding());
    EXPECT_TRUE(IsValidUtf8("plain ASCII long enough for the eight-byte steps"));
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80 \xE2\x82\xAC \xD0\xA4"));
    // F5 would start a code point above U+10FFFF. The eight ASCII letters before it put the fault
    // after a full eight-byte step.
    EXPECT_FALSE(IsValidUtf8("abcdefgh\xF5\x80\x80\x80"));
    // A three-byte sequence cut off after two bytes is invalid, even at the end of the text.
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));
}

} // namespace
