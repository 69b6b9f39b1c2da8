/*
 * Tests how option objects load from and save to an ini file: defaults, unreadable values, the cut
 * to each property's width, failed saves and simultaneous ones. A TVoxtrelOptions loads when it is
 * built with a file name, and SaveOptions writes the section in the order of the property list.
 * Assign carries the file name and section along with the values, so a copy saves to its source's
 * place. Expected texts pass through WithSeparator because the decimal separator follows the
 * environment of the run. The last test covers the system colours that some options may hold.
 */
#include "Colors.h"
#include "Errors.h"
#include "IniFile.h"
#include "LocaleFormat.h"
#include "TestFiles.h"
#include "VoxtrelOptions.h"

#include <gtest/gtest.h>

#include <barrier>
#include <csignal>
#include <cstdlib>
#include <future>
#include <sys/resource.h>

namespace {

// The separator that this run of the tests expects from its environment.
char ExpectedSeparator() {
    // Unset and empty both mean a point; otherwise the first character counts.
    const char* Sep = std::getenv("VOXTREL_EXPECT_DECIMAL_SEPARATOR");
    return Sep && *Sep ? Sep[0] : '.';
}

std::string WithSeparator(std::string Text) {
    // Replaces every point, so it suits only texts whose points are all decimal separators.
    for (char& C : Text)
        if (C == '.')
            C = LocaleDecimalSeparator();
    return Text;
}

// An option class with one property of every kind.
class TAllKinds : public TmoxOptionSaver {
public:
    // Values are loaded by an explicit LoadOptions call: during the base constructor a virtual
    // call could not yet reach the override below.
    explicit TAllKinds(const std::string& AFileName) : TmoxOptionSaver(AFileName, "TAllKinds") {}
    std::int8_t I8 = -3;
    std::uint8_t U8 = 200;
    std::int16_t I16 = -300;
    std::uint16_t U16 = 0xCCCC;
    // Above the signed range on purpose: the file holds it as -16777201, and loading must give the
    // same 32 bits back.
    std::uint32_t U32 = 0xFF00000F;
    bool B = true;
    float F32 = 0.1f;
    double F64 = 0.5;
    std::string S = "text";

protected:
    TPersistedProperties PersistedProperties() override {
        // The list holds pointers into this object, so it must not outlive it. Its order is the
        // order of the lines in the file.
        auto List = TmoxOptionSaver::PersistedProperties();
        List.insert(List.end(), {{"I8", &I8},
                                 {"U8", &U8},
                                 {"I16", &I16},
                                 {"U16", &U16},
                                 {"U32", &U32},
                                 {"B", &B},
                                 {"F32", &F32},
                                 {"F64", &F64},
                                 {"S", &S}});
        return List;
    }
};

class OptionsTest : public ::testing::Test {
protected:
    TTempDir Dir;
    std::string Name = Dir / "voxtrel.ini";
};

TEST_F(OptionsTest, TheEnvironmentChoosesTheDecimalSeparator) {
    EXPECT_EQ(LocaleDecimalSeparator(), ExpectedSeparator());
}

TEST_F(OptionsTest, WithoutAFileTheDefaultsHoldAndTheFirstSaveWritesThemInOrder) {
    TVoxtrelOptions O(Name);
    EXPECT_EQ(O.Section(), "Options");
    EXPECT_EQ(O.BackColor(), clBlack);
    // Red is the lowest byte of a colour: 255 + 255*256 + 128*65536 = 8454143, the CutColor in the
    // text below.
    EXPECT_EQ(O.CutColor(), RGBColor(255, 255, 128));
    EXPECT_EQ(O.FeedColor(), RGBColor(0, 255, 255));
    EXPECT_EQ(O.ArrowsSize(), 5);
    EXPECT_EQ(O.ArcSegmentSize(), 0.5);
    EXPECT_FALSE(std::filesystem::exists(Name)); // loading never creates the file
    O.SaveOptions();
    EXPECT_EQ(ReadBytes(Name), WithSeparator("[Options]\r\nBackColor=0\r\nArrowsSize=5\r\n"
                                             "ArrowsVisible=1\r\nCutColor=8454143\r\n"
                                             "FeedColor=16776960\r\nBoundLinePattern=4369\r\n"
                                             "FeedLinePattern=52428\r\nPickSensitiv=2\r\n"
                                             "SelFromColor=8454016\r\nSelToColor=255\r\n"
                                             "SelWidth=8\r\nShowFeed=1\r\n"
                                             "ArcSegmentSize=0.5\r\nSmoothSmallArcs=0\r\n"
                                             "RapidSpeed=5000\r\nAcceleration=500\r\n"
                                             "JunctionDeviation=0.01\r\n"
                                             "ExtendedDialect=0\r\nLanguage=ru\r\nColorBy=0\r\n"
                                             "PlaybackSpeed=10\r\nPlaybackRest=0\r\n"
                                             "ToolMarkerSize=24\r\n"));
}

TEST_F(OptionsTest, TheLanguageIsRussianOrEnglishAndAnUnknownOneReadsAsRussianButStays) {
    // The match is exact, so "EN" reads as Russian as well.
    const struct {
        const char* Stored;
        const char* Read;
    } Cases[] = {{"en", "en"}, {"ru", "ru"}, {"de", "ru"}, {"EN", "ru"}, {"", "ru"}};
    for (const auto& C : Cases) {
        const std::string File = std::string("[Options]\r\nLanguage=") + C.Stored + "\r\n";
        WriteBytes(Name, File);
        TVoxtrelOptions O(Name);
        EXPECT_EQ(O.Language(), C.Read) << C.Stored;
        // Goes through a copy to show that Assign hands on the stored text, not the language it
        // reads as; otherwise "de" would be saved as "ru".
        TVoxtrelOptions Copy;
        Copy.Assign(&O);
        Copy.SaveOptions();
        // The line end belongs to the search: without it the empty value would match any language.
        EXPECT_NE(ReadBytes(Name).find(std::string("Language=") + C.Stored + "\r\n"),
                  std::string::npos)
            << C.Stored;
    }
}

TEST_F(OptionsTest, PlaybackAndColourOptionsOutOfRangeReadAsTheDefaults) {
    // Speed 3 falls back to 10 although 0 and 1000 are accepted, so the valid speeds are not
    // simply a range. The marker accepts 4 and refuses 3 and 201, and it may be hexadecimal: 0x10
    // is 16. "1e3" is no integer.
    const struct {
        const char *ColorBy, *Speed, *Rest, *Marker;
        std::int32_t WantColorBy, WantSpeed, WantRest, WantMarker;
    } Table[] = {
        {"4", "1000", "1", "40", 4, 1000, 1, 40}, {"5", "0", "2", "4", 5, 0, 2, 4},
        {"6", "3", "3", "3", 0, 10, 0, 24},       {"-1", "-10", "-1", "201", 0, 10, 0, 24},
        {"x", "1e3", "", "0x10", 0, 10, 0, 16},
    };
    for (const auto& C : Table) {
        WriteBytes(Name, std::string("[Options]\nColorBy=") + C.ColorBy +
                             "\nPlaybackSpeed=" + C.Speed + "\nPlaybackRest=" + C.Rest +
                             "\nToolMarkerSize=" + C.Marker + "\n");
        const TVoxtrelOptions O(Name);
        EXPECT_EQ(O.ColorBy(), C.WantColorBy) << C.ColorBy;
        EXPECT_EQ(O.PlaybackSpeed(), C.WantSpeed) << C.Speed;
        EXPECT_EQ(O.PlaybackRest(), C.WantRest) << C.Rest;
        EXPECT_EQ(O.ToolMarkerSize(), C.WantMarker) << C.Marker;
        // The copy starts with defaults, so the first two rows show that the values really are
        // carried over.
        TVoxtrelOptions Copy;
        Copy.Assign(&O);
        EXPECT_EQ(Copy.ColorBy(), C.WantColorBy);
        EXPECT_EQ(Copy.PlaybackSpeed(), C.WantSpeed);
        EXPECT_EQ(Copy.PlaybackRest(), C.WantRest);
        EXPECT_EQ(Copy.ToolMarkerSize(), C.WantMarker);
    }
}

TEST_F(OptionsTest, LoadingKeepsDefaultsForMissingAndUnreadableValues) {
    // The separator this locale does not use, which makes ArcSegmentSize below unreadable in any
    // environment.
    const char Other = LocaleDecimalSeparator() == '.' ? ',' : '.';
    WriteBytes(Name, std::string("[options]\nBackColor=\nArrowsSize=0x1F\nPickSensitiv=$1F\n"
                                 "SelToColor=red\nBoundLinePattern=70000\nFeedLinePattern=-1\n"
                                 "ArrowsVisible=0\nShowFeed=2\nSmoothSmallArcs=256\n"
                                 "SelWidth=1e-2\nArcSegmentSize=0") +
                         Other + "25\nCutColor=-16777201\nFeedColor=12345678901\n");
    TVoxtrelOptions O(Name);
    EXPECT_EQ(O.BackColor(), clBlack);      // empty value
    EXPECT_EQ(O.ArrowsSize(), 31);          // 0x1F
    EXPECT_EQ(O.PickSensitiv(), 31);        // $1F
    EXPECT_EQ(O.SelToColor(), 0x000000FF);  // a word
    // 70000 - 65536 = 4464: an integer that fits 32 bits is cut to the property's width, not
    // refused.
    EXPECT_EQ(O.BoundLinePattern(), 4464);  // low 16 bits of 70000
    EXPECT_EQ(O.FeedLinePattern(), 0xFFFF); // -1 cut to 16 bits
    EXPECT_FALSE(O.ArrowsVisible());
    EXPECT_TRUE(O.ShowFeed());            // ordinal 2
    EXPECT_FALSE(O.SmoothSmallArcs());    // 256 cut to 8 bits
    EXPECT_FLOAT_EQ(O.SelWidth(), 0.01f); // 1e-2
    EXPECT_EQ(O.ArcSegmentSize(), 0.5);   // the other locale's separator
    EXPECT_EQ(O.CutColor(), -16777201);   // a system colour stays one
    // -16777201 is 0xFF00000F, system colour 15, and becomes a plain colour only here, when it is
    // resolved.
    EXPECT_EQ(ColorToRGB(O.CutColor()), RGBColor(240, 240, 240));
    // 12345678901 does not fit 32 bits, so nothing is cut and the default stays.
    EXPECT_EQ(O.FeedColor(), 0x00FFFF00); // beyond 32 bits
}

TEST_F(OptionsTest, EveryKindRoundTripsAndIsCutToItsWidth) {
    {
        TAllKinds A(Name);
        EXPECT_EQ(A.Section(), "TAllKinds");
        A.SaveOptions();
    }
    EXPECT_EQ(ReadBytes(Name), WithSeparator("[TAllKinds]\r\nI8=-3\r\nU8=200\r\nI16=-300\r\n"
                                             "U16=52428\r\nU32=-16777201\r\nB=1\r\n"
                                             "F32=0.100000001490116\r\nF64=0.5\r\nS=text\r\n"));
    TIniFile Ini(Name);
    // 255 is 0xFF, which is -1 in a signed byte.
    Ini.WriteString("TAllKinds", "I8", "255");
    Ini.WriteString("TAllKinds", "U8", "-1");
    // $18000 is 98304; its low 16 bits are 0x8000, which is -32768 when signed.
    Ini.WriteString("TAllKinds", "I16", "$18000");
    Ini.WriteString("TAllKinds", "F32", "1e300"); // too large for 32 bits
    Ini.WriteString("TAllKinds", "F64", WithSeparator("2.25"));
    Ini.WriteString("TAllKinds", "S", "");
    TAllKinds B(Name);
    B.LoadOptions();
    EXPECT_EQ(B.I8, -1);
    EXPECT_EQ(B.U8, 255);
    EXPECT_EQ(B.I16, -32768);
    EXPECT_EQ(B.U32, 0xFF00000Fu);
    // A float too large for the property is not cut like an integer: the current value stays.
    EXPECT_EQ(B.F32, 0.1f);
    EXPECT_EQ(B.F64, 2.25);
    EXPECT_EQ(B.S, ""); // present and empty: a text becomes empty
    Ini.DeleteKey("TAllKinds", "S");
    B.S = "kept";
    B.LoadOptions();
    EXPECT_EQ(B.S, "kept"); // missing: the current value stays
}

TEST_F(OptionsTest, AReadOnlyFileFailsOnTheErrorsEntryAndStaysAsItWas) {
    const std::string Before = "[Options]\r\nArrowsSize=7\r\n";
    WriteBytes(Name, Before);
    // Reading still works, but not even an "Errors" entry can be written, so the save raises
    // instead of recording the failure.
    MakeReadOnly(Name);
    TVoxtrelOptions O(Name);
    EXPECT_EQ(O.ArrowsSize(), 7);
    O.SetArrowsSize(9);
    try {
        O.SaveOptions();
        FAIL() << "saving a read-only file succeeded";
    } catch (const EFileError& E) {
        EXPECT_NE(std::string(E.what()).find(Name), std::string::npos) << E.what();
    }
    EXPECT_EQ(ReadBytes(Name), Before);
}

// A file size limit lets the write of one large value fail while the small "Errors" entry
// still fits: the failure is recorded under the first property, not reported, and nothing of
// the section is written.
TEST_F(OptionsTest, AFailedWriteIsRecordedUnderErrorsAndWritesNothingElse) {
    class TThree : public TmoxOptionSaver {
    public:
        explicit TThree(const std::string& AFileName) : TmoxOptionSaver(AFileName, "Three") {}
        std::int32_t A = 1;
        // Twice the limit set below, so the section cannot be written while a short entry can.
        std::string Big = std::string(8192, 'x');
        std::int32_t C = 3;

    protected:
        TPersistedProperties PersistedProperties() override {
            // A stands first, so the failure is recorded under A although Big is the value that
            // does not fit.
            return {{"A", &A}, {"Big", &Big}, {"C", &C}};
        }
    } Three(Name);
    struct rlimit Old;
    getrlimit(RLIMIT_FSIZE, &Old);
    // By default this signal ends the process; ignored, it lets the write fail with an error that
    // the code can handle.
    auto OldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit Small = Old;
    // Only the soft limit is lowered, so the old one can be set again without privileges.
    Small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &Small);
    // The macro catches exceptions and does not leave the test, so the two lines that restore the
    // limit and the handler run in either case. Both apply to the whole process and would
    // otherwise affect later tests.
    EXPECT_NO_THROW(Three.SaveOptions());
    setrlimit(RLIMIT_FSIZE, &Old);
    signal(SIGXFSZ, OldHandler);
    EXPECT_EQ(ReadBytes(Name), "[Errors]\r\nA=0\r\n");
}

// Two windows that save their options at the same moment, into a new file and over an old
// one: the file afterwards holds one window's whole set, never a part of it or a mixture.
TEST_F(OptionsTest, SavesAtTheSameMomentLeaveOneWholeSet) {
    TVoxtrelOptions A(Name), B(Name);
    // The three changed values lie far apart in the property list, so a file mixed from both sets
    // would match neither text.
    B.SetBackColor(RGBColor(1, 2, 3));
    B.SetPickSensitiv(3);
    B.SetJunctionDeviation(0.05);
    const auto SavedAlone = [&](TVoxtrelOptions& O) {
        // Starts without a file, so that nothing of an earlier save gets into the reference text.
        std::filesystem::remove(Name);
        O.SaveOptions();
        return ReadBytes(Name);
    };
    const std::string AText = SavedAlone(A), BText = SavedAlone(B);
    for (int Round = 0; Round < 100; ++Round) {
        // Even rounds race to create the file, odd ones to replace the file of the round before.
        if (Round % 2 == 0)
            std::filesystem::remove(Name);
        std::barrier Start(2);
        // The async policy is required: a deferred task would run only at get(), and this thread
        // would wait at the barrier for ever.
        auto Other = std::async(std::launch::async, [&] {
            Start.arrive_and_wait();
            A.SaveOptions();
        });
        Start.arrive_and_wait();
        B.SaveOptions();
        // Waits for the other save and rethrows its exception; the file must not be read before
        // both are done.
        Other.get();
        const std::string Text = ReadBytes(Name);
        ASSERT_TRUE(Text == AText || Text == BText) << "round " << Round << ":\n" << Text;
    }
}

TEST_F(OptionsTest, AFolderInPlaceOfTheFileFailsTheSave) {
    std::filesystem::create_directory(Name);
    // Loading from a folder does not raise; the failure appears only on saving.
    TVoxtrelOptions O(Name);
    EXPECT_THROW(O.SaveOptions(), EFileError);
    EXPECT_TRUE(std::filesystem::is_directory(Name));
}

// A folder that cannot be made (here its parent is a file, which stops the superuser too):
// the save names the folder and the reason, not the file that could then not be written.
TEST_F(OptionsTest, AFolderThatCannotBeCreatedFailsTheSaveWithItsNameAndReason) {
    WriteBytes(Dir / "plain", "a file, no folder");
    const std::string Folder = Dir / "plain/voxtrel";
    // The constructor tries to make the folder but does not raise when it cannot, so the program
    // can still run on defaults.
    TVoxtrelOptions O(Folder + "/voxtrel.ini");
    try {
        O.SaveOptions();
        FAIL() << "saving into a folder that cannot be made succeeded";
    } catch (const EFileError& E) {
        EXPECT_EQ(std::string(E.what()),
                  "Cannot create folder \"" + Folder + "\". Not a directory");
    }
    EXPECT_EQ(ReadBytes(Dir / "plain"), "a file, no folder");
}

TEST_F(OptionsTest, AnEmptyPropertyListNeverTouchesTheFile) {
    // Inherits the constructors and leaves the property list as the base class has it, which is
    // empty. The section then has the base class's name.
    struct TNoOptions : TmoxOptionSaver {
        using TmoxOptionSaver::TmoxOptionSaver;
    } N(Name);
    EXPECT_EQ(N.Section(), "TmoxOptionSaver");
    N.LoadOptions();
    N.SaveOptions();
    EXPECT_FALSE(std::filesystem::exists(Name));
}

TEST_F(OptionsTest, CreatingMakesTheFolderAndTheDefaultObjectHasNoFile) {
    const std::string Deep = Dir / "a/b/voxtrel.ini";
    TVoxtrelOptions O(Deep);
    // Building the object makes the missing parent folders too, but leaves the file itself to the
    // first save.
    EXPECT_TRUE(std::filesystem::is_directory(Dir / "a/b"));
    EXPECT_FALSE(std::filesystem::exists(Deep));
    TVoxtrelOptions Defaults;
    EXPECT_EQ(Defaults.FileName(), "");
    EXPECT_EQ(Defaults.Section(), "Options");
    EXPECT_EQ(Defaults.SelWidth(), 8.0f);
}

TEST_F(OptionsTest, AssignCopiesFileSectionAndValues) {
    TVoxtrelOptions Target(Name);
    Target.SetArrowsSize(3);
    // Null is accepted and changes nothing.
    Target.Assign(nullptr);
    EXPECT_EQ(Target.ArrowsSize(), 3);
    EXPECT_EQ(Target.FileName(), Name);

    const std::string OtherName = Dir / "other.ini";
    TVoxtrelOptions Source(OtherName);
    Source.SetSection("Copy");
    Source.SetBackColor(RGBColor(1, 2, 3));
    Source.SetSelWidth(2.5f);
    Source.SetFeedLinePattern(0x00FF);
    Source.SetSmoothSmallArcs(true);
    Source.SetRapidSpeed(8000);
    Source.SetAcceleration(0);
    Source.SetJunctionDeviation(0.05);
    Source.SetExtendedDialect(true);
    Target.Assign(&Source);
    EXPECT_EQ(Target.BackColor(), RGBColor(1, 2, 3));
    // Target held 3, and Source was never given a size: defaults are copied like values that were
    // set.
    EXPECT_EQ(Target.ArrowsSize(), 5);
    EXPECT_EQ(Target.SelWidth(), 2.5f);
    EXPECT_EQ(Target.FeedLinePattern(), 0x00FF);
    EXPECT_TRUE(Target.SmoothSmallArcs());
    EXPECT_EQ(Target.RapidSpeed(), 8000);
    EXPECT_EQ(Target.Acceleration(), 0);
    EXPECT_EQ(Target.JunctionDeviation(), 0.05);
    EXPECT_TRUE(Target.ExtendedDialect());
    Target.SaveOptions(); // to the other file and section
    // Target now has the file name of Source, so its own file is never created.
    EXPECT_FALSE(std::filesystem::exists(Name));
    EXPECT_EQ(TIniFile(OtherName).ReadInteger("Copy", "BackColor", -1), RGBColor(1, 2, 3));
}

TEST(ColorsTest, SystemColoursResolveThroughTheInstalledResolver) {
    // A top byte of 0xFF marks a system colour and the low byte is its index. An index without an
    // entry, here 0x63, gives black.
    struct Case {
        TColor Color;
        TColor Expected;
    } Cases[] = {
        {RGBColor(1, 2, 3), RGBColor(1, 2, 3)},
        {static_cast<TColor>(0xFF00000F), RGBColor(240, 240, 240)}, // button face
        {static_cast<TColor>(0xFF000005), clWhite},                 // window
        {static_cast<TColor>(0xFF000008), clBlack},                 // window text
        {static_cast<TColor>(0xFF00000D), RGBColor(0, 120, 215)},   // highlight
        {static_cast<TColor>(0xFF00000E), clWhite},                 // highlight text
        {static_cast<TColor>(0xFF000063), clBlack},                 // no such index
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ColorToRGB(C.Color), C.Expected) << std::hex << C.Color;
    // The resolver is shared by the whole process and gets the bare index: 0xFF00000F passes 15.
    // Plain colours do not go through it.
    SetSystemColorResolver([](int Index) { return RGBColor(Index, 0, 0); });
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0xFF00000F)), RGBColor(15, 0, 0));
    EXPECT_EQ(ColorToRGB(RGBColor(1, 2, 3)), RGBColor(1, 2, 3));
    // An empty function brings the built-in colours back; without this, later code in the process
    // would still get the test's colours.
    SetSystemColorResolver({});
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0xFF00000F)), RGBColor(240, 240, 240));
}

} // namespace
