#pragma once
// The number texts of option files. Conversions report failure instead of raising: reading
// settings never fails, an unreadable value keeps its default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text without the blanks and tabs around it, as names and values of option files are read.
std::string_view TrimIniBlanks(std::string_view S);

// An integer value text: decimal with an optional sign, hexadecimal after "$" ("$1F", "-$1F")
// or after "0x"/"0X" when the text is longer than two characters. Decimal values must fit the
// signed 32-bit range; hexadecimal ones may use all 32 bits ("$FF00000F" is -16777201).
// Surrounding blanks are allowed.
std::optional<std::int32_t> IniTextToInt(std::string_view Text);

// A floating-point value text with the decimal separator Sep: an optional sign, digits with
// at most one separator, an optional exponent ("1e-2", "1,5E3"), surrounding blanks allowed.
// Any other character (a "." where Sep is ",", "inf", "nan") or a value outside the 64-bit
// range makes the text unreadable.
std::optional<double> IniTextToFloat(std::string_view Text, char Sep);

// Shortest general form with at most 15 significant digits and the separator Sep.
std::string IniFloatToText(double Value, char Sep);
