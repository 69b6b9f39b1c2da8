// Runs the built executable as a user would: exit codes, messages and written files.
#include "RunVoxtrel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

const std::string Data = VOXTREL_SOURCE_DIR "/tests/golden/corner";

// GoogleTest builds a new fixture object for each test, so each one starts with a fresh folder
// holding just corner.nc, and files written by one test cannot reach another.
class CommandLineTest : public ::testing::Test {
protected:
    // The program is copied so that the commands can name it without a path: RunVoxtrel changes
    // into this folder first, and messages repeat the name as it was given.
    void SetUp() override { std::filesystem::copy_file(Data + "/corner.nc", Path("corner.nc")); }

    // Runs voxtrel in the test folder with Args (a shell word list) and no display at all.
    TRun Run(const std::string& Args, const std::string& Locale = "C") {
        return RunVoxtrel(Dir.Path().string(), Args, Locale);
    }

    // The test process itself does not change folder, so its own file accesses need this full
    // path, while Args use bare names.
    std::string Path(const std::string& Name) const { return Dir / Name; }

    TTempDir Dir;
};

// Status 2 is kept for a command line that makes no sense, as opposed to 1 for a command that
// failed while running. The usage goes to standard error and standard output stays empty.
TEST_F(CommandLineTest, UsageErrorsExitWith2AndTheUsage) {
    const char* Cases[] = {
        "--export corner.txt corner.nc",
        "--export corner.bmp2 corner.nc",
        "--export corner.dxf",
        "--export",
        "--info",
        "--info corner.nc other.nc",
        "--info corner.nc --export corner.dxf",
        "--check",
        "--check corner.nc --info",
        "--check=yes corner.nc",
        "--check corner.nc other.nc",
        "--bogus corner.nc",
        "--info corner.nc --arc-segment-size abc",
        "--info corner.nc --arc-segment-size 0",
        "--info=yes corner.nc",
        "--ini",
        "corner.nc --smooth-small-arcs",
    };
    for (const char* Args : Cases) {
        const TRun R = Run(Args);
        EXPECT_EQ(R.Code, 2) << Args;
        EXPECT_NE(R.Err.find("usage: voxtrel"), std::string::npos) << Args;
        EXPECT_EQ(R.Out, "") << Args;
    }
    // The first case names this file, and a refused extension must not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(Path("corner.txt")));
}

// Standard error is compared whole, so the program's prefix, the system's reason and the closing
// newline are all fixed, and a usage text added to it would fail the test.
TEST_F(CommandLineTest, FailuresExitWith1AndTheErrorsText) {
    // The open parenthesis is on the second line. The prefix counts lines from 1 and says 2, while
    // the number inside the message counts from 0 and says 1.
    std::ofstream(Path("parens.nc"), std::ios::binary) << "G0 X1\r\nG1 (no end X2\r\n";
    std::ofstream(Path("locked.cor"), std::ios::binary) << "keep";
    // Takes the write permission from the owner too. The mode does not bind root, so this case
    // presumes an ordinary user.
    chmod(Path("locked.cor").c_str(), 0444);
    struct Case {
        std::string Args, Err;
    } Cases[] = {
        {"--info missing.nc",
         "voxtrel: Cannot open file \"missing.nc\". No such file or directory\n"},
        {"--export x.dxf missing.nc",
         "voxtrel: Cannot open file \"missing.nc\". No such file or directory\n"},
        {"--info parens.nc", "voxtrel: parens.nc:2: Не парные круглые скобки в строке 1\n"},
        {"--check parens.nc", "voxtrel: parens.nc:2: Не парные круглые скобки в строке 1\n"},
        {"--check missing.nc",
         "voxtrel: Cannot open file \"missing.nc\". No such file or directory\n"},
        {"--export locked.cor corner.nc",
         "voxtrel: Cannot create file \"locked.cor\". Permission denied\n"},
        {"--export no/such/folder.dxf corner.nc",
         "voxtrel: Cannot create file \"no/such/folder.dxf\". No such file or directory\n"},
    };
    for (const auto& C : Cases) {
        const TRun R = Run(C.Args);
        EXPECT_EQ(R.Code, 1) << C.Args;
        EXPECT_EQ(R.Err, C.Err) << C.Args;
    }
    // A refused export must leave the old contents of its target as they were.
    EXPECT_EQ(ReadBytes(Path("locked.cor")), "keep");
    // The input is missing in that case, so no output may appear either.
    EXPECT_FALSE(std::filesystem::exists(Path("x.dxf")));
}

// The extension picks the format in any mix of cases, while the file is created under the name
// exactly as typed. The DXF case under the Russian locale is compared with the same golden file,
// so DXF numbers keep their decimal point there.
TEST_F(CommandLineTest, ExportsMatchTheGoldenFiles) {
    struct Case {
        std::string Args, Output, Golden, Locale;
    } Cases[] = {
        {"--export corner.cor corner.nc", "corner.cor", "corner.cor", "C"},
        {"--export CORNER.COR corner.nc", "CORNER.COR", "corner.cor", "C"},
        {"--export corner.dxf corner.nc", "corner.dxf", "corner.dxf", "C"},
        {"--export corner.Dxf corner.nc", "corner.Dxf", "corner.dxf", "ru_RU.UTF-8"},
    };
    for (const auto& C : Cases) {
        // No none.ini exists in the folder, so the run uses the default options, which the golden
        // files presume.
        const TRun R = Run(C.Args + " --ini none.ini", C.Locale);
        EXPECT_EQ(R.Code, 0) << C.Args << ": " << R.Err;
        // Joining both streams checks in one step that a successful export prints nothing.
        EXPECT_EQ(R.Out + R.Err, "") << C.Args;
        EXPECT_EQ(ReadBytes(Path(C.Output)), ReadBytes(Data + "/" + C.Golden)) << C.Args;
    }
    // The coordinates follow the locale's decimal separator.
    ASSERT_EQ(Run("--export comma.cor corner.nc --ini none.ini", "ru_RU.UTF-8").Code, 0);
    std::string Golden = ReadBytes(Data + "/corner.cor");
    // The decimal separator is the one difference expected, so the golden text with each point
    // turned into a comma must match byte for byte.
    std::replace(Golden.begin(), Golden.end(), '.', ',');
    EXPECT_EQ(ReadBytes(Path("comma.cor")), Golden);
    EXPECT_FALSE(std::filesystem::exists(Path("none.ini"))); // options are never written
}

TEST_F(CommandLineTest, InfoHelpAndVersion) {
    const TRun Info = Run("--info corner.nc");
    EXPECT_EQ(Info.Code, 0) << Info.Err;
    // The report is compared whole, so its order and rounding are fixed as well. The 33 entries
    // are 29 with coordinates plus 4 machine functions, the radius 13.75 is half the largest side
    // 27.50, and 10.2 seconds appear as 0:00:10.
    EXPECT_EQ(Info.Out, "lines: 15\nentries: 33\ncoordinate entries: 29\n"
                        "machine-function entries: 4\n"
                        "Имя: corner.nc\nТочек: 29\nКривых: 3\nСегментов: 27\n"
                        "Ш x Г x В: 27.50 x 17.75 x 6.50\nПозиция: 8.75 ; 3.88 ; 1.75\n"
                        "Радиус: 13.75\n"
                        "ignored lines: 0\n"
                        "run time: 0:00:10\nrun time seconds: 10.2\n");
    const TRun Help = Run("--help");
    EXPECT_EQ(Help.Code, 0);
    // Only the first line is fixed, so the rest of the help can change without touching this test.
    EXPECT_TRUE(Help.Out.starts_with("usage: voxtrel [--ini FILE] [PROGRAM]\n")) << Help.Out;
    const TRun Version = Run("--version");
    EXPECT_EQ(Version.Code, 0);
    EXPECT_EQ(Version.Out, "voxtrel " VOXTREL_VERSION "\n");
}

TEST_F(CommandLineTest, OptionsComeFromTheFileAndTheFlagsOverrideThem) {
    // The text is kept in a variable because the end of the test compares the file with it, line
    // ends included.
    const std::string Ini = "[Options]\r\nArcSegmentSize=5\r\nSmoothSmallArcs=0\r\n"
                            "ShowFeed=0\r\nFeedColor=255\r\nCutColor=65280\r\n";
    std::ofstream(Path("opts.ini"), std::ios::binary) << Ini;
    // Entries carries a newline on both sides: the first keeps it from matching "coordinate
    // entries: ", the last from matching a longer number such as 120. In the cases, smoothing
    // lifts the count from 12 to 15, and of two opposite flags the later one wins.
    struct Case {
        std::string Args, Entries;
    } Cases[] = {
        {"--info corner.nc --ini opts.ini", "\nentries: 12\n"}, // 5 mm segments: 2 + 1
        {"--info corner.nc --ini=opts.ini --arc-segment-size 0.5", "\nentries: 33\n"},
        {"--info corner.nc --ini opts.ini --smooth-small-arcs", "\nentries: 15\n"}, // 3 + 3
        {"--info corner.nc --ini opts.ini --smooth-small-arcs --no-smooth-small-arcs",
         "\nentries: 12\n"},
    };
    for (const auto& C : Cases) {
        const TRun R = Run(C.Args);
        EXPECT_EQ(R.Code, 0) << C.Args << ": " << R.Err;
        EXPECT_NE(R.Out.find(C.Entries), std::string::npos) << C.Args << "\n" << R.Out;
    }
    ASSERT_EQ(Run("--export opts.dxf corner.nc --ini opts.ini").Code, 0);
    const std::string Dxf = ReadBytes(Path("opts.dxf"));
    // CutColor 65280 is pure green, which is colour number 3 in DXF.
    EXPECT_NE(Dxf.find("2\r\nCUT\r\n70\r\n64\r\n62\r\n3\r\n"), std::string::npos);
    // FeedColor 255 has only its low byte set, which is red here and colour number 1. ShowFeed=0
    // turns the layer off, which DXF expresses by a negative colour number, hence -1.
    EXPECT_NE(Dxf.find("2\r\nFEED\r\n70\r\n64\r\n62\r\n-1\r\n"), std::string::npos);
    EXPECT_EQ(ReadBytes(Path("opts.ini")), Ini); // never written
}

TEST_F(CommandLineTest, RunTimeFollowsTheOptionsAndNamesWhatItLeavesOut) {
    // Without ramps: 48.52 mm of cutting at F300 and 15.16 mm of rapids at 6000 mm/min.
    std::ofstream(Path("plain.ini"), std::ios::binary)
        << "[Options]\r\nRapidSpeed=6000\r\nAcceleration=0\r\n";
    // The first move has no feed yet, so its 10 mm are reported as untimed. The rapid back takes
    // 10 / 6000 min = 0.1 s and the last move 5 / 60 min = 5 s, together 5.1.
    std::ofstream(Path("nofeed.nc"), std::ios::binary) << "G1 X10\nG0 X0\nG1 X5 F60\n";
    // Too small to time a move: the default rapid speed and no ramps, as 0 gives.
    std::ofstream(Path("tiny.ini"), std::ios::binary)
        << "[Options]\r\nRapidSpeed=1e-300\r\nAcceleration=4,9e-324\r\n";
    // For corner.nc with plain.ini, 48.52 mm at 300 mm/min take 9.70 s and 15.16 mm at 6000 take
    // 0.15 s, which gives 9.86, shown as 9.9 and as 0:00:10.
    struct Case {
        std::string Args, Tail;
    } Cases[] = {
        {"--info corner.nc --ini plain.ini", "run time: 0:00:10\nrun time seconds: 9.9\n"},
        {"--info nofeed.nc --ini plain.ini", "run time: 0:00:05\nrun time seconds: 5.1\n"
                                             "untimed cutting moves: 1, 10.00 mm before any F\n"},
        {"--info corner.nc --ini tiny.ini", "run time: 0:00:10\nrun time seconds: 9.9\n"},
    };
    for (const auto& C : Cases) {
        // Under this locale the decimal separator is a comma, yet the run time is expected with a
        // point, unlike the coordinates of a .cor export.
        const TRun R = Run(C.Args, "ru_RU.UTF-8");
        EXPECT_EQ(R.Code, 0) << C.Args << ": " << R.Err;
        // The run time closes the report, followed only by the untimed moves when there are any,
        // so comparing the end is enough.
        EXPECT_TRUE(R.Out.ends_with(C.Tail)) << C.Args << "\n" << R.Out;
    }
}

TEST_F(CommandLineTest, CheckNamesEachLineWithSomethingIgnored) {
    std::ofstream(Path("odd.nc"), std::ios::binary)
        << "G21 G90 G17\r\nG90 G0 X0 Y0\r\nG1 Z-1 F100\r\nG2 X10 Y0 R5\r\n/G0 X5\r\n";
    const TRun Check = Run("--check odd.nc --ini none.ini");
    // Status 3 means that the check ran and found something ignored. It is no error, so standard
    // error stays empty.
    EXPECT_EQ(Check.Code, 3) << Check.Err;
    EXPECT_EQ(Check.Out, "odd.nc:2: Второе G-слово в строке не учтено; Координаты в строке без "
                         "перемещения не учтены\n"
                         "odd.nc:4: Дуга по радиусу R не построена\n"
                         "odd.nc:5: Строка с «/» пропущена\n");
    EXPECT_EQ(Check.Err, "");
    const TRun Info = Run("--info odd.nc --ini none.ini");
    // The same findings do not change the status of --info, only that of --check.
    EXPECT_EQ(Info.Code, 0) << Info.Err;
    EXPECT_NE(Info.Out.find("\nignored lines: 3\n"
                            "ignored later-g-word: 1 (Второе G-слово в строке не учтено)\n"
                            "ignored coordinates-unused: 1 (Координаты в строке без перемещения "
                            "не учтены)\n"
                            "ignored arc-by-radius: 1 (Дуга по радиусу R не построена)\n"
                            "ignored block-delete: 1 (Строка с «/» пропущена)\nrun time: "),
              std::string::npos)
        << Info.Out;
    // A program with nothing ignored gives status 0 and no output at all. The segment size is a
    // valid flag for --check too.
    const TRun Clean = Run("--check corner.nc --arc-segment-size 2");
    EXPECT_EQ(Clean.Code, 0) << Clean.Err;
    EXPECT_EQ(Clean.Out + Clean.Err, "");
}

// The option Language=en gives the reasons of --check, the captions of --info and the errors in
// English; the machine-readable lines stay as they are, and without the option (or with one
// the program does not know) everything stays Russian.
TEST_F(CommandLineTest, TheTextsForTheUserFollowTheLanguageOfTheOptions) {
    std::ofstream(Path("odd.nc"), std::ios::binary) << "G0 X1\r\nG2 X5 Y5 R3\r\nG1 X2 A5\r\n";
    std::ofstream(Path("bad.nc"), std::ios::binary) << "G0 X1\r\n(open\r\n";
    // The bracketed expression is evaluated only in the extended dialect, so the runs that expect
    // the division error ask for that dialect.
    std::ofstream(Path("ngc.nc"), std::ios::binary) << "G0 X1\nG0 X[1/0]\n";
    std::ofstream(Path("en.ini"), std::ios::binary) << "[Options]\r\nLanguage=en\r\n";
    std::ofstream(Path("xx.ini"), std::ios::binary) << "[Options]\r\nLanguage=xx\r\n";
    const TRun Check = Run("--check odd.nc --ini en.ini");
    EXPECT_EQ(Check.Code, 3);
    EXPECT_EQ(Check.Out, "odd.nc:2: Arc given by radius R not drawn\n"
                         "odd.nc:3: Axes A, B, C, U, V, W not shown\n");
    const TRun Info = Run("--info odd.nc --ini en.ini");
    // A leading newline ties a text to the start of a line; "lines: 3" has none because it opens
    // the report. Points is 2 for three lines, as the arc given by radius adds no point.
    for (const char* Line :
         {"lines: 3\n", "\nName: odd.nc\n", "\nPoints: 2\n", "\nCurves: ", "\nSegments: ",
          "\nW x H x D: ", "\nPosition: ", "\nRadius: ", "\nignored lines: 2\n",
          "\nignored arc-by-radius: 1 (Arc given by radius R not drawn)\n", "\nrun time seconds: "})
        EXPECT_NE(Info.Out.find(Line), std::string::npos) << Line << " in " << Info.Out;
    EXPECT_EQ(Run("--info bad.nc --ini en.ini").Err,
              "voxtrel: bad.nc:2: Unbalanced parentheses in line 1\n");
    EXPECT_EQ(Run("--info ngc.nc --ini en.ini --dialect extended").Err,
              "voxtrel: ngc.nc:2: division by zero\n");
    // A missing options file and an unknown language must both fall back to Russian.
    for (const char* Ini : {"none.ini", "xx.ini"}) {
        EXPECT_EQ(Run(std::string("--check odd.nc --ini ") + Ini).Out,
                  "odd.nc:2: Дуга по радиусу R не построена\n"
                  "odd.nc:3: Оси A, B, C, U, V, W не показаны\n");
        EXPECT_NE(Run(std::string("--info odd.nc --ini ") + Ini).Out.find("\nИмя: odd.nc\n"),
                  std::string::npos);
        EXPECT_EQ(Run(std::string("--info ngc.nc --dialect extended --ini ") + Ini).Err,
                  "voxtrel: ngc.nc:2: деление на ноль\n");
    }
}

// The dialect comes from the option ExtendedDialect, and --dialect wins over it for one run;
// the extended dialect reports only what it still leaves out, and its errors name the line.
TEST_F(CommandLineTest, TheDialectComesFromTheOptionsOrTheFlag) {
    std::ofstream(Path("odd.nc"), std::ios::binary)
        << "G21 G90 G17\r\nG90 G0 X0 Y0\r\nG1 Z-1 F100\r\nG2 X10 Y0 R5\r\nG1 G41 D1 X12\r\n";
    std::ofstream(Path("ext.ini"), std::ios::binary) << "[Options]\r\nExtendedDialect=1\r\n";
    std::ofstream(Path("bad.nc"), std::ios::binary) << "G0 X1\nG0 X[1/0]\n";
    const std::string Left =
        "odd.nc:5: Коррекция на радиус или длину инструмента (G41–G44) не учтена\n";
    // An empty Out stands for the base dialect, where the test looks just for the arc message
    // instead of comparing the whole output. The status is 3 in all three cases, so only the text
    // tells the dialects apart.
    struct Case {
        std::string Args;
        int Code;
        std::string Out;
    } Cases[] = {
        {"--check odd.nc --ini none.ini --dialect extended", 3, Left},
        {"--check odd.nc --ini ext.ini", 3, Left},
        {"--check odd.nc --ini ext.ini --dialect=Base", 3, ""},
    };
    for (const auto& C : Cases) {
        const TRun R = Run(C.Args);
        EXPECT_EQ(R.Code, C.Code) << C.Args << ": " << R.Err;
        if (!C.Out.empty())
            EXPECT_EQ(R.Out, C.Out) << C.Args;
        else
            EXPECT_NE(R.Out.find("Дуга по радиусу R не построена"), std::string::npos) << R.Out;
    }
    // The half circle of radius 5 in 0.5 mm segments: 32 entries after the two moves.
    const TRun Info = Run("--info odd.nc --ini ext.ini");
    // The half circle is about 15.7 mm long, and 15.7 / 0.5 = 31.4 is rounded up to 32 segments.
    // With two moves before it and one after, that makes 35.
    EXPECT_NE(Info.Out.find("\nentries: 35\n"), std::string::npos) << Info.Out;
    const TRun Bad = Run("--export bad.cor bad.nc --dialect extended");
    EXPECT_EQ(Bad.Code, 1);
    EXPECT_EQ(Bad.Err, "voxtrel: bad.nc:2: деление на ноль\n");
    // The program fails on its second line, and the good first line must not leave a partial file.
    EXPECT_FALSE(std::filesystem::exists(Path("bad.cor")));
    // An unknown dialect name is a usage error, and so is --dialect without a command such as
    // --info, when the window would open.
    for (const char* Args : {"--info odd.nc --dialect ngc", "odd.nc --dialect extended"})
        EXPECT_EQ(Run(Args).Code, 2) << Args;
}

// The sample programs, end to end: the hand-written ones hold nothing ignored; the drilling
// program has what CAM output typically has.
TEST_F(CommandLineTest, CheckOfTheExamples) {
    const std::string Examples = VOXTREL_SOURCE_DIR "/examples/";
    // These are read where they lie, since --check writes no files and no message with their path
    // is expected.
    for (const char* Name : {"arcs.nc", "cp1251.cnc", "inch.tap", "pocket.nc"}) {
        const TRun R = Run("--check " + Examples + Name + " --ini none.ini");
        EXPECT_EQ(R.Code, 0) << Name << ": " << R.Err;
        EXPECT_EQ(R.Out + R.Err, "") << Name;
    }
    // This one does give messages, and copying it keeps the source folder's path out of the
    // expected text.
    std::filesystem::copy_file(Examples + "plate-drill.nc", Path("plate-drill.nc"));
    const TRun R = Run("--check plate-drill.nc --ini none.ini");
    EXPECT_EQ(R.Code, 3) << R.Err;
    const std::string Later = "Второе G-слово в строке не учтено";
    const std::string Unused = "Координаты в строке без перемещения не учтены";
    const std::string Compensation =
        "Коррекция на радиус или длину инструмента (G41–G44) не учтена";
    const std::string Cycle = "Постоянный цикл (G73–G89) не выполнен";
    // The whole output is compared, so a line missing from this list must give no report. Reasons
    // for one line are joined by "; " and the lines come in program order.
    EXPECT_EQ(R.Out, "plate-drill.nc:8: " + Later + "; " + Unused + "\n" +
                         "plate-drill.nc:9: " + Unused + "; " + Compensation + "\n" +
                         "plate-drill.nc:19: Винтовая дуга показана плоской\n" +
                         "plate-drill.nc:24: " + Unused + "; " + Compensation + "\n" +
                         "plate-drill.nc:25: " + Unused + "; " + Cycle + "\n" +
                         "plate-drill.nc:26: " + Cycle + "\n" + "plate-drill.nc:27: " + Cycle +
                         "\n" + "plate-drill.nc:28: " + Cycle + "\n" +
                         "plate-drill.nc:30: " + Later + "; " + Unused +
                         "; Перемещение (G28, G30, G53 и др.) не показано\n");
}

} // namespace
