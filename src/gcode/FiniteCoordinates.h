#pragma once
// Coordinates that overflowed (an infinity, or NaN after one) have no written form: the
// exports refuse them with one message.
#include "Errors.h"

#include <cmath>
#include <string>

// Raises EFileError "Cannot create file "%s". The toolpath holds a coordinate that is not a
// finite number" when Value is an infinity or NaN.
inline void CheckFiniteCoordinate(double Value, const std::string& FileName) {
    if (!std::isfinite(Value))
        throw EFileError("Cannot create file \"" + FileName +
                         "\". The toolpath holds a coordinate that is not a finite number");
}
