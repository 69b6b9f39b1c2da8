#pragma once
// One program line read into what the interpreter needs of it: the prepared text (comments and
// blanks removed, upper-cased), the letters it holds, the G word's code and the numbers of the
// coordinate and feed letters converted. Reading a line needs no state of the program, so lines
// can be read ahead of the interpreter; the record is small, as it passes from one processor
// core to the other.
#include "gCodeUtils.h"

#include <array>
#include <cstdint>
#include <string_view>

// The letters whose numbers are converted when the line is read.
enum class TValueLetter : std::uint8_t { X, Y, Z, I, J, F };

struct TLineWords {
    enum : std::uint8_t {
        Empty = 1,     // the prepared line is empty
        Skipped = 2,   // it starts with "/"
        GConverts = 4, // it has a G whose word converts to an integer (TryStrToInt)
    };

    std::string_view Text; // the prepared line
    TLetterSet Set = 0;    // what it holds (PrepareLineUpper)
    // With GConverts, the G word's integer when it lies in 0..255, else -1.
    std::int16_t G = 0;
    std::uint8_t Flags = 0;
    // The value of each value letter's first occurrence (NumberTextToReal), 0 where it is
    // missing.
    std::array<double, 6> Values{};

    bool Has(char Letter) const { return (Set >> (Letter - 'A')) & 1u; }
    bool IsEmpty() const { return Flags & Empty; }
    bool IsSkipped() const { return Flags & Skipped; }
    double Value(TValueLetter L) const { return Values[static_cast<std::size_t>(L)]; }
    // The number characters of the word of Letter's first occurrence (empty where it is
    // missing).
    std::string_view WordText(char Letter) const {
        const auto Pos = Text.find(Letter);
        return Pos == std::string_view::npos ? std::string_view() : NumberRunAt(Text, Pos + 1);
    }
    // The G word's code (the line has a G): raises EConvertError for a word that does not
    // convert, ERangeError for one outside 0..255.
    std::int32_t GCode() const;
};

// The same words of a prepared line read where they are needed, for a line interpreted as soon
// as it is prepared: the interpreter takes either.
struct TPreparedLine {
    std::string_view Text;
    TLetterSet Set = 0;
    const TLetterPositions* Letters = nullptr;

    bool Has(char Letter) const { return (Set >> (Letter - 'A')) & 1u; }
    bool IsEmpty() const { return Text.empty(); }
    bool IsSkipped() const { return !Text.empty() && Text.front() == '/'; }
    double Value(TValueLetter L) const {
        constexpr char Names[] = {'X', 'Y', 'Z', 'I', 'J', 'F'};
        const std::uint32_t Pos =
            (*Letters)[static_cast<std::size_t>(Names[static_cast<std::size_t>(L)] - 'A')];
        // The number's valid leading part is that of the rest of the line, so its run need not
        // be cut out first.
        return Pos == NoLetter ? 0.0 : NumberTextToReal(Text.substr(std::size_t(Pos) + 1));
    }
    std::string_view WordText(char Letter) const {
        const std::uint32_t Pos = (*Letters)[static_cast<std::size_t>(Letter - 'A')];
        return Pos == NoLetter ? std::string_view() : NumberRunAt(Text, Pos + 1);
    }
    std::int32_t GCode() const;
};

// Prepares Raw, line LineIndex of its program, into Out, which must hold Raw.size() + 16
// characters (Words.Text points into it), and reads its words. Padded: 16 bytes after Raw may
// be read. Raises what PrepareLineUpper raises.
void ReadLineWords(std::string_view Raw, std::int32_t LineIndex, char* Out, TLineWords& Words,
                   bool Padded = false);
