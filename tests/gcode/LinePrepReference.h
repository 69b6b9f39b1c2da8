// PrepareLine written out step by step the slow way, to hold the one-pass version against
// (used by the line preparation tests and by the fuzzer's checks).
#pragma once

#include "gCodeUtils.h"

#include <cstdint>
#include <string>
#include <string_view>

inline std::string PrepareLineStepByStep(std::string_view Line, std::int32_t Index) {
    std::size_t B = 0, E = Line.size();
    while (B < E && static_cast<unsigned char>(Line[B]) <= 32)
        ++B;
    while (E > B && static_cast<unsigned char>(Line[E - 1]) <= 32)
        --E;
    std::string S(Line.substr(B, E - B));
    for (auto P = S.find('('); P != std::string::npos; P = S.find('('))
        S = CutParenComment(S, static_cast<std::int32_t>(P + 1), Index);
    if (auto P = S.find(';'); P != std::string::npos)
        S.resize(P);
    return DeleteBlanks(S);
}
