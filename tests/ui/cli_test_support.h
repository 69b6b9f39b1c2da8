#pragma once
// What the tests that run the voxtrel executable share: its path, a whole file's bytes, and
// the outcome of a run.
#include <fstream>
#include <iterator>
#include <string>

inline const std::string Exe = VOXTREL_BINARY_DIR "/voxtrel";

inline std::string ReadBytes(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

struct TRun {
    int Code = -1;
    std::string Out, Err;
};
