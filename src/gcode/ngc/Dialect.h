#pragma once
// The dialect a program is read in: the reader's own (the default) or the extended one
// (RS274/NGC, NgcInterpreter.h). The command line and the window pick it here.
#include "gCodeReader.h"

#include <optional>
#include <string_view>

enum class TDialect { Base, Extended };

// "base" or "extended" (any letter case); nothing for another name.
std::optional<TDialect> DialectByName(std::string_view Name);
std::string_view DialectName(TDialect Dialect);

// Makes Reader's Recognize interpret in Dialect.
void UseDialect(TgCodeReader& Reader, TDialect Dialect);
TDialect DialectOf(const TgCodeReader& Reader);
