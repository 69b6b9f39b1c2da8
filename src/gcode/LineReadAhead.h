#pragma once
// Reads the words of a program's lines (LineWords.h) on a worker thread, block by block ahead
// of the interpreter, which takes the blocks in line order. A few blocks are in flight at once,
// so the memory used stays small whatever the length of the program.
#include "LineSources.h"
#include "LineWords.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The words of consecutive lines; a line that could not be read ends the block and the lines.
struct TWordBlock {
    std::int32_t First = 0;        // the index of the first line
    std::int32_t Count = 0;        // the lines read
    std::vector<TLineWords> Lines; // Lines[0..Count) hold them
    // What reading line First + Count raised, or nothing. No block follows one with an error.
    std::exception_ptr Error;
    bool Last = false; // no block follows

    std::unique_ptr<char[]> Text; // the prepared lines, one after the other
    std::size_t TextCapacity = 0;
};

class TLineReadAhead {
public:
    static constexpr std::int32_t BlockLines = 4096;
    static constexpr std::size_t BlockText = 256u << 10; // bytes of prepared text a block holds
    static constexpr std::size_t Slots = 4;              // blocks read ahead at most

    // Starts reading the lines of Source, which must outlive the object. Raises
    // std::system_error when no thread can be started.
    explicit TLineReadAhead(TLineSource& Source);
    // Stops the reading where it is.
    ~TLineReadAhead();
    TLineReadAhead(const TLineReadAhead&) = delete;
    TLineReadAhead& operator=(const TLineReadAhead&) = delete;

    // The next block in line order, valid until the next call; nullptr after the last one.
    const TWordBlock* Next();

private:
    void Run();
    // Reads lines into Block until it is full or they end; returns false at their end.
    void Read(TWordBlock& Block, std::int32_t First);

    TLineSource& FSource;
    std::vector<TWordBlock> FBlocks = std::vector<TWordBlock>(Slots);
    std::string_view FPending; // a line read that did not fit into its block
    bool FHasPending = false;
    std::mutex FMutex;
    std::condition_variable FReadable; // a block was read
    std::condition_variable FWritable; // a block was handed out, or the reading must stop
    std::int64_t FRead = 0;            // blocks read
    std::int64_t FTaken = 0;           // blocks handed out; the last of them may still be in use
    bool FEnded = false;               // the last block is read
    bool FStop = false;
    std::thread FWorker; // last: it starts once everything above is set
};
