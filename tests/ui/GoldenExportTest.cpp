// Every golden folder's program exported by the executable, as a user runs it, to each
// format whose expected file the folder holds.
#include "GoldenFolders.h"
#include "RunVoxtrel.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// One test instance runs for each case that GoldenCases returns.
class GoldenExport : public ::testing::TestWithParam<TGoldenCase> {};

TEST_P(GoldenExport, GivesTheExpectedFiles) {
    const TGoldenCase& C = GetParam();
    TTempDir Dir;
    const std::string Program = C.Program.filename().string();
    // The program is copied so that the exports land in the temporary folder and not beside the
    // golden files.
    std::filesystem::copy_file(C.Program, Dir / Program);
    // Missing expected files are skipped, so without this count a folder holding none would pass
    // unnoticed.
    int Compared = 0;
    for (const char* Extension : {".cor", ".dxf"}) {
        const std::string Expected = C.Expected(Extension).string();
        if (!std::filesystem::exists(Expected))
            continue;
        const std::string Out = std::string("out") + Extension;
        // The quotes keep a program name with spaces one shell word. A case marked as extended
        // needs the flag, as none.ini does not exist and cannot select the dialect.
        const TRun R = RunVoxtrel(Dir.Path().string(),
                                  "--export " + Out + " '" + Program + "' --ini none.ini" +
                                      (C.Extended() ? " --dialect extended" : ""));
        EXPECT_EQ(R.Code, 0) << Extension << ": " << R.Err;
        EXPECT_EQ(R.Out + R.Err, "") << Extension;
        EXPECT_EQ(ReadBytes(Dir / Out), ReadBytes(Expected)) << Extension;
        ++Compared;
    }
    EXPECT_GT(Compared, 0) << "the folder holds no expected file";
}

// GoogleTest accepts only letters, digits and underscores in these names, so a folder "a-b"
// becomes "a_b". Names must stay distinct after that replacement.
INSTANTIATE_TEST_SUITE_P(Folders, GoldenExport, ::testing::ValuesIn(GoldenCases()),
                         [](const ::testing::TestParamInfo<TGoldenCase>& Info) {
                             std::string Name = Info.param.Name;
                             for (char& Ch : Name)
                                 if (!std::isalnum(static_cast<unsigned char>(Ch)))
                                     Ch = '_';
                             return Name;
                         });

} // namespace
