/*
 * Turns the program's arguments into a checked command record, then either hands it to the window
 * or runs it and returns an exit code. CommandLineMain parses first, and a usage error ends there
 * with status 2. RunCommand wraps Execute, which lays the flags over the options file, feeds the
 * program through a reader and writes figures, ignored lines or an export; exceptions become
 * messages on the error stream. The same list of export formats must serve parsing and running,
 * because the output's extension is looked up in both.
 */
#include "CommandLine.h"

#include "Errors.h"
#include "FileInfo.h"
#include "IgnoredLinesText.h"
#include "IniNumbers.h"
#include "LocaleFormat.h"
#include "OptionStyles.h"
#include "OptionsLocation.h"
#include "RunTimeText.h"
#include "ToolpathBuilder.h"
#include "VoxtrelOptions.h"
#include "VoxtrelVersion.h"
#include "gCodeDxfOut.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>

namespace {

// Being noreturn lets callers such as ParseViewName end with this call instead of a return value.
[[noreturn]] void Usage(const std::string& Problem) {
    throw EUsageError(Problem);
}

// Changes the 26 ASCII letters alone, so the result does not depend on the locale and the bytes of
// UTF-8 names stay whole.
std::string LowerAscii(std::string_view S) {
    std::string L(S);
    for (char& C : L)
        if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
    return L;
}

// The extension of the file name with its dot, lower case; empty when there is none.
std::string ExtensionOf(std::string_view Path) {
    // The directory is cut off first so that its dots do not count: "a.b/out" has no extension,
    // "a.b/Part.DXF" gives ".dxf", and a file named just ".cor" is all extension.
    const auto Slash = Path.find_last_of('/');
    const std::string_view Name = Slash == std::string_view::npos ? Path : Path.substr(Slash + 1);
    const auto Dot = Name.find_last_of('.');
    return Dot == std::string_view::npos ? std::string() : LowerAscii(Name.substr(Dot));
}

// The result points into Formats and is valid while that vector is unchanged. Table extensions
// must be lower case with their dot, since the path's is lowered before the comparison.
const TExportFormat* FindFormat(const std::vector<TExportFormat>& Formats, std::string_view Path) {
    const std::string Ext = ExtensionOf(Path);
    for (const auto& F : Formats)
        if (F.Extension == Ext)
            return &F;
    return nullptr;
}

std::string FormatList(const std::vector<TExportFormat>& Formats) {
    std::string S;
    for (const auto& F : Formats)
        S += (S.empty() ? "" : ", ") + F.Extension;
    return S;
}

// "WxH": the view's width and height in pixels, each 1 .. 100000.
void ParsePictureSize(std::string_view Text, TCommandLine& C) {
    const auto X = Text.find_first_of("xX");
    // The whole side has to be digits: "800x600x2" splits at the first x, and the second side
    // "600x2" fails because the conversion stops before its end.
    const auto Side = [&](std::string_view Digits) {
        std::int32_t V = 0;
        const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), V);
        if (Digits.empty() || Error != std::errc() || End != Digits.data() + Digits.size() ||
            V < 1 || V > 100000)
            Usage("--size needs the view's width and height in pixels, such as 800x600, not '" +
                  std::string(Text) + "'");
        return V;
    };
    // Without an x this call raises the error, because an empty side is refused; below it X is a
    // real position.
    if (X == std::string_view::npos)
        Side({});
    C.ViewWidth = Side(Text.substr(0, X));
    C.ViewHeight = Side(Text.substr(X + 1));
}

// Accepts any letter case but returns the lower-case name, so users of C.View can compare it
// directly.
std::string ParseViewName(std::string_view Text) {
    const std::string Name = LowerAscii(Text);
    for (std::string_view V : PictureViewNames)
        if (Name == V)
            return Name;
    std::string Names;
    for (std::string_view V : PictureViewNames)
        Names += (Names.empty() ? "" : ", ") + std::string(V);
    Usage("--view takes one of " + Names + ", not '" + std::string(Text) + "'");
}

double ParseSegmentSize(std::string_view Text) {
    // The dot is tried first and works in any locale; "0,5" gets its second chance where the
    // locale's separator is a comma.
    auto V = IniTextToFloat(Text, '.');
    if (!V)
        V = IniTextToFloat(Text, LocaleDecimalSeparator());
    // Written as a negated comparison so that a NaN, for which every ordering test is false, would
    // be refused along with zero and negative numbers.
    if (!V || !(*V > 0))
        Usage("--arc-segment-size needs a positive number, not '" + std::string(Text) + "'");
    return *V;
}

// Walks the arguments; the value of an option comes from "--name=value" or the next one.
class TArgumentWalker {
public:
    // Args is held by reference and must outlive the walker.
    explicit TArgumentWalker(const std::vector<std::string>& Args) : FArgs(Args) {}

    bool Done() const { return FIndex >= FArgs.size(); }
    // The next argument split at "=" for options: FName "--ini", FInlineValue "x.ini".
    void Next() {
        // The index is not checked here, so Done() must be false before the call.
        const std::string& A = FArgs[FIndex++];
        FInline.reset();
        FName = A;
        // Splitting is limited to arguments with two dashes, so "-h=1" stays one name. After a
        // lone "--" a file called "--a=b" is kept whole as well.
        if (!FOptionsEnded && A.starts_with("--")) {
            const auto Eq = A.find('=');
            if (Eq != std::string::npos) {
                FName = A.substr(0, Eq);
                FInline = A.substr(Eq + 1);
            }
        }
    }
    const std::string& Name() const { return FName; }
    // A single "-" counts as a positional argument, not as an option.
    bool IsOption() const { return !FOptionsEnded && FName.size() > 1 && FName[0] == '-'; }
    // Must be asked before IsOption, for which "--" would still be an option and end up reported
    // as unknown. From then on each argument is positional, even one that starts with a dash.
    bool EndsOptions() {
        if (FOptionsEnded || FName != "--")
            return false;
        FOptionsEnded = true;
        return true;
    }
    // Without an inline value the following argument is consumed whatever it looks like: "--ini
    // --info" names a file "--info" and gives no command. FName is left alone, so messages can
    // still name the option.
    std::string Value() {
        if (FInline)
            return *FInline;
        if (Done())
            Usage(FName + " needs a value");
        return FArgs[FIndex++];
    }
    void NoValue() const {
        if (FInline)
            Usage(FName + " takes no value");
    }

private:
    const std::vector<std::string>& FArgs;
    std::size_t FIndex = 0;
    std::string FName;
    // Unset and empty differ: "--ini=" has an empty inline value, while "--ini" has none and takes
    // the next argument.
    std::optional<std::string> FInline;
    bool FOptionsEnded = false;
};

void SetCommand(TCommandLine& C, TCliCommand Command) {
    // Gui stands for no command chosen so far. "--info --check" fails at this test, "--info
    // --info" at the next one.
    if (C.Command != TCliCommand::Gui && C.Command != Command)
        Usage("--export, --info and --check cannot be combined");
    if (C.Command == Command)
        Usage("the command is given twice");
    C.Command = Command;
}

// The options of this run: the options file with the flags over it.
std::unique_ptr<TVoxtrelOptions> RunOptions(const TCommandLine& C) {
    auto Options = std::make_unique<TVoxtrelOptions>();
    LoadLayeredOptions(*Options, LocateOptions(C.IniFile, CurrentOptionsEnvironment()));
    // Each flag is optional, and an absent one leaves the file's value. Testing for presence
    // matters for --no-smooth-small-arcs, whose false must still override a true from the file.
    if (C.ArcSegmentSize)
        Options->SetArcSegmentSize(*C.ArcSegmentSize);
    if (C.SmoothSmallArcs)
        Options->SetSmoothSmallArcs(*C.SmoothSmallArcs);
    if (C.Dialect)
        Options->SetExtendedDialect(*C.Dialect == TDialect::Extended);
    return Options;
}

// Measure holds the entries of Reader's last Recognize, which kept none of them.
void WriteInfo(const TgCodeReader& Reader, const TToolpathMeasurer& Measure, std::ostream& Out) {
    // Every coordinate entry is a point of the path, so the measure counts them too.
    const std::int32_t Entries = Reader.EntriesCount();
    const TFileInfoFigures Figures = ProgramFigures(Reader.FileName(), Entries, Measure.Result());
    Out << "lines: " << Reader.LinesCount() << '\n'
        << "entries: " << Entries << '\n'
        << "coordinate entries: " << Figures.PointsCount << '\n'
        << "machine-function entries: " << Entries - Figures.PointsCount << '\n';
    // What the File and Bounds tabs of the window show after loading the program.
    Out << FileInfoReport(FormatFileInfo(Figures, LocaleDecimalSeparator()));
    Out << IgnoredLinesReport(Reader.IgnoredLines());
    Out << RunTimeReport(Reader.RunTime());
}

} // namespace

// This table has no picture format, so a caller that wants .bmp output has to add an entry for it
// to the list it passes on.
std::vector<TExportFormat> StandardExportFormats() {
    return {
        {".cor", [](const TgCodeReader& R, const TCommandLine& C,
                    const TVoxtrelOptions&) { R.SaveToFile(C.Output); }},
        {".dxf",
         [](const TgCodeReader& R, const TCommandLine& C, const TVoxtrelOptions& Options) {
             ExportToDxf(R, C.Output, DxfBounds(R), DxfLayersOf(Options));
         }},
    };
}

// Each option is checked by itself in the loop, and the rules between options are checked after
// it, so that the order of arguments does not matter: "--size 800x600" may come before the
// --export it belongs to.
TCommandLine ParseCommandLine(const std::vector<std::string>& Args,
                              const std::vector<TExportFormat>& Formats) {
    TCommandLine C;
    std::vector<std::string> Positional;
    bool Help = false, Version = false, PictureOptions = false;
    TArgumentWalker W(Args);
    while (!W.Done()) {
        W.Next();
        // A reference to the walker's own string: Value() leaves it unchanged, and the next call
        // of Next() replaces it.
        const std::string& Name = W.Name();
        if (W.EndsOptions())
            continue;
        if (!W.IsOption()) {
            Positional.push_back(Name);
        } else if (Name == "--help" || Name == "-h") {
            Help = true;
        } else if (Name == "--version") {
            Version = true;
        } else if (Name == "--export") {
            SetCommand(C, TCliCommand::Export);
            // OUT is taken as the option's value, so in "--export OUT IN" only IN reaches
            // Positional.
            C.Output = W.Value();
        } else if (Name == "--info" || Name == "--check") {
            W.NoValue();
            SetCommand(C, Name == "--info" ? TCliCommand::Info : TCliCommand::Check);
        } else if (Name == "--ini") {
            C.IniFile = W.Value();
            if (C.IniFile.empty())
                Usage("--ini needs a file name");
        } else if (Name == "--arc-segment-size") {
            C.ArcSegmentSize = ParseSegmentSize(W.Value());
        } else if (Name == "--smooth-small-arcs" || Name == "--no-smooth-small-arcs") {
            W.NoValue();
            C.SmoothSmallArcs = Name == "--smooth-small-arcs"; // the last one given counts
        } else if (Name == "--dialect") {
            const std::string Value = W.Value();
            C.Dialect = DialectByName(Value);
            if (!C.Dialect)
                Usage("--dialect takes base or extended, not '" + Value + "'");
        } else if (Name == "--size") {
            ParsePictureSize(W.Value(), C);
            PictureOptions = true;
        } else if (Name == "--view") {
            C.View = ParseViewName(W.Value());
            PictureOptions = true;
        } else {
            Usage("unknown option " + Name);
        }
    }
    // Help and version come before the rules below, so "--export a.cor --help" works without an
    // input file, and help wins when both are given. A bad option or value has already raised in
    // the loop.
    if (Help || Version) {
        C.Command = Help ? TCliCommand::Help : TCliCommand::Version;
        return C;
    }
    if (PictureOptions && (C.Command != TCliCommand::Export || ExtensionOf(C.Output) != ".bmp"))
        Usage("--size and --view go with --export to a .bmp picture");
    // Options that would have no effect on the window are refused here instead of being silently
    // dropped.
    if (C.Command == TCliCommand::Gui) {
        if (C.ArcSegmentSize || C.SmoothSmallArcs)
            Usage("the arc options go with --export, --info or --check");
        if (C.Dialect)
            Usage("--dialect goes with --export, --info or --check");
        // The window loads the first program; further ones (a file manager may pass several)
        // are ignored.
        C.Input = Positional.empty() ? std::string() : Positional.front();
        return C;
    }
    if (Positional.size() != 1)
        Usage(Positional.empty() ? "the program file is missing" : "one program at a time");
    C.Input = Positional.front();
    // Testing the extension now reports a wrong one before a possibly long interpretation starts.
    if (C.Command == TCliCommand::Export && !FindFormat(Formats, C.Output))
        Usage("cannot export to '" + C.Output + "': the file name must end with " +
              FormatList(Formats));
    return C;
}

std::string UsageText() {
    return "usage: voxtrel [--ini FILE] [PROGRAM]\n"
           "       voxtrel --export OUT IN [--ini FILE] [--arc-segment-size X]\n"
           "               [--smooth-small-arcs | --no-smooth-small-arcs]\n"
           "               [--dialect base|extended]\n"
           "               [--size WxH] [--view NAME]   (a .bmp picture)\n"
           "       voxtrel --info IN [the same options]\n"
           "       voxtrel --check IN [the same options]\n"
           "       voxtrel --help | --version\n"
           "\n"
           "  PROGRAM, IN               a G-code program (.tap, .cnc, .nc, .iso)\n"
           "  --export OUT IN           interpret IN and write OUT; OUT's extension picks the\n"
           "                            format: .cor (coordinates), .dxf (DXF drawing) or\n"
           "                            .bmp (picture of the view; needs a display with\n"
           "                            OpenGL, e.g. xvfb-run -a voxtrel --export ...)\n"
           "  --info IN                 interpret IN and print its figures\n"
           "  --check IN                interpret IN and print IN:LINE: REASONS for each line\n"
           "                            with something the viewer ignored that changes the\n"
           "                            path (LINE from 1)\n"
           "  --ini FILE                the options file (default: beside the executable,\n"
           "                            named after it with .ini, when it can be written\n"
           "                            there, else ~/.config/voxtrel/voxtrel.ini);\n"
           "                            --export, --info and --check never write it\n"
           "  --arc-segment-size X      greatest length of the segments of arcs (this run)\n"
           "  --smooth-small-arcs       cut arcs shorter than two segments into 3 (this run)\n"
           "  --no-smooth-small-arcs    cut every arc by length (this run)\n"
           "  --dialect base|extended   read the program in the viewer's own dialect or in\n"
           "                            RS274/NGC (this run; the option ExtendedDialect)\n"
           "  --size WxH                a .bmp picture: the view's size in pixels (800x600);\n"
           "                            the picture is 3.125 times as large (300 dpi)\n"
           "  --view NAME               a .bmp picture: swiso (default), seiso, neiso, nwiso,\n"
           "                            top (from above), front, left or right\n"
           "\n"
           "Exit status: 0 success, 1 the program or a file could not be read or written,\n"
           "2 a usage error, 3 --check found lines with something ignored.\n";
}

std::string VersionText() {
    return std::string("voxtrel ") + VoxtrelVersion;
}

// Measures the entries the reader holds, so the reader must have interpreted the program and kept
// them, as the export path does.
TBounds DxfBounds(const TgCodeReader& Reader) {
    return MeasureProgram(Reader).Bounds;
}

namespace {

// Must run before the reader reads the program. Both ways of reading go through here, so they
// interpret under the same settings.
void SetUp(TgCodeReader& Reader, const TVoxtrelOptions& Options) {
    Reader.SetArcSegmentSize(Options.ArcSegmentSize());
    Reader.SetSmoothSmallArcs(Options.SmoothSmallArcs());
    Reader.SetMotionSettings(Options.MotionSettings());
    UseDialect(Reader, Options.ExtendedDialect() ? TDialect::Extended : TDialect::Base);
    Reader.SetReadAhead(true); // a command has both cores to itself
}

void Interpret(TgCodeReader& Reader, const std::string& Input, const TVoxtrelOptions& Options) {
    SetUp(Reader, Options);
    Reader.LoadFormFile(Input);
    Reader.Recognize();
    // Callers go on to use the reader for exports and reports after this call.
    Reader.Clear();
}

// The reader and the measure of its entries for --info and --check, which need no point list.
struct TFigures {
    TgCodeReader Reader;
    TToolpathMeasurer Measure;

    // The --info callback captures this, so the object must stay at its address; InterpretFigures
    // keeps it on the heap and passes on just the pointer. For --check the blocks are dropped
    // unmeasured, since its report uses the ignored lines alone.
    explicit TFigures(TCliCommand Command) {
        // The entries are measured as they come and dropped.
        if (Command == TCliCommand::Info)
            Reader.SetEntryBlocks([this](const TgCodePoint* First, std::int32_t Count,
                                         std::int32_t Index) { Measure.Add(First, Count, Index); });
        else
            Reader.SetEntryBlocks([](const TgCodePoint*, std::int32_t, std::int32_t) {});
    }
};

// The file read as it goes when it can be, else loaded whole by a new reader.
std::unique_ptr<TFigures> InterpretFigures(const TCommandLine& C, const TVoxtrelOptions& Options) {
    auto F = std::make_unique<TFigures>(C.Command);
    SetUp(F->Reader, Options);
    if (F->Reader.RecognizeFile(C.Input))
        return F;
    // A new object rather than a second try with the old one, so that nothing the first attempt
    // left in the reader or the measure can enter the figures.
    F = std::make_unique<TFigures>(C.Command);
    Interpret(F->Reader, C.Input, Options);
    return F;
}

// Runs the command and returns its exit code; failures raise. A failed write of Out leaves the
// system's reason in errno, which is cleared before anything is written.
int Execute(const TCommandLine& C, const std::vector<TExportFormat>& Formats, std::ostream& Out,
            const TLanguageSetter& SetLanguage) {
    errno = 0;
    if (C.Command == TCliCommand::Help) {
        Out << UsageText();
        return 0;
    }
    if (C.Command == TCliCommand::Version) {
        Out << VersionText() << '\n';
        return 0;
    }
    // Help and version have returned by now, so they work without touching the options file.
    const std::unique_ptr<TVoxtrelOptions> Options = RunOptions(C);
    // Set before any report is written, so that its texts come out in the chosen language. An
    // empty setter is allowed.
    if (SetLanguage)
        SetLanguage(Options->Language());
    if (C.Command == TCliCommand::Info || C.Command == TCliCommand::Check) {
        const std::unique_ptr<TFigures> F = InterpretFigures(C, *Options);
        // Reading may leave a stray errno behind; clearing it keeps CheckWritten from giving that
        // as the reason for a failed write.
        errno = 0;
        if (C.Command == TCliCommand::Info) {
            WriteInfo(F->Reader, F->Measure, Out);
            return 0;
        }
        WriteIgnoredLinesCheck(F->Reader.IgnoredLines(), C.Input, Out);
        return F->Reader.IgnoredLines().Empty() ? 0 : 3;
    }
    TgCodeReader Reader;
    Interpret(Reader, C.Input, *Options);
    errno = 0;
    const TExportFormat* Format = FindFormat(Formats, C.Output);
    // Parsing made the same test, but RunCommand takes C and Formats straight from its caller, and
    // the pointer is used next.
    if (!Format)
        throw EUsageError("no format for " + C.Output);
    Format->Export(Reader, C, *Options);
    return 0;
}

// Standard output that did not take everything (a full disk, a closed pipe) fails the command
// as a file that cannot be written does: "Cannot write to standard output. %s".
void CheckWritten(std::ostream& Out) {
    // Small outputs may still sit in the stream's buffer; flushing makes a failed write show up
    // here instead of after the exit code is settled.
    Out.flush();
    if (Out)
        return;
    // Saved at once, because building the text below may allocate and change errno.
    const int Error = errno;
    std::string Text = "Cannot write to standard output";
    if (Error != 0)
        Text.append(". ").append(std::strerror(Error));
    throw EFileError(Text);
}

} // namespace

int RunCommand(const TCommandLine& C, const std::vector<TExportFormat>& Formats, std::ostream& Out,
               std::ostream& Err, const TLanguageSetter& SetLanguage) {
    if (C.Command == TCliCommand::Gui) {
        Err << "voxtrel: the window is not started from here\n";
        return 2;
    }
    // The order of the handlers matters: std::bad_alloc derives from std::exception and would
    // otherwise be caught by the general one.
    try {
        const int Code = Execute(C, Formats, Out, SetLanguage);
        // Runs before the code is returned, so output that was cut short gives 1 even where
        // Execute returned 0 or 3.
        CheckWritten(Out);
        return Code;
    } catch (const std::bad_alloc&) {
        Err << "voxtrel: " << EOutOfMemory().what() << '\n';
        return 1;
    } catch (const EProgramError& E) {
        // An error of a program line names it as compilers do: FILE:LINE, counted from 1.
        Err << "voxtrel: ";
        if (E.Line() >= 0)
            Err << C.Input << ':' << std::int64_t(E.Line()) + 1 << ": ";
        Err << E.what() << '\n';
        return 1;
    } catch (const std::exception& E) {
        Err << "voxtrel: " << E.what() << '\n';
        return 1;
    }
}

int CommandLineMain(int argc, char** argv, const std::vector<TExportFormat>& Formats,
                    const TWindowRunner& RunWindow, const TLanguageSetter& SetLanguage) {
    TCommandLine C;
    try {
        // Skips the program's name; with argc 0 there is none, and the range is then empty instead
        // of running backwards.
        C = ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                             Formats);
    } catch (const EUsageError& E) {
        std::cerr << "voxtrel: " << E.what() << "\n\n" << UsageText();
        return 2;
    }
    if (C.Command == TCliCommand::Gui)
        return RunWindow(C);
    return RunCommand(C, Formats, std::cout, std::cerr, SetLanguage);
}
