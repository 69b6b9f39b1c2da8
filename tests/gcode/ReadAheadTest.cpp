// Lines read ahead on a second thread, from the text in memory or from the file as it is read,
// and the file read as it goes on one thread: the same entries, times, ignored lines and errors
// as the reader gives on the text in memory on one thread.
#include "Errors.h"
#include "LineReadAhead.h"
#include "TestFiles.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Everything a recognized program gives, for comparing two readings of it.
struct TOutcome {
    std::vector<double> Values; // per entry: X, Y, Z, line, M code, cutting
    std::int32_t Lines = 0;
    std::int32_t Entries = 0;
    std::vector<std::int32_t> Ignored;
    double Seconds = 0;
    std::vector<float> LineSeconds;
    std::string Error; // "LINE: message"
};

TOutcome Outcome(const TgCodeReader& R) {
    TOutcome O;
    for (const auto& P : R.Points())
        O.Values.insert(O.Values.end(), {P.X(), P.Y(), P.Z(), double(P.Line()), double(P.MCode()),
                                         double(P.Cutting())});
    O.Lines = R.LinesCount();
    O.Entries = R.EntriesCount();
    for (std::int32_t I = 0; I < R.LinesCount(); ++I)
        if (const auto Kinds = R.IgnoredLines().KindsOf(I))
            O.Ignored.insert(O.Ignored.end(), {I, std::int32_t(Kinds)});
    O.Seconds = R.RunTime().Seconds;
    O.LineSeconds.assign(R.RunTime().LineSeconds.begin(), R.RunTime().LineSeconds.end());
    return O;
}

TOutcome Failed(std::string Error) {
    TOutcome O;
    O.Error = std::move(Error);
    return O;
}

enum class TWay { OneThread, AheadInMemory, File, FileOneThread };

// Reads and recognizes File the given way; an error's line and text go into the outcome.
TOutcome Read(const std::string& File, TWay Way) {
    TgCodeReader R;
    R.SetArcSegmentSize(0.2);
    R.SetReadAhead(Way == TWay::AheadInMemory || Way == TWay::File);
    try {
        if (Way == TWay::File || Way == TWay::FileOneThread) {
            if (!R.RecognizeFile(File))
                return Failed("not streamed");
        } else {
            R.LoadFormFile(File);
            R.Recognize();
        }
    } catch (const EProgramError& E) {
        return Failed(std::to_string(E.Line()) + ": " + E.what());
    }
    return Outcome(R);
}

void ExpectSame(const TOutcome& A, const TOutcome& B) {
    EXPECT_EQ(A.Error, B.Error);
    EXPECT_EQ(A.Lines, B.Lines);
    EXPECT_EQ(A.Entries, B.Entries);
    EXPECT_TRUE(A.Values == B.Values);
    EXPECT_EQ(A.Ignored, B.Ignored);
    EXPECT_EQ(A.Seconds, B.Seconds);
    EXPECT_TRUE(A.LineSeconds == B.LineSeconds);
}

// A program of some blocks of lines: moves, arcs, feeds, machine functions, units and modes,
// comments, skipped lines, ignored words, empty lines and the three line breaks.
std::string Program(int Lines) {
    std::string P;
    const char* Breaks[] = {"\n", "\r\n", "\r"};
    for (int I = 0; I < Lines; ++I) {
        const double X = std::fmod(I * 0.37, 50), Y = std::fmod(I * 0.11, 30);
        switch (I % 13) {
        case 0:
            P += "G1 X" + std::to_string(X) + " Y" + std::to_string(Y) + " F" +
                 std::to_string(300 + I % 7 * 100);
            break;
        case 1:
            P += "g2 x" + std::to_string(X + 2) + " y" + std::to_string(Y) + " i1 j0 (arc)";
            break;
        case 2:
            P += "G3 X" + std::to_string(X) + " Y" + std::to_string(Y) + " I-1 J0.5 ; back";
            break;
        case 3:
            P += I % 2 ? "M3 S12000" : "M6 T2";
            break;
        case 4:
            P += "G0 Z" + std::to_string(I % 5) + " A15"; // an axis the viewer ignores
            break;
        case 5:
            P += I % 3 ? "G91 G1 X0.5 Y-0.25" : "G90";
            break;
        case 6:
            P += "/G1 X99 Y99";
            break;
        case 7:
            P += "";
            break;
        case 8:
            P += I % 4 ? "G20" : "G21";
            break;
        case 9:
            P += "N" + std::to_string(I) + " X" + std::to_string(Y) + " Z-0.5 (deep (nested))";
            break;
        case 10:
            P += "G2 X1 Y1 Z-2 I0.5 J0.5"; // a helix, drawn flat
            break;
        default:
            P += "  G1\tX" + std::to_string(-X) + "   ";
            break;
        }
        P += Breaks[I % 3];
    }
    return P;
}

TEST(ReadAhead, GivesWhatOneThreadGives) {
    TTempDir Dir;
    const int Block = TLineReadAhead::BlockLines;
    const std::string Long = "G1 X1 (" + std::string(300000, 'c') + ")"; // beyond a block's text
    // a CR LF whose CR ends the first megabyte read
    std::string Split = Program(20000);
    Split += "(" + std::string((1u << 20) - 3 - Split.size(), 'x') + ")\r\nG1 X2\r\nG1 Y3";
    struct TCase {
        const char* Name;
        std::string Text;
    } Cases[] = {
        {"empty", ""},
        {"one line", "G1 X5 Y5"},
        {"one block", Program(Block)},
        {"blocks and a bit", Program(3 * Block + 17)},
        {"final break", Program(2 * Block) + "G1 X3\n"},
        {"final CR LF", Program(5000) + "G1 X3\r\n\r\n"},
        {"CR LF across reads", Split},
        {"long lines", Program(Block - 1) + Long + "\n" + Long + "\n" + Program(Block)},
        {"line longer than a chunk", Program(10) + "(" + std::string(3 << 20, 'x') + ")\nG1 Y2"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string File = Dir / "p.nc";
        WriteBytes(File, C.Text);
        const TOutcome One = Read(File, TWay::OneThread);
        EXPECT_EQ(One.Error, "");
        ExpectSame(One, Read(File, TWay::AheadInMemory));
        ExpectSame(One, Read(File, TWay::File));
        ExpectSame(One, Read(File, TWay::FileOneThread));
    }
}

TEST(ReadAhead, TheFirstErrorInLineOrderWins) {
    TTempDir Dir;
    const std::string Good = Program(3 * TLineReadAhead::BlockLines);
    const std::size_t Early = Good.find('\n', 50000) + 1, Late = Good.find('\n', 400000) + 1;
    struct TCase {
        const char* Name;
        std::string Text;
    } Cases[] = {
        // found when the line is read, on the second thread
        {"unbalanced", Good.substr(0, Late) + "G1 X1 (open\n" + Good.substr(Late)},
        // found when the line is interpreted, while later lines are read ahead
        {"interpreted first", Good.substr(0, Early) + "G1.5 X1\n" +
                                  Good.substr(Early, Late - Early) + "G1 (\n" + Good.substr(Late)},
        {"read first", Good.substr(0, Early) + "(\n" + Good.substr(Early, Late - Early) + "M999\n" +
                           Good.substr(Late)},
        {"last line", Good + "G1 (X"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string File = Dir / "p.nc";
        WriteBytes(File, C.Text);
        const TOutcome One = Read(File, TWay::OneThread);
        EXPECT_NE(One.Error, "");
        ExpectSame(One, Read(File, TWay::AheadInMemory));
        // read as it goes, a failing program is left to the usual load
        EXPECT_EQ(Read(File, TWay::File).Error, "not streamed");
        EXPECT_EQ(Read(File, TWay::FileOneThread).Error, "not streamed");
    }
}

TEST(ReadAhead, FilesNotPlainUtf8AreLeftToTheUsualLoad) {
    TTempDir Dir;
    const std::string Good = Program(2 * TLineReadAhead::BlockLines);
    struct TCase {
        const char* Name;
        std::string Text;
    } Cases[] = {
        {"code page at the end", Good + "(\xCF\xF0\xE8\xE2\xE5\xF2)\nG1 X1"},
        {"UTF-8 mark", "\xEF\xBB\xBF" + Good},
        {"UTF-16 mark", "\xFF\xFEG\0001\0"},
        {"NUL", Good + std::string("G1 X1\0G1 X2", 11)},
        {"sequence cut by a break", Good + "(\xD0\n\x9F)"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string File = Dir / "p.nc";
        WriteBytes(File, C.Text);
        EXPECT_EQ(Read(File, TWay::File).Error, "not streamed");
        ExpectSame(Read(File, TWay::OneThread), Read(File, TWay::AheadInMemory));
    }
    TgCodeReader R;
    EXPECT_FALSE(R.RecognizeFile(Dir / "missing.nc"));
    EXPECT_FALSE(R.RecognizeFile(Dir.Path().string()));
    // valid UTF-8 in a comment is read as it goes
    WriteBytes(Dir / "p.nc", Good + "(Привет)\nG1 X1");
    ExpectSame(Read(Dir / "p.nc", TWay::OneThread), Read(Dir / "p.nc", TWay::File));
}

} // namespace
