#pragma once
// One program line read into what the interpreter needs of it: the prepared text (comments and
// blanks removed, upper-cased), the letters it holds, where the words of the M, S, T and G
// letters start and the numbers of the coordinate and feed letters converted. Reading a line
// needs no state of the program, so lines can be read ahead of the interpreter.
#include "gCodeUtils.h"

#include <array>
#include <cstdint>
#include <string_view>

// The letters whose numbers are converted when the line is read.
enum class TValueLetter : std::uint8_t { X, Y, Z, I, J, F };
// The letters whose word texts the interpreter reads itself.
enum class TTextLetter : std::uint8_t { M, S, T, G };

struct TLineWords {
    std::string_view Text; // the prepared line
    TLetterSet Set = 0;    // what it holds (PrepareLineUpper)
    // The value of each value letter's first occurrence (NumberTextToReal), 0 where it is
    // missing.
    std::array<double, 6> Values{};
    // The 0-based position of each text letter's first occurrence, NoLetter where it is missing.
    std::array<std::uint32_t, 4> Positions{};
    // The G word's integer (TryStrToInt), when it has a G that converts.
    std::int32_t G = 0;
    bool GConverts = false;

    bool Has(char Letter) const { return (Set >> (Letter - 'A')) & 1u; }
    double Value(TValueLetter L) const { return Values[static_cast<std::size_t>(L)]; }
    // The number characters of a text letter's word (empty where the letter is missing).
    std::string_view WordText(TTextLetter L) const {
        const std::uint32_t Pos = Positions[static_cast<std::size_t>(L)];
        return Pos == NoLetter ? std::string_view() : NumberRunAt(Text, Pos + 1);
    }
};

// Prepares Raw, line LineIndex of its program, into Out, which must hold Raw.size() + 16
// characters (Words.Text points into it), and reads its words. Padded: 16 bytes after Raw may
// be read. Raises what PrepareLineUpper raises.
void ReadLineWords(std::string_view Raw, std::int32_t LineIndex, char* Out, TLineWords& Words,
                   bool Padded = false);
