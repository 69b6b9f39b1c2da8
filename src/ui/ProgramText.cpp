/*
 * Keeps program lines as Zstandard blocks, or plain when they could not be packed, and serves them
 * by index. Pack cuts the lines into blocks; operator[] finds the block by its first line, has
 * Unpacked bring it into a small cache, and cuts the line out by its start offset. Reading changes
 * the cache and the decompression context even though it is const, so two threads must not read
 * one packed text at the same time.
 */
#include "ProgramText.h"

#include "Errors.h"
#include "TextColumns.h"

#include <zstd.h>

#include <algorithm>

namespace {

constexpr int PackLevel = 1; // fast: packing keeps pace with the interpreter
// Each entry holds about 64 KiB of text, so rows on both sides of a block boundary can be read in
// turn without unpacking again.
constexpr std::size_t CachedBlocks = 4;

// Longest grown to the cells of Line when it has more. A line has no more cells than bytes, so
// only a line longer in bytes than the longest so far is counted.
void Widen(std::size_t& Longest, std::string_view Line) {
    if (Line.size() > Longest)
        Longest = std::max(Longest, CellCount(Line));
}

} // namespace

// Made at the first unpacking, so a plain text never has one.
struct TProgramText::TContexts {
    ZSTD_DCtx* Unpack = ZSTD_createDCtx();
    ~TContexts() { ZSTD_freeDCtx(Unpack); }
};

TProgramText::TProgramText() = default;
// Defined here, where TContexts is complete, because the unique_ptr to it has to be able to delete
// it.
TProgramText::~TProgramText() = default;
TProgramText::TProgramText(TProgramText&&) noexcept = default;
TProgramText& TProgramText::operator=(TProgramText&&) noexcept = default;

std::unique_ptr<TProgramText> TProgramText::Pack(const TTextLines& ALines, std::stop_token AStop) {
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> Context(ZSTD_createCCtx(),
                                                                       &ZSTD_freeCCtx);
    if (!Context)
        throw EOutOfMemory();
    auto Text = std::make_unique<TProgramText>();
    Text->FCount = ALines.Count();
    std::string Raw, Out;
    for (std::int32_t I = 0; I < ALines.Count();) {
        // Checked once per block, so a stop takes effect after at most one more block is packed.
        if (AStop.stop_requested())
            return nullptr;
        TBlock Block;
        Block.FirstLine = I;
        Raw.clear();
        // Whole lines, at least one, until the block is full.
        do {
            Widen(Text->FLongestCells, ALines[I]);
            Raw += ALines[I++];
            // The last line gets its '\n' too; Unpacked and operator[] rely on every line having
            // one. The size is tested after the line is added, so a block may pass BlockBytes by
            // part of a line, and one huge line still fits whole.
            Raw += '\n';
        } while (I < ALines.Count() && Raw.size() < BlockBytes);
        Out.resize(ZSTD_compressBound(Raw.size()));
        const std::size_t Size = ZSTD_compressCCtx(Context.get(), Out.data(), Out.size(),
                                                   Raw.data(), Raw.size(), PackLevel);
        if (ZSTD_isError(Size))
            throw EOutOfMemory(); // the bound always suffices: only memory can fail
        Block.Bytes = static_cast<std::uint32_t>(Raw.size());
        // Copies only the bytes produced, leaving the worst-case buffer to be reused for the next
        // block.
        Block.Packed.assign(Out.data(), Size);
        Text->FBlocks.push_back(std::move(Block));
    }
    return Text;
}

std::unique_ptr<TProgramText> TProgramText::Plain(TTextLines ALines) {
    auto Text = std::make_unique<TProgramText>();
    Text->FCount = ALines.Count();
    // Measured before the lines are moved away below.
    for (std::int32_t I = 0; I < ALines.Count(); ++I)
        Widen(Text->FLongestCells, ALines[I]);
    Text->FPlain = std::make_unique<TTextLines>(std::move(ALines));
    return Text;
}

std::string_view TProgramText::operator[](std::int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= FCount)
        throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    if (FPlain)
        return (*FPlain)[AIndex];
    const auto After = std::upper_bound(
        FBlocks.begin(), FBlocks.end(), AIndex,
        [](std::int32_t Line, const TBlock& Block) { return Line < Block.FirstLine; });
    const auto B = static_cast<std::size_t>(After - FBlocks.begin() - 1);
    const TUnpacked& U = Unpacked(B);
    const auto K = static_cast<std::size_t>(AIndex - FBlocks[B].FirstLine);
    const std::size_t Start = U.Starts[K];
    // The block's last line has no next start and ends with the text. For "G0\nX1\n" the starts
    // are 0 and 3, so K = 1 gives Start 3, End 6 and the two characters "X1".
    const std::size_t End = K + 1 < U.Starts.size() ? U.Starts[K + 1] : U.Text.size();
    return std::string_view(U.Text).substr(Start, End - 1 - Start); // without its '\n'
}

const TProgramText::TUnpacked& TProgramText::Unpacked(std::size_t ABlock) const {
    const auto Hit = std::find_if(FCache.begin(), FCache.end(),
                                  [ABlock](const TUnpacked& U) { return U.Block == ABlock; });
    if (Hit != FCache.end()) {
        // Moves the hit to the front and shifts the newer ones back by one, which keeps the cache
        // in order of use.
        std::rotate(FCache.begin(), Hit, Hit + 1);
        return FCache.front();
    }
    if (FCache.size() < CachedBlocks)
        FCache.emplace_back();
    std::rotate(FCache.begin(), FCache.end() - 1, FCache.end()); // the oldest is reused
    if (!FContexts)
        FContexts = std::make_unique<TContexts>();
    if (!FContexts->Unpack)
        throw EOutOfMemory();
    const TBlock& Block = FBlocks[ABlock];
    TUnpacked& U = FCache.front();
    U.Block = SIZE_MAX; // until it holds the block whole
    U.Text.resize(Block.Bytes);
    const std::size_t Size = ZSTD_decompressDCtx(FContexts->Unpack, U.Text.data(), U.Text.size(),
                                                 Block.Packed.data(), Block.Packed.size());
    if (ZSTD_isError(Size) || Size != Block.Bytes)
        throw EOutOfMemory(); // the blocks are our own: only memory can fail
    U.Starts.clear();
    U.Starts.push_back(0);
    // The closing '\n' adds no start, because At + 1 then equals the size and ends the loop. It
    // also guarantees that find succeeds: npos + 1 would wrap to 0 and pass the test.
    for (std::size_t At = U.Text.find('\n'); At + 1 < U.Text.size(); At = U.Text.find('\n', At + 1))
        U.Starts.push_back(static_cast<std::uint32_t>(At + 1));
    U.Block = ABlock;
    return U;
}

std::size_t TProgramText::MemoryBytes() const {
    if (FPlain)
        return FPlain->TextBytes() + sizeof(std::uint32_t) * std::size_t(FPlain->Count());
    // Counts allocated capacity of the packed blocks; the cache of unpacked ones is left out.
    std::size_t Bytes = FBlocks.capacity() * sizeof(TBlock);
    for (const TBlock& B : FBlocks)
        Bytes += B.Packed.capacity();
    return Bytes;
}
