#pragma once
// The errors of the extended dialect: each names the program line (counted from 1). Their
// texts are Russian sources marked for translation, shown in the user's language.
#include "Errors.h"
#include "TextTranslation.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Raises EgCodeError "Строка N: Text" for the 0-based line Line, where Text is the Russian
// source Source (marked with QT_TRANSLATE_NOOP("Ngc", ...)) in the user's language with "%1"
// .. "%9" replaced by Args.
[[noreturn]] inline void NgcFail(std::int32_t Line, const char* Source,
                                 std::initializer_list<std::string_view> Args = {}) {
    const std::string Number = std::to_string(static_cast<std::int64_t>(Line) + 1);
    throw EgCodeError(FormatText(Texts::translate("Ngc", "Строка %1: %2"),
                                 {Number, FormatText(Texts::translate("Ngc", Source), Args)}));
}
