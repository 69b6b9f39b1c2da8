#pragma once
// Shared records of the toolpath and the preparation of one program line.
#include "Errors.h"

#include <cstdint>
#include <string>
#include <string_view>

// A position of the scene: three 32-bit floats, X, Y, Z.
struct TVector3f {
    float X = 0, Y = 0, Z = 0;
    friend bool operator==(const TVector3f&, const TVector3f&) = default;
};

// A position kept by the interpreter, in millimetres.
struct TFloatPoint {
    double X = 0, Y = 0, Z = 0;
};

// The bounding box of the drawn toolpath.
struct TBounds {
    float Width = 0;
    float Height = 0;
    float Depth = 0;
    TVector3f Center;
    float Radius = 0;
};

// Line preparation: comments and blanks removed (not yet upper-cased).
// Raises EgCodeError "Не парные круглые скобки в строке %u" for an unbalanced "(".
std::string PrepareLine(std::string_view Line, std::int32_t LineIndex);
// Position is the 1-based position of a "(" in Line; returns Line without that comment.
std::string CutParenComment(std::string_view Line, std::int32_t Position, std::int32_t LineIndex);
std::string DeleteBlanks(std::string_view Line);
// 1-based position of Letter at or after From; 0 when there is none.
std::int32_t FindLetter(char Letter, std::string_view Line, std::int32_t From);
// The run of number characters ("+-.0123456789") from the 1-based Position; advances Position.
std::string ReadNumberText(std::string_view Line, std::int32_t& Position);
// Never fails: "", "+", "-", "." and "-." give 0.
double NumberTextToReal(std::string_view Text);
// Strict integer conversion: raises EConvertError "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view Text);
// Integer conversion with a default for any text that does not convert.
std::int32_t StrToIntDef(std::string_view Text, std::int32_t Default);
