// The sample programs against their expected coordinates files.
#include "TestFiles.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

namespace {

TEST(Golden, SampleProgramsGiveTheirCoordinatesFiles) {
    const std::filesystem::path Examples = VOXTREL_SOURCE_DIR "/examples";
    const std::filesystem::path Expected = VOXTREL_SOURCE_DIR "/tests/gcode/golden";
    TTempDir Dir;
    for (const char* Name : {"pocket.nc", "arcs.nc", "inch.tap", "cp1251.cnc"}) {
        SCOPED_TRACE(Name);
        TgCodeReader R;
        R.LoadFormFile((Examples / Name).string());
        R.Recognize();
        const std::string Out = Dir.File("out.cor");
        R.SaveToFile(Out, '.');
        const std::string Golden = (Expected / Name).replace_extension(".cor").string();
        EXPECT_EQ(ReadBytes(Out), ReadBytes(Golden));
    }
}

} // namespace
