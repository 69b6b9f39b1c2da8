#pragma once
// Numbers written for the user: the decimal separator of the user's locale and fast
// fixed-point and shortest-form formatting with a given separator. The process's C locale is
// never changed.
#include <cstddef>
#include <string>
#include <string_view>

// The decimal separator of the user's locale, from the environment (LC_ALL, else LC_NUMERIC,
// else LANG); "." when none is set. Computed once per process.
char LocaleDecimalSeparator();

// The decimal separator of the named locale ("ru_RU.UTF-8" gives ','; "C", "POSIX", "" give
// '.'). Uses the system's locale data when the locale is installed, else the language part of
// the name.
char DecimalSeparatorOfLocale(std::string_view LocaleName);

// Appends V with exactly Decimals digits after the separator Sep ("%.*f"), rounded to nearest.
// A value that rounds to zero is written without a minus sign ("0.0000", not "-0.0000").
// Infinities and NaN are written as "inf", "-inf" and "nan".
void AppendFixed(std::string& Out, double V, int Decimals, char Sep);

// The most characters WriteFixedShort writes.
inline constexpr std::size_t CFixedShortMax = 32;

// Writes V into Out (room for CFixedShortMax characters) as AppendFixed would and returns the
// end of the text: the fast form for the usual values. Returns nullptr, writing nothing, for
// the rest: V not finite, Decimals outside 1..9, or |V| x 10^Decimals of 10^18 or more.
char* WriteFixedShort(char* Out, double V, int Decimals, char Sep);

// Appends V in the shortest general form with at most 15 significant digits and the separator
// Sep: 0.5 gives "0.5", 8 gives "8", a 32-bit 0.1 widened gives "0.100000001490116". Values
// below 0.00001 in magnitude or with more than 15 integer digits use the exponent form
// "1E20", "1.5E-7". Infinities and NaN are written as "INF", "-INF" and "NAN".
void AppendShortest(std::string& Out, double V, char Sep);

// The same as strings.
std::string FormatFixed(double V, int Decimals, char Sep);
std::string FormatShortest(double V, char Sep);
