#pragma once
// A text file held as one UTF-8 buffer with the start offset of each line: millions of lines
// cost two large arrays, not one string each. Used by the reader and the program text list,
// which must see the same lines.
#include "BigMemory.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Which files LoadFromFile takes. A caller that must not wait (the window) takes regular files
// only: a pipe or a device could keep it waiting for ever.
enum class TFileKinds { Any, RegularOnly };

class TTextLines {
public:
    // Reads the file: a UTF-8 or UTF-16 (LE/BE) byte-order mark selects that encoding;
    // otherwise UTF-8 when the bytes are valid UTF-8, else the locale's 8-bit code page
    // (Windows-1251 under a UTF-8 locale). CR LF, LF and a lone CR end lines; a final break
    // adds no empty line; a NUL ends the text, and reading stops there (an endless or sparse
    // source of zeros is read no further than its first bytes). Raises EFileError
    // "Cannot open file "%s". %s" (a folder, a missing or unreadable file, a text of 4 GiB
    // or more, with RegularOnly anything but a regular file) and EOutOfMemory
    // "Out of memory"; on failure the object is unchanged. ATick is called after every
    // TickBytes read and between the steps that follow, so a window can stay responsive.
    void LoadFromFile(const std::string& AFileName, TFileKinds Kinds = TFileKinds::Any,
                      const std::function<void()>& ATick = {});
    static constexpr std::size_t TickBytes = 16u << 20;
    // The same rules applied to bytes already in memory.
    void SetBytes(std::string_view Bytes);
    // Drops the text and gives its memory back.
    void Clear();

    std::int32_t Count() const { return static_cast<std::int32_t>(FStarts.Size()); }
    std::string_view operator[](std::int32_t Index) const; // UTF-8, without the line end
    std::size_t TextBytes() const { return FText.Size(); }

private:
    // Decodes FRaw and splits it into lines in the scratch arrays, then makes them current.
    // Returns false (nothing changed) when the text is too large for 32-bit offsets.
    bool Adopt(const std::function<void()>& ATick = {});
    void ReleaseScratch();

    TBigArray<char> FText;
    TBigArray<std::uint32_t> FStarts; // the text is limited to 4 GiB, so 32-bit offsets do
    // Scratch space of a load in progress (the object stays unchanged until it succeeds).
    TBigArray<char> FRaw;
    TBigArray<char> FNewText;
    TBigArray<std::uint32_t> FNewStarts;
};
