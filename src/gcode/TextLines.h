#pragma once
// A text file held as one UTF-8 buffer with the offsets of its lines: millions of lines
// cost two allocations, not one string each. Used by the reader and the program text list,
// which must see the same lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TTextLines {
public:
    // Reads the file: a UTF-8 or UTF-16 (LE/BE) byte-order mark selects that encoding;
    // otherwise UTF-8 when the bytes are valid UTF-8, else the locale's 8-bit code page
    // (Windows-1251 under a UTF-8 locale). CR LF, LF and a lone CR end lines; a final break
    // adds no empty line; a NUL ends the text. Raises EFileError
    // "Cannot open file "%s". %s"; on failure the object is unchanged.
    void LoadFromFile(const std::string& AFileName);
    // The same rules applied to bytes already in memory.
    void SetBytes(std::string_view Bytes);
    void Clear();

    std::int32_t Count() const { return static_cast<std::int32_t>(FStarts.size()); }
    std::string_view operator[](std::int32_t Index) const; // UTF-8, without the line end
    std::size_t TextBytes() const { return FText.size(); }

private:
    std::string FText;
    std::vector<std::uint32_t> FStarts; // 64-bit where the text exceeds 4 GiB is not needed:
                                        // files are limited to 4 GiB
    std::vector<std::uint32_t> FEnds;
};
