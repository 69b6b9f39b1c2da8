#pragma once
// The command line of voxtrel:
//   voxtrel [--ini FILE] [PROGRAM]                   the window
//   voxtrel --export OUT IN [OPTIONS]                OUT's extension picks the format
//   voxtrel --info IN [OPTIONS]                      figures of the interpreted program
//   voxtrel --check IN [OPTIONS]                     the lines with something ignored
//   voxtrel --help | --version
// OPTIONS: --ini FILE, --arc-segment-size X, --smooth-small-arcs, --no-smooth-small-arcs,
// --dialect base|extended.
// Parsing and the commands other than the window need no window system (standard library
// only): exports and figures never touch a display.
#include "Dialect.h"
#include "gCodeReader.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TVoxtrelOptions;

// A command line that does not fit the usage: exit code 2.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TCliCommand { Gui, Export, Info, Check, Help, Version };

struct TCommandLine {
    TCliCommand Command = TCliCommand::Gui;
    std::string IniFile; // empty: the default options file
    std::string Input;   // the program (the window's program may be empty)
    std::string Output;  // --export only
    std::optional<double> ArcSegmentSize;
    std::optional<bool> SmoothSmallArcs;
    std::optional<TDialect> Dialect; // over the options file's ExtendedDialect
    // A picture export (.bmp): the view's size in pixels and its standard view (--size WxH,
    // --view NAME); the picture is 3.125 times the view's size.
    std::int32_t ViewWidth = 800;
    std::int32_t ViewHeight = 600;
    std::string View = "swiso";
};

// The names that --view takes; "top" is the view from above, "front" the one from the front.
inline constexpr std::string_view PictureViewNames[] = {"swiso", "seiso", "neiso", "nwiso",
                                                        "top",   "front", "left",  "right"};

// One export format, chosen by the output file's extension; it writes Command.Output with
// the run's options (the options file with the command line's flags over it).
using TExportFunction = std::function<void(const TgCodeReader& Reader, const TCommandLine& Command,
                                           const TVoxtrelOptions& Options)>;
struct TExportFormat {
    std::string Extension; // with the dot, lower case: ".dxf"
    TExportFunction Export;
};

// ".cor" (coordinates) and ".dxf" (drawing with the path's bounds).
std::vector<TExportFormat> StandardExportFormats();

// Args without the program name. Raises EUsageError; an output extension that no format of
// Formats has is a usage error.
TCommandLine ParseCommandLine(const std::vector<std::string>& Args,
                              const std::vector<TExportFormat>& Formats);

std::string UsageText();
std::string VersionText();

// The bounds the window measures for the program: its toolpath scene built and measured
// (the path runs from the origin through every coordinate entry, in 32-bit floats); all zero
// when there is no coordinate entry. The DXF export states them as its extents.
TBounds DxfBounds(const TgCodeReader& Reader);

// Runs --export, --info, --check, --help or --version: the options come from the options file
// (never written) with the flags over them, and are handed to what needs them. Returns the
// exit code: 0, or 1 with the error's text on Err when reading, interpreting or writing fails,
// also when Out does not take all that is printed to it; --check gives 3 when it printed a line
// with something ignored. SetLanguage, when given, gets the options' language ("ru" or "en")
// before the program is read, and installs the translator of the texts for the user (the
// reasons of --check, the captions of --info, the errors); the machine-readable lines stay
// as they are.
using TLanguageSetter = std::function<void(const std::string& Language)>;
int RunCommand(const TCommandLine& Command, const std::vector<TExportFormat>& Formats,
               std::ostream& Out, std::ostream& Err, const TLanguageSetter& SetLanguage = {});

// The whole command line: parses, reports usage errors (exit 2), and hands the window form
// to RunWindow; a command gets SetLanguage as RunCommand does.
using TWindowRunner = std::function<int(const TCommandLine& Command)>;
int CommandLineMain(int argc, char** argv, const std::vector<TExportFormat>& Formats,
                    const TWindowRunner& RunWindow, const TLanguageSetter& SetLanguage = {});
