#pragma once
// The texts about the lines with something ignored: the File tab's count of them and the lines
// of voxtrel --info and voxtrel --check. Standard library only.
#include "IgnoredWords.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// "1 строка", "3 строки", "5 строк", "21 строка": N with the noun in its Russian plural form.
std::string LineCountText(std::int32_t N);

// For voxtrel --info: "ignored lines: N", then for each kind found "ignored KEY: N (TEXT)"; each
// line ended by '\n'.
std::string IgnoredLinesReport(const TIgnoredLines& Lines);

// For voxtrel --check: "NAME:LINE: REASONS" per marked line, LINE counted from 1 and the reasons
// joined by "; "; each line ended by '\n'. Each line goes to Out as soon as it is made, so a
// program with millions of such lines (under a long file name) costs no more memory than one
// of them; the writing stops at the first line that Out fails to take.
void WriteIgnoredLinesCheck(const TIgnoredLines& Lines, std::string_view Name, std::ostream& Out);
