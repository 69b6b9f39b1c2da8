/*
 * Gives a test its own folder on disk, removed with its contents when the object goes out of
 * scope, and reads and writes whole files as raw bytes, so that line ends can be compared exactly.
 */
#pragma once
// A fresh folder per test and whole-file helpers.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

class TTempFolder {
public:
    TTempFolder() {
        std::string Pattern = (std::filesystem::temp_directory_path() / "voxtrel-test-XXXXXX");
        // mkdtemp creates the folder and overwrites the six X in Pattern, so the final name is
        // known only afterwards.
        if (!mkdtemp(Pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        FPath = Pattern;
    }
    ~TTempFolder() {
        std::error_code Ignored;
        // Without owner rights on the folder its entries could not be deleted; errors go to
        // Ignored because a destructor must not throw.
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, Ignored);
        std::filesystem::remove_all(FPath, Ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string operator/(const std::string& Name) const { return (FPath / Name).string(); }

private:
    std::filesystem::path FPath;
};

inline std::string ReadBytes(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& FileName, const std::string& Bytes) {
    std::ofstream(FileName, std::ios::binary) << Bytes;
}

inline void MakeReadOnly(const std::string& FileName) {
    chmod(FileName.c_str(), 0444);
}
