#include "gCodeUtils.h"

#include "TextTranslation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool IsNumberChar(char C) {
    return (C >= '0' && C <= '9') || C == '.' || C == '-' || C == '+';
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

[[noreturn]] void RaiseUnbalanced(std::int32_t LineIndex) {
    throw EgCodeError(
        FormatText(Texts::translate("gCodeUtils", "Не парные круглые скобки в строке %1"),
                   {std::to_string(static_cast<std::uint32_t>(LineIndex))}));
}

// Leading and trailing characters with a code of 32 or less are removed.
std::string_view Trim(std::string_view S) {
    std::size_t B = 0, E = S.size();
    while (B < E && static_cast<unsigned char>(S[B]) <= 32)
        ++B;
    while (E > B && static_cast<unsigned char>(S[E - 1]) <= 32)
        --E;
    return S.substr(B, E - B);
}

enum TCharClass : unsigned char { Plain, Blank, Open, Semicolon };

constexpr auto CharClasses = [] {
    std::array<TCharClass, 256> T{};
    T[' '] = T['\t'] = Blank;
    T['('] = Open;
    T[';'] = Semicolon;
    return T;
}();

constexpr auto UpperCase = [] {
    std::array<char, 256> T{};
    for (int C = 0; C < 256; ++C)
        T[C] = static_cast<char>(C >= 'a' && C <= 'z' ? C - 32 : C);
    return T;
}();

// Skips the parenthesised comment that starts at P (a "(") with the comments nested in it;
// returns the position after its closing ")", or nullptr when it is never closed.
const char* SkipComment(const char* P, const char* End) {
    int Depth = 0;
    for (; P < End; ++P) {
        Depth += (*P == '(') - (*P == ')');
        if (Depth == 0)
            return P + 1;
    }
    return nullptr;
}

#ifdef __SSE2__
// Sixteen characters at a time: a mask of the blanks, "(" and ";" among them, and the
// characters with "a".."z" upper-cased.
struct TChunk {
    unsigned Specials;
    __m128i Text;
};

template <bool Upper> [[gnu::always_inline]] inline TChunk ReadChunk(const char* P) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    const __m128i Special = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(V, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(V, _mm_set1_epi8('\t'))),
        _mm_or_si128(_mm_cmpeq_epi8(V, _mm_set1_epi8('(')), _mm_cmpeq_epi8(V, _mm_set1_epi8(';'))));
    __m128i Text = V;
    if constexpr (Upper) {
        const __m128i Lower = _mm_and_si128(_mm_cmpgt_epi8(V, _mm_set1_epi8('a' - 1)),
                                            _mm_cmplt_epi8(V, _mm_set1_epi8('z' + 1)));
        Text = _mm_sub_epi8(V, _mm_and_si128(Lower, _mm_set1_epi8(0x20)));
    }
    return {static_cast<unsigned>(_mm_movemask_epi8(Special)), Text};
}
#endif

// The first position of each letter (and of "[") in the prepared text Out[0..Length), and the
// set of what occurs; Out may be read up to 16 characters beyond Length.
TLetterSet IndexLetters(const char* Out, std::size_t Length, TLetterPositions& Letters) {
    Letters.fill(NoLetter);
    TLetterSet Set = 0;
    const auto Letter = [&](std::size_t J) {
        const auto K = static_cast<std::size_t>(Out[J] - 'A');
        const TLetterSet Bit = 1u << K;
        if (Set & Bit)
            Set |= LetterRepeated;
        else
            Letters[K] = static_cast<std::uint32_t>(J);
        Set |= Bit;
    };
    std::size_t I = 0;
#ifdef __SSE2__
    for (; I < Length; I += 16) {
        const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Out + I));
        // "A".."Z" and "[", which follows "Z"
        unsigned Mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
            _mm_cmpgt_epi8(V, _mm_set1_epi8('A' - 1)), _mm_cmplt_epi8(V, _mm_set1_epi8('[' + 1)))));
        unsigned Hash =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(V, _mm_set1_epi8('#'))));
        if (Length - I < 16) {
            const unsigned Valid = (1u << (Length - I)) - 1;
            Mask &= Valid;
            Hash &= Valid;
        }
        if (Hash)
            Set |= HashInLine;
        for (; Mask; Mask &= Mask - 1)
            Letter(I + static_cast<std::size_t>(__builtin_ctz(Mask)));
    }
#else
    for (; I < Length; ++I) {
        if (Out[I] >= 'A' && Out[I] <= '[')
            Letter(I);
        else if (Out[I] == '#')
            Set |= HashInLine;
    }
#endif
    return Set;
}

// The whole preparation in one pass: parenthesised comments (nested ones with their outer
// comment) go, everything from the first ";" outside them goes, blanks go. A "(" that is
// never closed raises the error, also after a ";". Out must hold Line.size() characters, 16
// more when Padded: then 16 bytes after Line may be read. Returns the prepared length.
template <bool Upper, bool Padded>
std::size_t PrepareInto(std::string_view Line, std::int32_t LineIndex, char* Out) {
    const std::string_view Text = Trim(Line);
    const char* P = Text.data();
    const char* End = P + Text.size();
    char* O = Out;
    while (P < End) {
#ifdef __SSE2__
        // The run of plain characters before the next special one is copied with one store
        // of sixteen; what it writes beyond the run is overwritten later (the output never
        // outgrows the input read so far, so the store stays within Out). What lies beyond
        // the end ends a run.
        if (Padded || End - P >= 16) {
            const TChunk C = ReadChunk<Upper>(P);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(O), C.Text);
            int Run = C.Specials ? __builtin_ctz(C.Specials) : 16;
            if (Padded && Run >= End - P) {
                O += End - P;
                break;
            }
            O += Run;
            P += Run;
            if (Run == 16)
                continue;
        }
#endif
        const auto C = static_cast<unsigned char>(*P);
        switch (CharClasses[C]) {
        case Plain:
            *O++ = Upper ? UpperCase[C] : static_cast<char>(C);
            ++P;
            break;
        case Blank:
            ++P;
            break;
        case Open:
            P = SkipComment(P, End);
            if (!P)
                RaiseUnbalanced(LineIndex);
            break;
        case Semicolon:
            // the rest of the line is dropped, but its parentheses must still balance
            for (P = std::find(P + 1, End, '('); P < End; P = std::find(P, End, '(')) {
                P = SkipComment(P, End);
                if (!P)
                    RaiseUnbalanced(LineIndex);
            }
            End = P;
            break;
        }
    }
    return static_cast<std::size_t>(O - Out);
}

char* FitBuffer(std::string& Buffer, std::size_t Size) {
    if (Buffer.size() < Size)
        Buffer.resize(std::max(Size, 2 * Buffer.size()));
    return Buffer.data();
}

} // namespace

std::string PrepareLine(std::string_view Line, std::int32_t LineIndex) {
    std::string Out(Line.size(), '\0');
    Out.resize(PrepareInto<false, false>(Line, LineIndex, Out.data()));
    return Out;
}

std::string_view PrepareLineUpper(std::string_view Line, std::int32_t LineIndex,
                                  std::string& Buffer) {
    char* Out = FitBuffer(Buffer, Line.size() + 16);
    return {Out, PrepareInto<true, false>(Line, LineIndex, Out)};
}

std::string_view PrepareLineUpper(std::string_view Line, std::int32_t LineIndex,
                                  std::string& Buffer, TLetterPositions& Letters) {
    TLetterSet Set;
    return PrepareLineUpper(Line, LineIndex, Buffer, Letters, Set);
}

std::string_view PrepareLineUpper(std::string_view Line, std::int32_t LineIndex,
                                  std::string& Buffer, TLetterPositions& Letters, TLetterSet& Set) {
    return PrepareLineUpper(Line, LineIndex, FitBuffer(Buffer, Line.size() + 16), Letters, Set);
}

std::string_view PrepareLineUpper(std::string_view Line, std::int32_t LineIndex, char* Out,
                                  TLetterPositions& Letters, TLetterSet& Set, bool Padded) {
    const std::size_t Length = Padded ? PrepareInto<true, true>(Line, LineIndex, Out)
                                      : PrepareInto<true, false>(Line, LineIndex, Out);
    Set = IndexLetters(Out, Length, Letters);
    return {Out, Length};
}

std::string CutParenComment(std::string_view Line, std::int32_t Position, std::int32_t LineIndex) {
    if (Position < 1 || static_cast<std::size_t>(Position) > Line.size())
        return std::string(Line);
    const std::size_t From = static_cast<std::size_t>(Position) - 1;
    int Depth = 0;
    std::size_t I = From;
    for (; I < Line.size(); ++I) {
        Depth += (Line[I] == '(') - (Line[I] == ')');
        if (Depth == 0)
            break;
    }
    if (Depth != 0)
        RaiseUnbalanced(LineIndex);
    std::string Out(Line.substr(0, From));
    Out += Line.substr(I + 1);
    return Out;
}

std::string DeleteBlanks(std::string_view Line) {
    std::string Out;
    Out.reserve(Line.size());
    for (char C : Line)
        if (!IsBlank(C))
            Out += C;
    return Out;
}

std::int32_t FindLetter(char Letter, std::string_view Line, std::int32_t From) {
    if (From < 1 || static_cast<std::size_t>(From) > Line.size())
        return 0;
    const auto P = Line.find(Letter, static_cast<std::size_t>(From) - 1);
    return P == std::string_view::npos ? 0 : static_cast<std::int32_t>(P + 1);
}

std::string_view NumberRunAt(std::string_view Line, std::size_t Index) {
    std::size_t E = Index;
    while (E < Line.size() && IsNumberChar(Line[E]))
        ++E;
    return Index < E ? Line.substr(Index, E - Index) : std::string_view();
}

std::string ReadNumberText(std::string_view Line, std::int32_t& Position) {
    if (Position < 1 || static_cast<std::size_t>(Position) > Line.size())
        return {};
    const auto Run = NumberRunAt(Line, static_cast<std::size_t>(Position) - 1);
    Position += static_cast<std::int32_t>(Run.size());
    return std::string(Run);
}

namespace {

constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The full conversion of First..Last ("digits[.digits]" or ".digits"), also beyond the
// range of a 64-bit float: strtod saturates to infinity and flushes to 0 there.
double SlowConversion(const char* First, const char* Last) {
    double V = 0;
    auto [Ptr, Ec] = std::from_chars(First, Last, V, std::chars_format::fixed);
    (void)Ptr;
    if (Ec == std::errc::result_out_of_range)
        V = std::strtod(std::string(First, Last).c_str(), nullptr);
    return V;
}

} // namespace

double NumberTextToReal(std::string_view Text) {
    // The valid leading part counts: [sign] digits [. digits]; no digit at all reads 0.
    const char* P = Text.data();
    const char* End = P + Text.size();
    bool Negative = false;
    if (P < End && (*P == '+' || *P == '-'))
        Negative = *P++ == '-';
    const char* First = P;
    // Most numbers have few digits: the mantissa as an integer divided by an exact power of
    // ten is then the correctly rounded value, the same that the full conversion gives.
    std::uint64_t Mantissa = 0;
    int Digits = 0, Decimals = 0;
    for (; P < End && IsDigit(*P); ++P, ++Digits)
        Mantissa = Mantissa * 10 + static_cast<unsigned>(*P - '0');
    bool AnyDigit = Digits > 0;
    if (P < End && *P == '.') {
        for (++P; P < End && IsDigit(*P); ++P, ++Decimals)
            Mantissa = Mantissa * 10 + static_cast<unsigned>(*P - '0');
        AnyDigit = AnyDigit || Decimals > 0;
    }
    if (!AnyDigit)
        return 0;
    double V;
    if (Digits + Decimals <= 19 && Mantissa <= (std::uint64_t(1) << 53) && Decimals <= 22)
        V = static_cast<double>(Mantissa) / ExactPowersOfTen[Decimals];
    else
        V = SlowConversion(First, P);
    return Negative ? -V : V;
}

bool TryStrToInt(std::string_view Text, std::int32_t& Value) {
    std::size_t I = 0;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
        Negative = Text[I++] == '-';
    if (I == Text.size())
        return false;
    std::int64_t V = 0;
    for (; I < Text.size(); ++I) {
        if (!IsDigit(Text[I]))
            return false;
        V = V * 10 + (Text[I] - '0');
        if (V > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    V = Negative ? -V : V;
    if (V > std::numeric_limits<std::int32_t>::max())
        return false;
    Value = static_cast<std::int32_t>(V);
    return true;
}

std::int32_t StrToInt(std::string_view Text) {
    std::int32_t V;
    if (!TryStrToInt(Text, V))
        throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
    return V;
}

std::int32_t StrToIntDef(std::string_view Text, std::int32_t Default) {
    std::int32_t V;
    return TryStrToInt(Text, V) ? V : Default;
}
