/*
 * Formats a point's three coordinates as text groups and records where each code's last digit
 * lands, so that a caller can change it in a copy. WriteEndPointGroups fills a caller's buffer and
 * gives up when a value does not fit the short form; AppendEndPointGroups builds the same groups
 * in a string that can grow.
 */
#include "DxfPointText.h"

#include "FixedFormat.h"

#include <cstring>

namespace {

constexpr char CEndCodes[3][3] = {"11", "21", "31"};

// The groups with reals written by Fixed (of the signature of WriteFixedShort less the
// number of decimals).
template <typename TFixed>
char* WriteGroups(char* Out, const double (&Values)[3], TCodeDigits& Digits, TFixed Fixed) {
    char* O = Out;
    for (int I = 0; I < 3; ++I) {
        // A value written as 0.0000 makes a group of 2 + 2 + 6 + 2 = 12 bytes, so the first two
        // offsets are 1 and 13.
        Digits[I] = static_cast<std::size_t>(O - Out) + 1;
        std::memcpy(O, CEndCodes[I], 2);
        std::memcpy(O + 2, "\r\n", 2);
        O = Fixed(O + 4, Values[I]);
        // By now Digits holds offsets from this attempt, so its earlier contents are lost.
        if (!O)
            return nullptr;
        std::memcpy(O, "\r\n", 2);
        O += 2;
    }
    return O;
}

} // namespace

// Four decimals, the usual case, get the formatting inline.
char* WriteEndPointGroups(char* Out, const double (&Values)[3], int Decimals, TCodeDigits& Digits) {
    if (Decimals == 4)
        return WriteGroups(Out, Values, Digits,
                           [](char* O, double V) { return FixedFormat::WriteFixed<4>(O, V, '.'); });
    return WriteGroups(Out, Values, Digits, [Decimals](char* O, double V) {
        return WriteFixedShort(O, V, Decimals, '.');
    });
}

void AppendEndPointGroups(std::string& Out, const double (&Values)[3], int Decimals,
                          TCodeDigits& Digits) {
    const std::size_t Start = Out.size();
    for (int I = 0; I < 3; ++I) {
        Digits[I] = Out.size() - Start + 1;
        Out += CEndCodes[I];
        Out += "\r\n";
        AppendFixed(Out, Values[I], Decimals, '.');
        Out += "\r\n";
    }
}
