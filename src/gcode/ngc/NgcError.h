#pragma once
// The errors of the extended dialect: each names the program line it arose on. Their texts are
// Russian sources marked for translation, shown in the user's language.
#include "Errors.h"
#include "TextTranslation.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Raises EgCodeError for the 0-based line Line; its text is the Russian source Source (marked
// with QT_TRANSLATE_NOOP("Ngc", ...)) in the user's language with "%1" .. "%9" replaced by
// Args.
[[noreturn]] inline void NgcFail(std::int32_t Line, const char* Source,
                                 std::initializer_list<std::string_view> Args = {}) {
    EgCodeError E(FormatText(Texts::translate("Ngc", Source), Args));
    E.SetLine(Line);
    throw E;
}
