// The programs of the golden folders against their expected coordinates files, read and
// written in-process.
#include "Dialect.h"
#include "GoldenFolders.h"
#include "TestFiles.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

namespace {

TEST(Golden, ProgramsGiveTheirCoordinatesFiles) {
    TTempDir Dir;
    for (const TGoldenCase& C : GoldenCases()) {
        SCOPED_TRACE(C.Name);
        TgCodeReader R;
        UseDialect(R, C.Extended() ? TDialect::Extended : TDialect::Base);
        R.LoadFormFile(C.Program.string());
        R.Recognize();
        const std::string Out = Dir.File("out.cor");
        R.SaveToFile(Out, '.');
        EXPECT_EQ(ReadBytes(Out), ReadBytes(C.Expected(".cor").string()));
    }
}

} // namespace
