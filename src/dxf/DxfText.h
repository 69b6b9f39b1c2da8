#pragma once
// An ASCII DXF document written out as it is made: groups, each its code line and its value
// line, every line ended by CR LF, gathered into blocks of about a megabyte that are handed to
// a sink as they fill, so that a drawing of any size costs one block of memory. Numbers never
// follow the locale: reals are fixed-point with "." and a set number of decimals.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Receives the document's bytes in order, a block at a time.
using TDxfSink = std::function<void(std::string_view Block)>;

class TDxfText {
public:
    static constexpr std::size_t CBlockBytes = std::size_t(1) << 20;

    explicit TDxfText(TDxfSink Sink);

    void AddText(int Code, std::string_view Value);
    void AddInt(int Code, std::int64_t Value);
    // Fixed-point with exactly Decimals digits after "."; a value that rounds to zero is
    // written without a minus sign.
    void AddReal(int Code, double Value, int Decimals);

    // Writing in place, for the bulk of the document: Room gives room for Bytes bytes after
    // the block's bytes (the block may move; offsets into it stay good), and Advance takes in
    // what was written there, up to End. Full tells that the block is due to be flushed.
    char* Room(std::size_t Bytes);
    void Advance(const char* End) { FUsed = static_cast<std::size_t>(End - FBlock.data()); }
    bool Full() const { return FUsed >= CBlockBytes; }
    const char* Data() const { return FBlock.data(); }
    std::size_t Used() const { return FUsed; }

    // Hands the block's bytes to the sink and starts a new block; the end of the document
    // must be flushed.
    void Flush();

private:
    // FBlock's size is the room at hand; its first FUsed bytes are the block.
    std::string FBlock;
    std::size_t FUsed = 0;
    TDxfSink FSink;
};
