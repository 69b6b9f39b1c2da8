/*
 * Recognises the encoding of a block of text and converts it to UTF-8 at the end of an array.
 * DetectEncoding looks for a byte order mark, then checks the bytes as UTF-8 with Utf8TextLength,
 * and settles for a single-byte encoding chosen by the locale when they are malformed.
 * DecodeToUtf8 picks the decoder, and the decoders write through TUtf8Sink, which makes room for
 * the worst case first and trims it afterwards. Text ends at the first NUL character in all
 * encodings.
 */
#include "TextDecoding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Indexed by the byte minus 0x80. Every entry is below 0x10000 and so takes at most three bytes in
// UTF-8, which DecodeSingleByte relies on for its buffer size.
constexpr std::uint16_t Cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

constexpr char32_t Replacement = 0xFFFD;

// Writes one code point as UTF-8 at P; returns the byte count (1..4).
std::size_t PutUtf8(char* P, char32_t C) {
    if (C < 0x80) {
        P[0] = static_cast<char>(C);
        return 1;
    }
    if (C < 0x800) {
        P[0] = static_cast<char>(0xC0 | (C >> 6));
        P[1] = static_cast<char>(0x80 | (C & 0x3F));
        return 2;
    }
    // 0x20AC, for example, splits into 0x2, 0x02 and 0x2C and gives the bytes E2 82 AC.
    if (C < 0x10000) {
        P[0] = static_cast<char>(0xE0 | (C >> 12));
        P[1] = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        P[2] = static_cast<char>(0x80 | (C & 0x3F));
        return 3;
    }
    P[0] = static_cast<char>(0xF0 | (C >> 18));
    P[1] = static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    P[2] = static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    P[3] = static_cast<char>(0x80 | (C & 0x3F));
    return 4;
}

// Length of the valid UTF-8 sequence at [P, End), 0 when it is malformed.
std::size_t Utf8SequenceLength(const unsigned char* P, const unsigned char* End) {
    const unsigned char B = P[0];
    if (B < 0x80)
        return 1;
    std::size_t N;
    unsigned char Lo = 0x80, Hi = 0xBF; // allowed range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (B >= 0xC2 && B <= 0xDF)
        N = 2;
    else if (B >= 0xE0 && B <= 0xEF) {
        N = 3;
        // After E0 a second byte below A0 would spell a code point under 0x800, which has a
        // shorter form. F0 has the same limit at 90, for code points under 0x10000.
        if (B == 0xE0)
            Lo = 0xA0;
        if (B == 0xED)
            Hi = 0x9F; // no surrogates
    } else if (B >= 0xF0 && B <= 0xF4) {
        N = 4;
        if (B == 0xF0)
            Lo = 0x90;
        // A second byte above 8F would go past 0x10FFFF, the last code point.
        if (B == 0xF4)
            Hi = 0x8F;
    } else
        return 0;
    // A sequence cut off by the end of the input is malformed; this must come before P[1] is read.
    if (static_cast<std::size_t>(End - P) < N)
        return 0;
    if (P[1] < Lo || P[1] > Hi)
        return 0;
    for (std::size_t I = 2; I < N; ++I)
        if ((P[I] & 0xC0) != 0x80)
            return 0;
    return N;
}

// Appends behind what the array already holds. Put and PutBytes do not check for room, so MaxBytes
// must be a true upper bound. The destructor cuts the array to the bytes written, also when a
// decoder returns early.
class TUtf8Sink {
public:
    TUtf8Sink(TBigArray<char>& Out, std::size_t MaxBytes) : FOut(Out) {
        FBase = Out.Size();
        Out.ResizeUninitialized(FBase + MaxBytes);
        FPos = FBase;
    }
    ~TUtf8Sink() { FOut.ResizeUninitialized(FPos); }
    void Put(char32_t C) { FPos += PutUtf8(FOut.Data() + FPos, C); }
    void PutBytes(const char* P, std::size_t N) {
        std::memcpy(FOut.Data() + FPos, P, N);
        FPos += N;
    }

private:
    TBigArray<char>& FOut;
    std::size_t FBase = 0;
    std::size_t FPos = 0;
};

void DecodeUtf8(std::string_view S, TBigArray<char>& Out) {
    // A malformed byte grows into the three bytes of U+FFFD, and valid sequences keep their
    // length, so three times the input is enough.
    TUtf8Sink Sink(Out, S.size() * 3);
    auto P = reinterpret_cast<const unsigned char*>(S.data());
    auto End = P + S.size();
    while (P < End) {
        std::size_t N = Utf8SequenceLength(P, End);
        if (N == 0) {
            Sink.Put(Replacement);
            // Only one byte is skipped, so decoding picks up again at the next good one: E2 82 41
            // gives two replacements and then "A".
            ++P;
        } else {
            Sink.PutBytes(reinterpret_cast<const char*>(P), N);
            P += N;
        }
    }
}

void DecodeUtf16(std::string_view S, bool BigEndian, TBigArray<char>& Out) {
    // A unit needs at most three bytes and a surrogate pair four for its two units; the extra
    // three are for the replacement of an odd last byte.
    TUtf8Sink Sink(Out, (S.size() / 2) * 3 + 3);
    auto P = reinterpret_cast<const unsigned char*>(S.data());
    const std::size_t Units = S.size() / 2;
    auto Unit = [&](std::size_t I) -> char32_t {
        return BigEndian ? (P[2 * I] << 8 | P[2 * I + 1]) : (P[2 * I + 1] << 8 | P[2 * I]);
    };
    for (std::size_t I = 0; I < Units; ++I) {
        char32_t U = Unit(I);
        if (U == 0)
            return;
        if (U >= 0xD800 && U <= 0xDBFF && I + 1 < Units) {
            char32_t L = Unit(I + 1);
            if (L >= 0xDC00 && L <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                Sink.Put(0x10000 + ((U - 0xD800) << 10) + (L - 0xDC00));
                ++I;
                continue;
            }
        }
        // A surrogate without its partner is replaced alone; the unit after it is still decoded on
        // its own.
        Sink.Put(U >= 0xD800 && U <= 0xDFFF ? Replacement : U);
    }
    if (S.size() % 2)
        Sink.Put(Replacement);
}

void DecodeSingleByte(std::string_view S, bool Latin1, TBigArray<char>& Out) {
    TUtf8Sink Sink(Out, S.size() * 3);
    for (unsigned char B : S) {
        if (B < 0x80)
            Sink.Put(B);
        else
            Sink.Put(Latin1 ? char32_t(B) : char32_t(Cp1251High[B - 0x80]));
    }
}

} // namespace

// Returns the offset of the first NUL, or the full size when there is none. Valid speaks only for
// the bytes before that point, and the length is right for malformed text too, as the NUL is then
// sought with memchr.
std::size_t Utf8TextLength(std::string_view Bytes, bool& Valid) {
    auto P = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto Begin = P;
    const auto End = P + Bytes.size();
    Valid = true;
    while (P < End) {
        // Eight ASCII bytes without a NUL at a time: the common case of G-code.
        while (End - P >= 8) {
            std::uint64_t W;
            std::memcpy(&W, P, 8);
            // A zero byte shows up by its high bit: 0x00 - 0x01 gives 0xFF and ~0x00 keeps the
            // bit, while 0x41 - 0x01 = 0x40 has it clear. The next test adds W itself to catch
            // non-ASCII bytes. Either case leaves the block to the byte-wise code below.
            const std::uint64_t HasZero = (W - 0x0101010101010101ull) & ~W;
            if ((W | HasZero) & 0x8080808080808080ull)
                break;
            P += 8;
        }
        if (P == End)
            break;
        if (*P == 0)
            return static_cast<std::size_t>(P - Begin);
        const std::size_t N = Utf8SequenceLength(P, End);
        if (N == 0) {
            Valid = false;
            const auto Nul = std::memchr(P, 0, static_cast<std::size_t>(End - P));
            return Nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(Nul) - Begin)
                       : Bytes.size();
        }
        P += N;
    }
    return Bytes.size();
}

bool IsValidUtf8(std::string_view Bytes) {
    bool Valid;
    // Both tests are needed: the length shows an embedded NUL, but malformed text without a NUL
    // also returns the full size.
    return Utf8TextLength(Bytes, Valid) == Bytes.size() && Valid;
}

TTextEncoding LocaleSingleByteEncoding() {
    static const TTextEncoding Encoding = [] {
        const char* Name = nullptr;
        for (const char* Var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* V = std::getenv(Var);
            if (V && *V) {
                Name = V;
                break;
            }
        }
        std::string_view N = Name ? Name : "";
        const auto Dot = N.find('.');
        std::string Codeset;
        // "de_DE.ISO-8859-1@euro" gives "ISO88591". Without an "@" the length computed from npos
        // is still larger than the rest, so substr runs to the end.
        if (Dot != std::string_view::npos)
            for (char C : N.substr(Dot + 1, N.find('@') - Dot - 1))
                if (C != '-' && C != '_')
                    Codeset += static_cast<char>(C >= 'a' && C <= 'z' ? C - 32 : C);
        if (Codeset == "ISO88591" || Codeset == "LATIN1")
            return TTextEncoding::Latin1;
        // Reached for any other codeset and when the name has none.
        return TTextEncoding::Cp1251;
    }();
    return Encoding;
}

// TextLength may be null, and it is written only when no byte order mark is found.
TTextEncoding DetectEncoding(std::string_view Bytes, std::size_t& BomLength,
                             std::size_t* TextLength) {
    BomLength = 0;
    if (Bytes.starts_with("\xEF\xBB\xBF")) {
        BomLength = 3;
        return TTextEncoding::Utf8Bom;
    }
    if (Bytes.starts_with("\xFF\xFE")) {
        BomLength = 2;
        return TTextEncoding::Utf16LE;
    }
    if (Bytes.starts_with("\xFE\xFF")) {
        BomLength = 2;
        return TTextEncoding::Utf16BE;
    }
    bool Valid;
    const std::size_t Length = Utf8TextLength(Bytes, Valid);
    if (TextLength)
        *TextLength = Length;
    return Valid ? TTextEncoding::Utf8 : LocaleSingleByteEncoding();
}

// A byte order mark is not skipped here: left in Bytes, it is decoded like any other character.
// BomLength from DetectEncoding tells how much to cut off first.
void DecodeToUtf8(std::string_view Bytes, TTextEncoding Encoding, TBigArray<char>& Out) {
    switch (Encoding) {
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE:
        DecodeUtf16(Bytes, Encoding == TTextEncoding::Utf16BE, Out);
        return;
    default:
        break;
    }
    // This cut must come after the UTF-16 cases, where ASCII characters contain a zero byte. With
    // no NUL, find gives npos and all bytes stay.
    Bytes = Bytes.substr(0, Bytes.find('\0'));
    switch (Encoding) {
    case TTextEncoding::Cp1251:
    case TTextEncoding::Latin1:
        DecodeSingleByte(Bytes, Encoding == TTextEncoding::Latin1, Out);
        return;
    default:
        DecodeUtf8(Bytes, Out);
        return;
    }
}
