// The fuzzer's checks replayed on the inputs it once failed on and on the sample programs
// under every arc setting in both dialects, so that they run with every build.
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

void Replay(const std::string& Bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
}

TEST(FuzzReplay, FormerFailures) {
    const std::filesystem::path Dir = VOXTREL_SOURCE_DIR "/fuzz/regressions";
    for (const auto& E : std::filesystem::directory_iterator(Dir)) {
        SCOPED_TRACE(E.path().string());
        Replay(ReadBytes(E.path().string()));
    }
}

TEST(FuzzReplay, SampleProgramsUnderEverySetting) {
    const std::filesystem::path Dir = VOXTREL_SOURCE_DIR "/examples";
    for (const auto& E : std::filesystem::directory_iterator(Dir)) {
        SCOPED_TRACE(E.path().string());
        const std::string Program = ReadBytes(E.path().string());
        for (int Setting = 0; Setting < 32; ++Setting) // 16..31: the extended dialect
            Replay(static_cast<char>(Setting) + Program);
    }
}

} // namespace
