#pragma once
// Values of the extended dialect: numbers, parameters "#", expressions "[ ]" with the binary
// operators at their precedence, and the unary functions. Reads a prepared line (upper case,
// without blanks and comments) from a cursor. Standard library only.
#include "NgcParameters.h"

#include <cstdint>
#include <string>
#include <string_view>

struct TNgcCursor {
    std::string_view Text;
    std::size_t Pos = 0;
    std::int32_t Line = 0;  // 0-based, for the errors
    std::int32_t Depth = 0; // values being read inside one another

    bool AtEnd() const { return Pos >= Text.size(); }
    char Peek() const { return Pos < Text.size() ? Text[Pos] : '\0'; }
    // Takes Word when the text goes on with it.
    bool Take(std::string_view Word) {
        if (Text.substr(Pos, Word.size()) != Word)
            return false;
        Pos += Word.size();
        return true;
    }
};

// A parameter named after "#": a number, or a name for "#<name>".
struct TNgcParameterRef {
    std::int32_t Index = 0;
    std::string Name; // not empty for a named parameter
};

// The deepest nesting of values (brackets, signs, "#") one line may have.
inline constexpr std::int32_t MaxValueDepth = 256;

// A real value: [sign] a number, "#" parameter, "[" expression "]" or unary function.
// Raises EgCodeError naming the cursor's line when there is none or it cannot be computed
// (a division by zero, the root of a negative number, ...).
double NgcReadValue(TNgcCursor& C, const TNgcParameters& P);
// The parameter after a "#" that has been taken.
TNgcParameterRef NgcReadParameterRef(TNgcCursor& C, const TNgcParameters& P);
// The integer a value must be (within 1e-4): G and M numbers, parameter numbers, L, P turns.
bool NgcIsInteger(double V);
