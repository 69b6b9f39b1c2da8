/*
 * Runs the ini file class against real files in a temporary folder and compares whole file
 * contents byte for byte, so layout and line ends are tested along with values. Tests put raw text
 * on disk with WriteBytes, call one TIniFile object, and read the result back through that object
 * or with ReadBytes. The object holds a name and no cached contents, which is why a test may
 * rewrite the file between two calls. Lookups ignore case, and a write leaves the file with CRLF
 * line ends.
 */
#include "IniFile.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // The order of these members matters: Name is built from Dir and Ini from Name, and members
    // are initialized in the order of their declaration.
    TTempDir Dir;
    std::string Name = Dir / "voxtrel.ini";
    TIniFile Ini{Name};
};

TEST_F(IniFileTest, ReadsNamesWithoutCaseAndValuesWithoutBlanks) {
    // The byte order mark stands right before the first section, so a reader that kept it would
    // not find [Options]. LF and CRLF ends are mixed on purpose.
    WriteBytes(Name, "\xEF\xBB\xBF[Options]\nBackColor = 12 \n\n[mru]\r\nItem0=/a b/c.nc\r\n"
                     "Empty=\r\nNoEquals\r\n");
    // "Empty=" is a key with an empty value and gives "", while "NoEquals" is no key and gives the
    // default. Item0 asked for in Options gives the default too: a key counts only in its own
    // section.
    struct Case {
        const char *Section, *Key, *Expected;
    } Cases[] = {
        {"options", "backcolor", "12"}, {"OPTIONS", "BackColor", "12"},
        {"MRU", "item0", "/a b/c.nc"},  {"Mru", "Empty", ""},
        {"Mru", "NoEquals", "dflt"},    {"Options", "Item0", "dflt"},
        {"Other", "BackColor", "dflt"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "dflt"), C.Expected)
            << C.Section << "/" << C.Key;
    // Names come back in file order and in the file's own spelling, whatever the case of the
    // request.
    EXPECT_EQ(Ini.ReadSection("MRU"), (std::vector<std::string>{"Item0", "Empty"}));
    EXPECT_EQ(Ini.ReadSections(), (std::vector<std::string>{"Options", "mru"}));
    EXPECT_TRUE(Ini.ValueExists("mru", "EMPTY"));
    EXPECT_FALSE(Ini.ValueExists("mru", "Item1"));
    EXPECT_FALSE(TIniFile(Dir / "missing.ini").SectionExists("Options"));
}

TEST_F(IniFileTest, WritesInPlaceAtSectionEndAndNewSectionsAtFileEnd) {
    // Reading where even the folder is missing gives the default and does not raise; only writing
    // there fails.
    TIniFile Missing(Dir / "sub-missing/x.ini");
    EXPECT_EQ(Missing.ReadString("A", "B", "none"), "none");

    Ini.WriteString("Options", "A", "1"); // creates the file
    EXPECT_EQ(ReadBytes(Name), "[Options]\r\nA=1\r\n");
    WriteBytes(Name, "; note\n[Options]\nA=1\nB=2\n\n[MRU]\nItem0=x\n");
    // The whole line is replaced, so the key takes the spelling of the call: "B=2" becomes "b=20".
    Ini.WriteString("options", "b", "20");        // replaced where it stands
    // The new entry goes before the blank line that ends the section, so the gap before [MRU]
    // stays.
    Ini.WriteString("OPTIONS", "C", "3");         // after the last entry of its section
    Ini.WriteString("Errors", "ArrowsSize", "0"); // a new section at the end
    Ini.WriteInteger("MRU", "Item1", -5);
    EXPECT_EQ(ReadBytes(Name), "; note\r\n[Options]\r\nA=1\r\nb=20\r\nC=3\r\n\r\n"
                               "[MRU]\r\nItem0=x\r\nItem1=-5\r\n[Errors]\r\nArrowsSize=0\r\n");

    Ini.DeleteKey("mru", "ITEM0");
    // Erasing takes the header, the entries and the blank line after them; the note above the
    // header stays.
    Ini.EraseSection("options");
    EXPECT_EQ(ReadBytes(Name), "; note\r\n[MRU]\r\nItem1=-5\r\n[Errors]\r\nArrowsSize=0\r\n");
    // CR and LF each become a blank, hence two blanks in the result. Written raw, the break would
    // start a new line of the file.
    Ini.WriteString("MRU", "Item2", "two\r\nlines");
    EXPECT_EQ(Ini.ReadString("MRU", "Item2", ""), "two  lines");
}

// Several keys at once land where the same keys written one by one would.
TEST_F(IniFileTest, SeveralKeysInOneWriteFollowTheRulesOfOne) {
    const std::string Before = "; note\n[Options]\nA=1\nB=2\n\n[MRU]\nCount=3\nFile1=x\n";
    WriteBytes(Name, Before);
    Ini.WriteStrings("options", {{"b", "20"}, {"C", "3"}, {"D", "4"}});
    Ini.WriteStrings("Errors", {{"ArrowsSize", "0"}, {"Two", "a\r\nb"}});
    Ini.WriteStrings("Empty", {}); // nothing to write: no section either
    const std::string OneByOne = ReadBytes(Name);
    // Both ways must start from the same bytes, or the comparison would prove nothing.
    WriteBytes(Name, Before);
    Ini.WriteString("options", "b", "20");
    Ini.WriteString("options", "C", "3");
    Ini.WriteString("options", "D", "4");
    Ini.WriteString("Errors", "ArrowsSize", "0");
    Ini.WriteString("Errors", "Two", "a\r\nb");
    EXPECT_EQ(OneByOne, ReadBytes(Name));
    EXPECT_EQ(OneByOne, "; note\r\n[Options]\r\nA=1\r\nb=20\r\nC=3\r\nD=4\r\n\r\n"
                        "[MRU]\r\nCount=3\r\nFile1=x\r\n[Errors]\r\nArrowsSize=0\r\nTwo=a  b\r\n");

    // A replaced section holds the new entries only, at the end of the file.
    Ini.ReplaceSection("mru", {{"Count", "9"}, {"File1", "y"}});
    // An empty list for a section that does not exist adds no header, while "mru" above moves from
    // the middle to the end and takes the new spelling.
    Ini.ReplaceSection("Missing", {});
    EXPECT_EQ(ReadBytes(Name), "; note\r\n[Options]\r\nA=1\r\nb=20\r\nC=3\r\nD=4\r\n\r\n"
                               "[Errors]\r\nArrowsSize=0\r\nTwo=a  b\r\n"
                               "[mru]\r\nCount=9\r\nFile1=y\r\n");
}

TEST_F(IniFileTest, ReadsTheFileAnewOnEveryCall) {
    Ini.WriteString("S", "K", "old");
    EXPECT_EQ(Ini.ReadString("S", "K", ""), "old");
    // Changed behind the object's back: a cached copy would still answer "old".
    WriteBytes(Name, "[S]\nK=new\n");
    EXPECT_EQ(Ini.ReadString("S", "K", ""), "new");
}

TEST_F(IniFileTest, ValuesAreReadUpTo2047Characters) {
    const std::string Ascii(3000, 'a');
    std::string Cyrillic;
    for (int I = 0; I < 2100; ++I)
        Cyrillic += "ж";
    Ini.WriteString("S", "Ascii", Ascii);
    Ini.WriteString("S", "Cyrillic", Cyrillic);
    EXPECT_EQ(Ini.ReadString("S", "Ascii", ""), Ascii.substr(0, 2047));
    // The limit counts characters, not bytes. This letter takes two bytes in UTF-8, so 2047
    // characters are 4094 bytes.
    EXPECT_EQ(Ini.ReadString("S", "Cyrillic", ""), Cyrillic.substr(0, 2047 * 2));
    EXPECT_NE(ReadBytes(Name).find(Ascii), std::string::npos); // written whole
}

TEST_F(IniFileTest, IntegersInDecimalAndHexadecimal) {
    // Hexadecimal fills 32 bits and may turn negative: $FF00000F is 4278190095, less 4294967296
    // gives -16777201. Decimal 2147483648 is one past the largest value and gives the default.
    WriteBytes(Name, "[S]\nHex1=0x1F\nHex2=$1F\nHex3=0X1f\nWord=abc\nBig=2147483648\n"
                     "Sys=$FF00000F\nNeg=-7\nEmpty=\n");
    struct Case {
        const char* Key;
        std::int32_t Expected;
    } Cases[] = {{"Hex1", 31}, {"Hex2", 31},       {"Hex3", 31},  {"Word", 99}, {"Big", 99},
                 {"Neg", -7},  {"Sys", -16777201}, {"Empty", 99}, {"Gone", 99}};
    for (const auto& C : Cases)
        EXPECT_EQ(Ini.ReadInteger("S", C.Key, 99), C.Expected) << C.Key;
}

TEST_F(IniFileTest, ARefusedWriteRaisesAndKeepsTheFile) {
    const std::string Before = "[S]\r\nK=1\r\n";
    WriteBytes(Name, Before);
    MakeReadOnly(Name);
    struct Case {
        const char* What;
        std::function<void()> Write;
    } Cases[] = {
        {"WriteString", [&] { Ini.WriteString("S", "K", "2"); }},
        {"WriteInteger", [&] { Ini.WriteInteger("T", "K", 2); }},
        {"DeleteKey", [&] { Ini.DeleteKey("S", "K"); }},
        {"EraseSection", [&] { Ini.EraseSection("S"); }},
        {"WriteStrings",
         [&] {
             Ini.WriteStrings("S", {{"K", "2"}, {"L", "3"}});
         }},
        {"ReplaceSection",
         [&] {
             Ini.ReplaceSection("S", {{"K", "2"}});
         }},
    };
    for (const auto& C : Cases) {
        try {
            C.Write();
            // Does not leave the test, so the remaining operations are still tried.
            ADD_FAILURE() << C.What << " wrote a read-only file";
        } catch (const EFileError& E) {
            EXPECT_NE(std::string(E.what()).find("\"" + Name + "\""), std::string::npos)
                << E.what();
        }
        // Checked after each operation, so damage is reported under the one that did it.
        EXPECT_EQ(ReadBytes(Name), Before) << C.What;
    }
    // WriteString does not create missing folders.
    EXPECT_THROW(TIniFile(Dir / "no/such/folder.ini").WriteString("S", "K", "1"), EFileError);
}

} // namespace
