#pragma once
// The errors of the extended dialect: each names the program line (counted from 1).
#include "Errors.h"

#include <cstdint>
#include <string>

// Raises EgCodeError "Строка N: Text" for the 0-based line Line.
[[noreturn]] inline void NgcFail(std::int32_t Line, const std::string& Text) {
    throw EgCodeError("Строка " + std::to_string(static_cast<std::int64_t>(Line) + 1) + ": " +
                      Text);
}
