// The executable against input that is hostile or unlucky: endless and blocking files, names
// at the length limit, a killed export, coordinates that overflowed, memory running out, a
// report larger than the memory it may take, output that cannot be written.
#include "CommandLine.h"
#include "RunVoxtrel.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("corner.nc", ReadBytes(VOXTREL_SOURCE_DIR "/tests/golden/corner/corner.nc"));
    }

    // Runs voxtrel in the test folder with Args (shell words) after the shell commands Before.
    TRun Run(const std::string& Args, const std::string& Before = "true") {
        return RunVoxtrel(Dir.Path().string(), Args, "C", Before);
    }

    std::string Path(const std::string& Name) const { return Dir.File(Name); }
    void Write(const std::string& Name, const std::string& Bytes) const {
        std::ofstream(Path(Name), std::ios::binary) << Bytes;
    }
    std::set<std::string> Files() const {
        std::set<std::string> Names;
        for (const auto& E : fs::directory_iterator(Dir.Path()))
            Names.insert(E.path().filename().string());
        return Names;
    }

    TTempDir Dir;
};

TEST_F(HostileInputTest, OptionsFilesThatAreNoRealOnesGiveTheDefaults) {
    ASSERT_EQ(mkfifo(Path("fifo.ini").c_str(), 0600), 0); // no writer ever comes
    // Larger than any options file, though it starts like one.
    Write("huge.ini", "[Options]\r\nArcSegmentSize=5\r\n" + std::string(2u << 20, ';'));
    const std::string Defaults = Run("--info corner.nc").Out;
    ASSERT_NE(Defaults.find("\nentries: 33\n"), std::string::npos) << Defaults;
    for (const char* Ini : {"/dev/zero", "fifo.ini", "huge.ini", "/dev/null", "."}) {
        const TRun R = Run(std::string("--info corner.nc --ini ") + Ini);
        EXPECT_EQ(R.Code, 0) << Ini << ": " << R.Err;
        EXPECT_EQ(R.Out, Defaults) << Ini;
    }
}

TEST_F(HostileInputTest, TheTextEndsAtTheFirstNulAndReadingStopsThere) {
    const std::string Empty = "lines: 0\nentries: 0\n";
    const TRun Zero = Run("--info /dev/zero");
    EXPECT_EQ(Zero.Code, 0) << Zero.Err;
    EXPECT_TRUE(Zero.Out.starts_with(Empty)) << Zero.Out;

    // A sparse file of 3 GiB of NULs after one line: only the line is read, so a limit of
    // 1.5 GiB on the address space does not matter (reading it all would need 3 GiB).
    {
        std::ofstream(Path("sparse.nc"), std::ios::binary) << "G1 X1\n";
        fs::resize_file(Path("sparse.nc"), 3ull << 30);
    }
#if defined(__SANITIZE_ADDRESS__)
    const std::string Limit = "true"; // the sanitizer's shadow memory needs the address space
#else
    const std::string Limit = "ulimit -v 1572864";
#endif
    const TRun Sparse = Run("--info sparse.nc", Limit);
    EXPECT_EQ(Sparse.Code, 0) << Sparse.Err;
    EXPECT_TRUE(Sparse.Out.starts_with("lines: 1\nentries: 1\n")) << Sparse.Out;

    // UTF-16 ends at a zero 16-bit unit, not at the zero bytes of its ASCII characters.
    Write("wide.nc", std::string("\xFF\xFE"
                                 "N\0"
                                 "1\0"
                                 "\n\0"
                                 "N\0"
                                 "2\0"
                                 "\n\0"
                                 "\0\0"
                                 "G\0",
                                 18));
    const TRun Wide = Run("--info wide.nc");
    EXPECT_TRUE(Wide.Out.starts_with("lines: 2\nentries: 0\n")) << Wide.Out << Wide.Err;
}

// --check writes each line as it finds it: its report of over 200 MB (100,000 lines under a
// name of 2,000 characters) goes out within an address space of 300 MiB, which the program
// itself needs less than a third of.
TEST_F(HostileInputTest, CheckWritesALongReportInLittleMemory) {
    std::string Program;
    for (int I = 0; I < 100000; ++I)
        Program += "G4 X1\n";
    Write("many.nc", Program);
    std::string Name;
    for (int I = 0; I < 1000; ++I)
        Name += "./";
    Name += "many.nc";
#if defined(__SANITIZE_ADDRESS__)
    const std::string Limit = "true"; // the sanitizer's shadow memory needs the address space
#else
    const std::string Limit = "ulimit -v 307200";
#endif
    const TRun R = RunVoxtrel(Dir.Path().string(), "--check " + Name + " --ini none.ini", "C",
                              Limit, "/dev/null");
    EXPECT_EQ(R.Code, 3);
    EXPECT_EQ(R.Err, "");
}

// Output that standard output does not take fails the command with the system's reason, also
// when the failure comes in the middle of a long report.
TEST_F(HostileInputTest, OutputThatCannotBeWrittenExitsWith1) {
    std::string Program;
    for (int I = 0; I < 5000; ++I)
        Program += "G4 X1\n";
    Write("many.nc", Program);
    for (const char* Args : {"--info corner.nc", "--check many.nc", "--help", "--version"}) {
        const TRun R = RunVoxtrel(Dir.Path().string(), Args, "C", "true", "/dev/full");
        EXPECT_EQ(R.Code, 1) << Args;
        EXPECT_EQ(R.Err, "voxtrel: Cannot write to standard output. No space left on device\n")
            << Args;
    }
}

TEST_F(HostileInputTest, OutputNamesUpToTheLimitAreWritten) {
    for (std::size_t Length : {244u, 250u, 255u}) {
        const std::string Name = std::string(Length - 4, 'n') + ".cor";
        const TRun R = Run("--export " + Name + " corner.nc");
        EXPECT_EQ(R.Code, 0) << Length << ": " << R.Err;
        EXPECT_EQ(ReadBytes(Path(Name)),
                  ReadBytes(VOXTREL_SOURCE_DIR "/tests/golden/corner/corner.cor"))
            << Length;
        fs::remove(Path(Name));
    }
    EXPECT_EQ(Files(), std::set<std::string>{"corner.nc"});
}

// Whether the process has a file of Folder open other than a program (its output).
bool WritesInto(pid_t Pid, const std::string& Folder) {
    std::error_code Error;
    for (const auto& Fd : fs::directory_iterator("/proc/" + std::to_string(Pid) + "/fd", Error)) {
        const std::string Target = fs::read_symlink(Fd.path(), Error).string();
        if (Target.starts_with(Folder + "/") && !Target.ends_with(".nc"))
            return true;
    }
    return false;
}

TEST_F(HostileInputTest, AKilledExportLeavesNothingBehind) {
    // Kills the export once it writes its output; a machine fast enough to finish first gets
    // a larger program.
    for (int Lines = 200000;; Lines *= 2) {
        std::ostringstream Program;
        for (int I = 0; I < Lines; ++I)
            Program << "G1 X" << I % 997 << " Y" << I % 991 << " Z-" << I % 7 << "\n";
        Write("big.nc", Program.str());
        const std::string Out = Path("big.dxf"), In = Path("big.nc");
        const char* Argv[] = {Exe.c_str(), "--export", Out.c_str(), In.c_str(), nullptr};
        pid_t Pid = 0;
        ASSERT_EQ(
            posix_spawn(&Pid, Exe.c_str(), nullptr, nullptr, const_cast<char**>(Argv), environ), 0);
        int Status = 0;
        bool Killed = false;
        while (waitpid(Pid, &Status, WNOHANG) == 0) {
            if (WritesInto(Pid, Dir.Path().string())) {
                kill(Pid, SIGKILL);
                waitpid(Pid, &Status, 0);
                Killed = true;
                break;
            }
        }
        if (!Killed) {
            ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
            ASSERT_LT(Lines, 50000000) << "the export always finished first";
            fs::remove(Out);
            continue;
        }
        EXPECT_EQ(Files(), (std::set<std::string>{"big.nc", "corner.nc"}));
        break;
    }
}

TEST_F(HostileInputTest, TemporariesOfDeadWritersAreRemovedByTheNextExport) {
    Write(".voxtrel-Dead01.tmp", "left by a killed writer");
    Write(".voxtrel-Alive1.tmp", "being written");
    Write(".voxtrel-short.tmp", "not our pattern");
    Write(".out.cor.tmp-AbCdEf", "not ours either");
    const int Held = open(Path(".voxtrel-Alive1.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(flock(Held, LOCK_EX), 0); // a writer at work
    const TRun R = Run("--export out.cor corner.nc");
    close(Held);
    EXPECT_EQ(R.Code, 0) << R.Err;
    EXPECT_EQ(Files(), (std::set<std::string>{".out.cor.tmp-AbCdEf", ".voxtrel-Alive1.tmp",
                                              ".voxtrel-short.tmp", "corner.nc", "out.cor"}));
}

TEST_F(HostileInputTest, CoordinatesThatOverflowedAreRefusedByEveryExport) {
    // 9e307 twice is an infinity; a number beyond the range reads as minus infinity, and the
    // sum of the two is NaN.
    const std::string E307(307, '0');
    Write("overflow.nc",
          "G91\nG0 X9" + E307 + "\nG0 X9" + E307 + "\nG0 Y1\nG0 X-1" + E307 + "000\n");
    for (const char* Out : {"overflow.cor", "overflow.dxf"}) {
        const TRun R = Run(std::string("--export ") + Out + " overflow.nc");
        EXPECT_EQ(R.Code, 1) << Out;
        EXPECT_EQ(R.Err, std::string("voxtrel: Cannot create file \"") + Out +
                             "\". The toolpath holds a coordinate that is not a finite number\n");
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"corner.nc", "overflow.nc"}));
}

TEST(HostileCommand, MemoryRunningOutIsReportedAsOutOfMemory) {
    std::ofstream(fs::temp_directory_path() / "voxtrel-oom.nc") << "G1 X1\n";
    TCommandLine C;
    C.Command = TCliCommand::Export;
    C.Input = fs::temp_directory_path() / "voxtrel-oom.nc";
    C.Output = "never.dxf";
    C.IniFile = "/nonexistent/voxtrel.ini";
    const std::vector<TExportFormat> Formats = {
        {".dxf", [](const TgCodeReader&, const TCommandLine&, const TVoxtrelOptions&) {
             throw std::bad_alloc();
         }}};
    std::ostringstream Out, Err;
    EXPECT_EQ(RunCommand(C, Formats, Out, Err), 1);
    EXPECT_EQ(Err.str(), "voxtrel: Out of memory\n");
    fs::remove(C.Input);
}

} // namespace
