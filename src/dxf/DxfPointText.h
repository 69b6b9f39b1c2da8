#pragma once
// The three coordinate groups of a path point as the end of a LINE (codes 11, 21, 31). The
// same point starts the next LINE with the codes 10, 20, 30, which differ in their last digit
// only: the places of those digits are handed back, so that the text can be copied and the
// three digits set rather than the numbers formatted again.
#include "LocaleFormat.h"

#include <array>
#include <cstddef>
#include <string>

// The offsets of the codes' last digits from the start of the groups.
using TCodeDigits = std::array<std::size_t, 3>;

// A group: code, CR LF, value, CR LF.
inline constexpr std::size_t CPointGroupsMax = 3 * (2 + 2 + CFixedShortMax + 2);

// Writes the groups of (X, Y, Z) with reals of Decimals digits (as TDxfText::AddReal) at Out,
// which has room for CPointGroupsMax bytes, and returns their end; returns nullptr when a
// value is beyond the short form of WriteFixedShort, having written some bytes.
char* WriteEndPointGroups(char* Out, const double (&Values)[3], int Decimals, TCodeDigits& Digits);

// The same for any finite values, appended to Out; Digits are offsets from the start of what
// is appended.
void AppendEndPointGroups(std::string& Out, const double (&Values)[3], int Decimals,
                          TCodeDigits& Digits);
