#pragma once
// The built executable run as a user runs it, from a shell in a folder of the test's, without
// any display: its exit status and what it wrote to its standard output and error.
#include "TestFiles.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

inline const std::string Exe = VOXTREL_BINARY_DIR "/voxtrel";

struct TRun {
    int Code = -1;
    std::string Out, Err;
};

// Runs voxtrel in Dir with Args (shell words) under the locale Locale, after the shell
// commands Before (a ulimit, say). Its standard output goes to Output when that is given (a
// device such as /dev/full; Out stays empty then). The files that catch its output are gone
// afterwards.
inline TRun RunVoxtrel(const std::string& Dir, const std::string& Args,
                       const std::string& Locale = "C", const std::string& Before = "true",
                       const std::string& Output = "out.txt") {
    const std::string Command =
        "cd '" + Dir + "' && " + Before +
        " && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb LC_ALL=" + Locale + " " + Exe +
        " " + Args + " >'" + Output + "' 2>err.txt";
    const int Status = std::system(Command.c_str());
    TRun R;
    R.Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    if (Output == "out.txt")
        R.Out = ReadBytes(Dir + "/out.txt");
    R.Err = ReadBytes(Dir + "/err.txt");
    std::filesystem::remove(Dir + "/out.txt");
    std::filesystem::remove(Dir + "/err.txt");
    return R;
}
