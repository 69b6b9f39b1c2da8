#pragma once
// Turning the bytes of a text file into UTF-8: the byte-order marks, UTF-16, and the 8-bit
// code page used for files that are not UTF-8.
#include "BigMemory.h"

#include <cstddef>
#include <string_view>

enum class TTextEncoding {
    Utf8Bom, // EF BB BF
    Utf16LE, // FF FE
    Utf16BE, // FE FF
    Utf8,    // no mark, valid UTF-8 (ASCII included)
    Cp1251,  // no mark, not UTF-8: Windows-1251
    Latin1,  // no mark, not UTF-8, under an ISO-8859-1 locale
};

// The encoding of Bytes and the length of its byte-order mark. Bytes without a mark that are
// not valid UTF-8 take the 8-bit code page of the user's locale: ISO-8859-1 when the locale
// names that code set, otherwise Windows-1251 (the code page of Russian-language programs).
// For bytes without a mark, TextLength receives the length up to the first NUL.
TTextEncoding DetectEncoding(std::string_view Bytes, std::size_t& BomLength,
                             std::size_t* TextLength = nullptr);

bool IsValidUtf8(std::string_view Bytes);
// The length of Bytes up to the first NUL, and whether those bytes are valid UTF-8 (one pass).
std::size_t Utf8TextLength(std::string_view Bytes, bool& Valid);

// Appends the text of Bytes (without its mark) to Out as UTF-8, up to the first NUL character.
// Malformed sequences (broken UTF-8 after a mark, unpaired UTF-16 surrogates, an odd last
// byte) become U+FFFD.
void DecodeToUtf8(std::string_view Bytes, TTextEncoding Encoding, TBigArray<char>& Out);

// The 8-bit code page of the user's locale for texts that are not UTF-8 (computed once).
TTextEncoding LocaleSingleByteEncoding();
