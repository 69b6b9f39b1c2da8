#pragma once
// "%.*f" for the usual values, in exact integer arithmetic and inline, for the loops that
// write millions of numbers; LocaleFormat.h has the general forms built on it.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace FixedFormat {

inline constexpr std::uint64_t PowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};
inline constexpr std::uint64_t PowersOfFive[] = {1,    5,     25,    125,    625,
                                                 3125, 15625, 78125, 390625, 1953125};

// "00" to "99", for writing two digits at a time.
inline constexpr auto DigitPairs = [] {
    std::array<char, 200> Pairs{};
    for (int I = 0; I < 100; ++I) {
        Pairs[2 * I] = static_cast<char>('0' + I / 10);
        Pairs[2 * I + 1] = static_cast<char>('0' + I % 10);
    }
    return Pairs;
}();

// Writes the Count lowest decimal digits of Digits, leading zeros included.
template <int Count> void WriteDigits(char* O, std::uint64_t Digits) {
    for (int I = Count; I >= 2; I -= 2, Digits /= 100)
        std::memcpy(O + I - 2, &DigitPairs[2 * (Digits % 100)], 2);
    if constexpr (Count % 2 != 0)
        O[0] = static_cast<char>('0' + Digits % 10);
}

// Writes V in decimal and returns the end; short numbers, the usual ones, without a call.
inline char* WriteWhole(char* O, std::uint64_t V) {
    if (V < 10) {
        *O = static_cast<char>('0' + V);
        return O + 1;
    }
    if (V < 100) {
        std::memcpy(O, &DigitPairs[2 * V], 2);
        return O + 2;
    }
    if (V < 1000) {
        *O = static_cast<char>('0' + V / 100);
        std::memcpy(O + 1, &DigitPairs[2 * (V % 100)], 2);
        return O + 3;
    }
    return std::to_chars(O, O + 20, V).ptr;
}

// Q = |V| x 10^Decimals rounded to the nearest integer, ties to even, in exact integer
// arithmetic: |V| = M / 2^Shift with an integer M of 53 bits, and with 10^Decimals =
// 5^Decimals x 2^Decimals the quotient of M x 5^Decimals by 2^(Shift - Decimals) is split
// exactly into quotient and remainder. Up to 4 decimals M x 5^Decimals fits in 64 bits, beyond
// that 128 bits are used. For |V| x 10^Decimals below 10^18.
template <int Decimals> std::uint64_t ScaledAndRounded(double V) {
    using TWide = std::conditional_t<(Decimals <= 4), std::uint64_t, unsigned __int128>;
    constexpr int WideBits = 8 * sizeof(TWide);
    std::uint64_t Bits;
    std::memcpy(&Bits, &V, sizeof Bits);
    const int BiasedExp = static_cast<int>((Bits >> 52) & 0x7FF);
    std::uint64_t M = Bits & ((std::uint64_t(1) << 52) - 1);
    if (BiasedExp != 0)
        M |= std::uint64_t(1) << 52;
    const int Shift = 1075 - (BiasedExp == 0 ? 1 : BiasedExp) - Decimals;
    const TWide N = static_cast<TWide>(M) * PowersOfFive[Decimals];
    if (Shift <= 0)
        return static_cast<std::uint64_t>(N << -Shift);
    if (Shift >= WideBits) // N < 2^(WideBits - 1): far below the last decimal
        return 0;
    auto Q = static_cast<std::uint64_t>(N >> Shift);
    const TWide R = N - (static_cast<TWide>(Q) << Shift);
    const TWide Half = static_cast<TWide>(1) << (Shift - 1);
    if (R > Half || (R == Half && (Q & 1)))
        ++Q;
    return Q;
}

// "%.*f" for |V| x 10^Decimals below 10^18, with Sep as the decimal separator and no minus
// sign on a value that rounds to zero; returns the end, or nullptr, writing nothing, for the
// rest (NaN included). Out has room for 32 characters.
template <int Decimals> char* WriteFixed(char* O, double V, char Sep) {
    static_assert(Decimals >= 1 && Decimals <= 9);
    constexpr std::uint64_t Scale = PowersOfTen[Decimals];
    constexpr double Limit = 1e18 / static_cast<double>(Scale);
    if (!(std::fabs(V) < Limit))
        return nullptr;
    const std::uint64_t Q = ScaledAndRounded<Decimals>(V);
    if (V < 0 && Q != 0)
        *O++ = '-';
    O = WriteWhole(O, Q / Scale);
    *O++ = Sep;
    WriteDigits<Decimals>(O, Q % Scale);
    return O + Decimals;
}

} // namespace FixedFormat
