#pragma once
// The words of one line of the extended dialect: the line prepared (comments and blanks
// removed, upper case), its values computed, its G and M codes sorted into their modal
// groups, and its parameter settings, which take effect after the line. Standard library only.
#include "IgnoredWords.h"
#include "NgcCodes.h"
#include "NgcExpression.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TNgcSetting {
    TNgcParameterRef Ref;
    double Value;
};

struct TNgcBlock {
    static constexpr std::int32_t None = -1;

    std::array<double, 26> Values{};           // by letter, A..Z
    std::uint32_t Letters = 0;                 // bit k: letter 'A' + k given (not G, M, N, O)
    std::array<std::int32_t, GGroupCount> G{}; // ten times the code of each group, or None
    std::array<std::int32_t, MGroupCount> M{}; // the M code of each group, or None
    bool Mist = false;                         // M7 beside M8 (both in the coolant group)
    std::vector<std::int32_t> UnknownM;        // M codes of no group, in their order
    std::vector<TNgcSetting> Settings;
    TIgnoredKinds Kinds = 0; // what the line holds that is not drawn
    bool Skip = false;       // the line is not run (an O word with a keyword, "%")

    bool Has(char Letter) const { return (Letters >> (Letter - 'A')) & 1u; }
    double Value(char Letter) const { return Values[static_cast<std::size_t>(Letter - 'A')]; }
    bool HasAxes() const { return (Letters & AxisLetters) != 0; }

    static constexpr std::uint32_t AxisLetters =
        (1u << ('X' - 'A')) | (1u << ('Y' - 'A')) | (1u << ('Z' - 'A'));
};

// The line without comments ("( )" and after ";") and blanks, upper case, in Buffer (reused).
// Raises EgCodeError naming the line for a "(" that is not closed.
std::string_view NgcPrepareLine(std::string_view Raw, std::int32_t Line, std::string& Buffer);

// Reads the words of a prepared line into Block (cleared first). Raises EgCodeError naming
// the line for a word without a value, a letter given twice, two codes of one modal group or
// a value that cannot be computed.
void NgcReadBlock(std::string_view Prepared, std::int32_t Line, const TNgcParameters& Parameters,
                  TNgcBlock& Block);

// "G59.3" for 593.
std::string GCodeText(std::int32_t Code10);
