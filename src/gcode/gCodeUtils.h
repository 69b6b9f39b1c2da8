#pragma once
// Shared records of the toolpath and the preparation of one program line.
#include "Errors.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A position kept by the interpreter, in millimetres.
struct TFloatPoint {
    double X = 0, Y = 0, Z = 0;
};

// Line preparation: comments and blanks removed (not yet upper-cased).
// Raises EgCodeError "Не парные круглые скобки в строке %u" for an unbalanced "(".
std::string PrepareLine(std::string_view Line, std::int32_t LineIndex);
// PrepareLine followed by upper-casing ("a" to "z") without allocating per line: the result is
// a view into Buffer, which the caller reuses (it grows as needed and never shrinks).
std::string_view PrepareLineUpper(std::string_view Line, std::int32_t LineIndex,
                                  std::string& Buffer);
// The 0-based position of the first occurrence of each letter "A".."Z" in a prepared line,
// NoLetter where the letter does not occur (the last slot is that of "[").
inline constexpr std::uint32_t NoLetter = 0xFFFFFFFF;
using TLetterPositions = std::array<std::uint32_t, 27>;
// The same, also finding the first occurrence of every letter on the way.
std::string_view PrepareLineUpper(std::string_view Line, std::int32_t LineIndex,
                                  std::string& Buffer, TLetterPositions& Letters);
// What a prepared line holds, found in the same pass: bit k for the letter 'A' + k, and the
// bits below.
using TLetterSet = std::uint32_t;
inline constexpr TLetterSet BracketInLine = 1u << 26;  // a "["
inline constexpr TLetterSet HashInLine = 1u << 27;     // a "#"
inline constexpr TLetterSet LetterRepeated = 1u << 28; // a letter more than once
std::string_view PrepareLineUpper(std::string_view Line, std::int32_t LineIndex,
                                  std::string& Buffer, TLetterPositions& Letters, TLetterSet& Set);
// The same into Out, which must hold Line.size() + 16 characters; Padded: 16 bytes after Line
// may be read (their values do not matter), which takes fewer steps.
std::string_view PrepareLineUpper(std::string_view Line, std::int32_t LineIndex, char* Out,
                                  TLetterPositions& Letters, TLetterSet& Set, bool Padded = false);
// Position is the 1-based position of a "(" in Line; returns Line without that comment.
std::string CutParenComment(std::string_view Line, std::int32_t Position, std::int32_t LineIndex);
std::string DeleteBlanks(std::string_view Line);
// 1-based position of Letter at or after From; 0 when there is none.
std::int32_t FindLetter(char Letter, std::string_view Line, std::int32_t From);
// The run of number characters ("+-.0123456789") from the 1-based Position; advances Position.
std::string ReadNumberText(std::string_view Line, std::int32_t& Position);
// The run of number characters at the 0-based Index (empty when there is none).
std::string_view NumberRunAt(std::string_view Line, std::size_t Index);
// Never fails, "." is the decimal separator whatever the locale: "", "+", "-", "." and "-."
// give 0. Of a malformed run only the valid leading part [sign] digits [. digits] counts:
// "1.2.3" reads 1.2, "1-2" reads 1, "--1" and "+-1" read 0. A value beyond the range of a
// 64-bit float reads as an infinity with its sign; one too small for it reads 0.
double NumberTextToReal(std::string_view Text);
// Strict integer conversion: raises EConvertError "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view Text);
// The same syntax without an exception: false (Value unchanged) for a text that does not convert.
bool TryStrToInt(std::string_view Text, std::int32_t& Value);
// Integer conversion with a default for any text that does not convert.
std::int32_t StrToIntDef(std::string_view Text, std::int32_t Default);
