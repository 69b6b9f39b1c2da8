#pragma once
// The golden folders of tests/golden: each holds one program (a ".nc", ".tap", ... file) and
// what exporting it must give, named after it: NAME.cor, NAME.dxf. A new case is a new folder.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct TGoldenCase {
    std::string Name;              // the folder's
    std::filesystem::path Program; // the program in it
    std::filesystem::path Expected(const char* Extension) const {
        return std::filesystem::path(Program).replace_extension(Extension);
    }
    // A program named ".ngc" is read in the extended dialect (RS274/NGC).
    bool Extended() const { return Program.extension() == ".ngc"; }
};

// Failure messages name the folder.
inline void PrintTo(const TGoldenCase& C, std::ostream* Os) {
    *Os << C.Name;
}

inline std::vector<TGoldenCase> GoldenCases() {
    std::vector<TGoldenCase> Cases;
    for (const auto& Folder :
         std::filesystem::directory_iterator(VOXTREL_SOURCE_DIR "/tests/golden")) {
        if (!Folder.is_directory())
            continue;
        for (const auto& File : std::filesystem::directory_iterator(Folder.path())) {
            const std::string Ext = File.path().extension().string();
            if (Ext != ".cor" && Ext != ".dxf")
                Cases.push_back({Folder.path().filename().string(), File.path()});
        }
    }
    std::sort(Cases.begin(), Cases.end(),
              [](const TGoldenCase& A, const TGoldenCase& B) { return A.Name < B.Name; });
    return Cases;
}
