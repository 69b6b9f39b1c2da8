/*
 * Gives a test a temporary folder of its own and helpers to write, read and count files. The
 * folder lasts as long as its TTempDir, whose destructor removes it with its contents, so paths
 * from File() are of use only during that time. Writing and reading use binary streams, so CR LF
 * and NUL bytes pass unchanged.
 */
#pragma once
// A private temporary folder per test and small file helpers.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

class TTempDir {
public:
    TTempDir() {
        std::string Pattern =
            (std::filesystem::temp_directory_path() / "voxtrel-gcode-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so Pattern must be writable and
        // holds the real name afterwards.
        if (mkdtemp(Pattern.data()))
            FPath = Pattern;
    }
    ~TTempDir() {
        std::error_code Ec;
        // make read-only folders removable again
        for (auto& E : std::filesystem::recursive_directory_iterator(FPath, Ec))
            std::filesystem::permissions(E.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, Ec);
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, Ec);
        std::filesystem::remove_all(FPath, Ec);
    }
    // Only builds the name; nothing is created.
    std::string File(std::string_view Name) const { return (FPath / Name).string(); }
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

inline void WriteBytes(const std::string& Path, std::string_view Bytes) {
    std::ofstream F(Path, std::ios::binary);
    F.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

inline std::string ReadBytes(const std::string& Path) {
    std::ifstream F(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
}

// Counts direct entries of any kind, subfolders included, without descending into them.
inline std::size_t FilesIn(const std::filesystem::path& Dir) {
    std::size_t N = 0;
    for ([[maybe_unused]] auto& E : std::filesystem::directory_iterator(Dir))
        ++N;
    return N;
}
