// Where the options live: beside the executable, in the user's configuration folder, or the
// file of --ini; an administrator's read-only defaults beside the executable.
#include "OptionsLocation.h"
#include "TestFiles.h"
#include "VoxtrelOptions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A program at /opt/v/voxtrel for the user /home/u; Files exist, Writable can be written.
TOptionsEnvironment Environment(std::set<std::string> Files, std::set<std::string> Writable,
                                std::string XdgConfigHome = {}, bool Installed = false) {
    return {"/opt/v/voxtrel",
            std::move(XdgConfigHome),
            "/home/u",
            Installed,
            [Files](const std::string& P) { return Files.contains(P); },
            [Writable](const std::string& P) { return Writable.contains(P); }};
}

const std::string Portable = "/opt/v/voxtrel.ini";
const std::string User = "/home/u/.config/voxtrel/voxtrel.ini";

} // namespace

TEST(OptionsLocation, PortableCopyElseUsersFileWithAdministratorsDefaults) {
    struct Case {
        const char* What;
        std::string Ini;
        TOptionsEnvironment Env;
        std::string File, Defaults;
    } Cases[] = {
        {"--ini wins", "my.ini", Environment({Portable}, {Portable, "/opt/v"}), "my.ini", ""},
        {"portable file written", "", Environment({Portable}, {Portable}), Portable, ""},
        {"portable file created", "", Environment({}, {"/opt/v"}), Portable, ""},
        {"folder read-only", "", Environment({}, {}), User, ""},
        {"XDG_CONFIG_HOME", "", Environment({}, {}, "/x/cfg"), "/x/cfg/voxtrel/voxtrel.ini", ""},
        {"relative XDG_CONFIG_HOME", "", Environment({}, {}, "cfg"), User, ""},
        {"read-only defaults", "", Environment({Portable}, {"/opt/v"}), User, Portable},
        // Installed, even root's writable /usr/bin gets no file; one put there is defaults.
        {"installed", "", Environment({}, {Portable, "/opt/v"}, {}, true), User, ""},
        {"installed defaults", "", Environment({Portable}, {Portable, "/opt/v"}, {}, true), User,
         Portable},
    };
    for (const Case& C : Cases) {
        const TOptionsLocation L = LocateOptions(C.Ini, C.Env);
        EXPECT_EQ(L.File, C.File) << C.What;
        EXPECT_EQ(L.Defaults, C.Defaults) << C.What;
    }
}

TEST(OptionsLocation, PortableFileIsTheExecutableWithIni) {
    struct Case {
        const char *Path, *Expected;
    } Cases[] = {{"/opt/v/voxtrel", "/opt/v/voxtrel.ini"},
                 {"/opt/v/voxtrel.exe", "/opt/v/voxtrel.ini"},
                 {"/opt/v.d/voxtrel", "/opt/v.d/voxtrel.ini"},
                 {"/opt/v/.hidden", "/opt/v/.ini"},
                 {"voxtrel", "voxtrel.ini"}};
    for (const auto& C : Cases)
        EXPECT_EQ(PortableOptionsFile(C.Path), C.Expected);
    // This test program in the build folder: a portable copy, not an installed one.
    const TOptionsEnvironment Env = CurrentOptionsEnvironment();
    EXPECT_TRUE(Env.Executable.ends_with("/settings_options_location_test")) << Env.Executable;
    EXPECT_FALSE(Env.Installed);
    EXPECT_EQ(LocateOptions({}, Env).File, PortableOptionsFile(Env.Executable));
    EXPECT_EQ(InstalledDataFolder("/usr/bin"), "/usr/bin/../share/voxtrel");
}

TEST(OptionsLocation, DefaultsAreReadFirstAndSavingWritesTheUsersFileOnly) {
    TTempDir Dir;
    const std::string Defaults = Dir / "voxtrel.ini", Mine = Dir / "user.ini";
    const std::string AdminText = "[Options]\r\nBackColor=255\r\nArrowsSize=9\r\n";
    WriteBytes(Defaults, AdminText);
    chmod(Defaults.c_str(), 0444);
    WriteBytes(Mine, "[Options]\r\nArrowsSize=3\r\n");

    TVoxtrelOptions Options;
    LoadLayeredOptions(Options, {Mine, Defaults});
    EXPECT_EQ(Options.BackColor(), 255);       // the administrator's
    EXPECT_EQ(Options.ArrowsSize(), 3);        // the user's over it
    EXPECT_EQ(Options.CutColor(), 0x0080FFFF); // in neither: the default
    EXPECT_EQ(Options.FileName(), Mine);
    Options.SaveOptions();
    EXPECT_EQ(ReadBytes(Defaults), AdminText);
    EXPECT_NE(ReadBytes(Mine).find("BackColor=255\r\n"), std::string::npos) << ReadBytes(Mine);
    EXPECT_NE(ReadBytes(Mine).find("ArrowsSize=3\r\n"), std::string::npos) << ReadBytes(Mine);

    // Without defaults only the file is read.
    TVoxtrelOptions Plain;
    LoadLayeredOptions(Plain, {Dir / "absent.ini", {}});
    EXPECT_EQ(Plain.ArrowsSize(), 5);
}
