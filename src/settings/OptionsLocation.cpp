/*
 * Chooses the INI file that holds the options and loads them from it. CurrentOptionsEnvironment
 * gathers the facts about this process, LocateOptions turns them into a file to save and an
 * optional defaults file, and LoadLayeredOptions reads the two in that order. LocateOptions
 * reaches the file system through the environment's callbacks alone.
 */
#include "OptionsLocation.h"

#include "FilePaths.h"
#include "VoxtrelOptions.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#ifndef VOXTREL_DATA_RELATIVE
#define VOXTREL_DATA_RELATIVE "../share/voxtrel"
#endif

namespace {

// "/voxtrel" gives "/" rather than an empty text, and a bare name gives ".", so the result can
// always be passed to a permission check.
std::string FolderOf(const std::string& Path) {
    const auto Slash = Path.find_last_of('/');
    if (Slash == std::string::npos)
        return ".";
    return Slash == 0 ? "/" : Path.substr(0, Slash);
}

std::string UserFile(const TOptionsEnvironment& Env) {
    const std::string Config = !Env.XdgConfigHome.empty() && Env.XdgConfigHome.front() == '/'
                                   ? Env.XdgConfigHome
                                   : Env.Home + "/.config";
    return Config + "/voxtrel/voxtrel.ini";
}

std::string Getenv(const char* Name) {
    const char* V = std::getenv(Name);
    return V ? V : "";
}

std::string HomeFolder() {
    if (std::string Home = Getenv("HOME"); !Home.empty())
        return Home;
    const passwd* User = getpwuid(getuid());
    return User && User->pw_dir ? User->pw_dir : "/";
}

} // namespace

std::string PortableOptionsFile(const std::string& Executable) {
    return ChangeFileExt(Executable, ".ini");
}

std::string InstalledDataFolder(const std::string& ExecutableFolder) {
    // The macro is joined as a string literal, so it must be defined with its quotes; by default
    // "/usr/bin" gives "/usr/bin/../share/voxtrel".
    return ExecutableFolder + "/" VOXTREL_DATA_RELATIVE;
}

TOptionsEnvironment CurrentOptionsEnvironment() {
    std::string Exe = ExecutablePath();
    if (Exe.empty())
        Exe = "voxtrel";
    return {Exe,
            Getenv("XDG_CONFIG_HOME"),
            HomeFolder(),
            access(InstalledDataFolder(FolderOf(Exe)).c_str(), F_OK) == 0,
            [](const std::string& P) { return access(P.c_str(), F_OK) == 0; },
            [](const std::string& P) { return access(P.c_str(), W_OK) == 0; }};
}

TOptionsLocation LocateOptions(const std::string& IniArgument, const TOptionsEnvironment& Env) {
    if (!IniArgument.empty())
        return {IniArgument, {}};
    const std::string Portable = PortableOptionsFile(Env.Executable);
    const bool Exists = Env.Exists(Portable);
    // A missing file cannot be tested for writing, so its folder is asked instead.
    if (!Env.Installed && (Exists ? Env.Writable(Portable) : Env.Writable(FolderOf(Portable))))
        return {Portable, {}};
    return {UserFile(Env), Exists ? Portable : std::string()};
}

void LoadLayeredOptions(TVoxtrelOptions& Options, const TOptionsLocation& Where) {
    if (!Where.Defaults.empty()) {
        Options.SetFileName(Where.Defaults);
        Options.LoadOptions();
    }
    // LoadOptions leaves a field alone when its key is missing, so this second read overrides just
    // the keys the file contains.
    Options.SetFileName(Where.File);
    Options.LoadOptions();
}
