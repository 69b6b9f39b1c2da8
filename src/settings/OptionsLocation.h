#pragma once
// Where the options and the recent-files list live (standard library only).
//
// - `--ini FILE` names the file: it is read and written, nothing else is.
// - A portable copy keeps its options beside the executable, named after it with ".ini"
//   (build/voxtrel.ini): used when that file exists and can be written, or does not exist
//   and its folder can be written (the file is created there on the first save).
// - Otherwise the options live in the user's configuration folder,
//   $XDG_CONFIG_HOME/voxtrel/voxtrel.ini (~/.config/... when XDG_CONFIG_HOME is unset or not
//   an absolute path), created on the first save. So does an installed program (its data
//   folder, share/voxtrel, lies where the install rules put it): never a portable copy, even
//   for root, who could write /usr/bin.
// - A file beside the executable that exists but is not used as the options file holds the
//   administrator's defaults: it is read first, the user's file over it, and saving writes
//   the user's file only (every option, so from then on that user's file decides).
#include <functional>
#include <string>

class TVoxtrelOptions;

struct TOptionsLocation {
    std::string File;     // read after Defaults; the options and recent files are saved here
    std::string Defaults; // read first when not empty; never written
};

// What the choice depends on, gathered by the caller (CurrentOptionsEnvironment for this
// process) so that a test can give its own.
struct TOptionsEnvironment {
    std::string Executable;    // the executable's absolute path
    std::string XdgConfigHome; // $XDG_CONFIG_HOME, possibly empty
    std::string Home;          // the user's home folder
    bool Installed = false;    // the executable lies in an installed tree
    // Whether a file exists, and whether a file or folder can be written by this user.
    std::function<bool(const std::string&)> Exists;
    std::function<bool(const std::string&)> Writable;
};

TOptionsEnvironment CurrentOptionsEnvironment();

// The portable options file: Executable with its extension (after the last "." of the file
// name) replaced by ".ini".
std::string PortableOptionsFile(const std::string& Executable);

// The installed program's data folder (share/voxtrel, where the manual lies) as seen from the
// folder of its executable.
std::string InstalledDataFolder(const std::string& ExecutableFolder);

// IniArgument: the value of --ini, empty when not given.
TOptionsLocation LocateOptions(const std::string& IniArgument, const TOptionsEnvironment& Env);

// Reads Where.Defaults (when named), then Where.File over it; Options is left bound to
// Where.File, where it is saved. Values missing from both keep what Options held.
void LoadLayeredOptions(TVoxtrelOptions& Options, const TOptionsLocation& Where);
