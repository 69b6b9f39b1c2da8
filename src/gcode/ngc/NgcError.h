#pragma once
// The errors of the extended dialect: each names the program line it arose on.
#include "Errors.h"

#include <cstdint>
#include <string>

// Raises EgCodeError Text for the 0-based line Line.
[[noreturn]] inline void NgcFail(std::int32_t Line, const std::string& Text) {
    EgCodeError E(Text);
    E.SetLine(Line);
    throw E;
}
