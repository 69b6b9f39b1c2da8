#pragma once
// Writing a number through a display picture: "0" a digit always shown, "#" a digit shown
// when significant, "." the place of the decimal separator, "," thousands grouping, ";"
// separates the pictures for positive, negative and zero values; text in quotes and any
// other character is copied. Values are rounded to the shown digits, halves away from
// zero on the value's first 15 significant decimal digits, so that a value kept in a
// double shows as it was typed (0.15 shows as 0.2). Standard library only.
#include <string>
#include <string_view>

struct TNumberSeparators {
    char16_t Decimal = u'.';
    char16_t Thousands = u',';
};

std::u16string FormatFloatPicture(long double X, std::u16string_view Picture,
                                  TNumberSeparators Separators);
