#pragma once
// The program text as the list beside the view keeps it: the lines packed with Zstandard in
// blocks of about BlockBytes, a block unpacked only when a row of it is asked for. A program
// of ten million CAM lines keeps a fifth of its bytes, and no offset per line. Packing may run
// on a thread of its own while the lines it packs are only read elsewhere (the interpreter
// walks them at the same time).
#include "TextLines.h"

#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

class TProgramText {
public:
    static constexpr std::size_t BlockBytes = 1 << 16;

    // An empty text.
    TProgramText();
    ~TProgramText();
    TProgramText(TProgramText&&) noexcept;
    TProgramText& operator=(TProgramText&&) noexcept;

    // The lines of ALines, packed. Returns nullptr when AStop asks it to stop first; raises
    // EOutOfMemory or std::bad_alloc when memory runs out.
    static std::unique_ptr<TProgramText> Pack(const TTextLines& ALines, std::stop_token AStop = {});
    // The lines of ALines as they are, unpacked: what is shown when packing failed.
    static std::unique_ptr<TProgramText> Plain(TTextLines ALines);

    std::int32_t Count() const { return FCount; }
    // The cells of the longest line (TextColumns.h), found while the lines were taken in.
    std::size_t LongestLineCells() const { return FLongestCells; }
    // Line AIndex (UTF-8, without its line end); the view is valid until the next call.
    // Raises EListError "List index out of bounds (%d)" outside 0 .. Count() - 1.
    std::string_view operator[](std::int32_t AIndex) const;
    // The bytes the text holds: packed blocks, or the plain lines.
    std::size_t MemoryBytes() const;

private:
    struct TBlock {
        std::int32_t FirstLine = 0;
        std::uint32_t Bytes = 0; // unpacked: the lines, each followed by '\n'
        std::string Packed;
    };
    // An unpacked block and where its lines start.
    struct TUnpacked {
        std::size_t Block = SIZE_MAX;
        std::string Text;
        std::vector<std::uint32_t> Starts;
    };

    const TUnpacked& Unpacked(std::size_t ABlock) const;

    std::int32_t FCount = 0;
    std::size_t FLongestCells = 0;
    std::vector<TBlock> FBlocks;
    std::unique_ptr<TTextLines> FPlain;
    // The last blocks unpacked, most recent first: rows on screen span one or two of them.
    mutable std::vector<TUnpacked> FCache;
    struct TContexts;
    mutable std::unique_ptr<TContexts> FContexts;
};
