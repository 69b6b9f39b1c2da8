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

// Whether the extended dialect draws what Lines mark as left out: one of them carries a kind
// that it handles (later G words, coordinates without motion, arcs by R or outside XY, helices,
// canned cycles, G28/G30/G53, work offsets, parameters, subprograms and loops, "/" lines).
bool ExtendedDialectDrawsMore(const TIgnoredLines& Lines);
