/*
 * Reads the program's own path from a /proc link, and swaps extensions purely on a name's text.
 */
#include "FilePaths.h"

#include <filesystem>
#include <system_error>

std::string ExecutablePath() {
    std::error_code Ec;
    const auto Path = std::filesystem::read_symlink("/proc/self/exe", Ec);
    return Ec ? std::string() : Path.string();
}

std::string ChangeFileExt(std::string_view FileName, std::string_view Ext) {
    const auto Slash = FileName.find_last_of('/');
    const auto Dot = FileName.find_last_of('.');
    // In "/a.d/prog" the last dot (2) precedes the last slash (4), so Ext is appended.
    const bool HasExt =
        Dot != std::string_view::npos && (Slash == std::string_view::npos || Dot > Slash);
    std::string Result(HasExt ? FileName.substr(0, Dot) : FileName);
    return Result.append(Ext);
}
