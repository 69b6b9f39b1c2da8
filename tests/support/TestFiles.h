/*
 * Gives a test a private folder and small helpers that read, write, lock and count files in it.
 * TTempDir makes the folder when constructed and deletes it when destroyed, so paths taken from it
 * are good only during its lifetime. The free functions keep no state and take full paths, usually
 * built with File or the / operator.
 */
#pragma once
// Files for the tests: a private temporary folder per test and whole-file helpers (standard
// library only).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

// A fresh folder, removed with everything in it (read-only entries too) when the test ends.
class TTempDir {
public:
    TTempDir() {
        std::string Pattern =
            (std::filesystem::temp_directory_path() / "voxtrel-test-XXXXXX").string();
        // mkdtemp replaces the X's inside Pattern itself, so Pattern holds the real path only
        // after this call.
        if (!mkdtemp(Pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        FPath = Pattern;
    }
    ~TTempDir() {
        std::error_code Ec;
        // The folder must be readable before it can be walked. The error_code overloads keep the
        // destructor from throwing.
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, Ec);
        // A subfolder is visited before it is entered, so a locked one is opened in time.
        for (auto& E : std::filesystem::recursive_directory_iterator(FPath, Ec))
            std::filesystem::permissions(E.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, Ec);
        std::filesystem::remove_all(FPath, Ec);
    }
    // A copy would delete the same folder a second time.
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    // The path of Name in the folder.
    std::string File(std::string_view Name) const { return (FPath / Name).string(); }
    std::string operator/(std::string_view Name) const { return File(Name); }
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string ReadBytes(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& FileName, std::string_view Bytes) {
    std::ofstream Out(FileName, std::ios::binary);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

inline void MakeReadOnly(const std::string& FileName) {
    chmod(FileName.c_str(), 0444);
}

// Counts direct entries, subfolders included, and throws when Dir cannot be opened.
inline std::size_t FilesIn(const std::filesystem::path& Dir) {
    std::size_t N = 0;
    for ([[maybe_unused]] auto& E : std::filesystem::directory_iterator(Dir))
        ++N;
    return N;
}
