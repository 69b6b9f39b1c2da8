/*
 * Fills a ring of blocks with line words on a worker thread while the interpreter consumes them.
 * Run and Next share the counts of blocks read and taken under the mutex, and block B lives in
 * slot B % Slots. Filling happens outside the lock, because the counts give a slot to one side at
 * a time.
 */
#include "LineReadAhead.h"

#include <algorithm>

TLineReadAhead::TLineReadAhead(TLineSource& Source) : FSource(Source), FWorker([this] { Run(); }) {}

TLineReadAhead::~TLineReadAhead() {
    {
        const std::lock_guard Lock(FMutex);
        FStop = true;
    }
    FWritable.notify_one();
    FWorker.join();
}

const TWordBlock* TLineReadAhead::Next() {
    std::unique_lock Lock(FMutex);
    // After the last block the worker returns, so waiting for another would never end.
    if (FTaken > 0 && FBlocks[static_cast<std::size_t>((FTaken - 1) % Slots)].Last)
        return nullptr;
    // The block taken before is given back: the worker may read into its slot.
    const std::int64_t B = FTaken++;
    FWritable.notify_one();
    FReadable.wait(Lock, [&] { return FRead > B; });
    return &FBlocks[static_cast<std::size_t>(B % Slots)];
}

void TLineReadAhead::Run() {
    std::int64_t Lines = 0;
    for (std::int64_t B = 0;; ++B) {
        {
            // Every slot but that of the block in use by the interpreter may be filled.
            std::unique_lock Lock(FMutex);
            // With four slots, blocks 0 to 2 may be filled before any is taken; block 4 reuses
            // slot 0 and waits until block 1 is taken.
            FWritable.wait(Lock, [&] { return FStop || B < FTaken + std::int64_t(Slots) - 1; });
            if (FStop)
                return;
        }
        TWordBlock& Block = FBlocks[static_cast<std::size_t>(B % Slots)];
        Read(Block, static_cast<std::int32_t>(Lines));
        Lines += Block.Count;
        {
            const std::lock_guard Lock(FMutex);
            FRead = B + 1;
        }
        FReadable.notify_one();
        if (Block.Last)
            return;
    }
}

void TLineReadAhead::Read(TWordBlock& Block, std::int32_t First) {
    Block.First = First;
    Block.Count = 0;
    Block.Error = nullptr;
    Block.Last = false;
    try {
        if (Block.Lines.empty())
            Block.Lines.resize(BlockLines);
        std::size_t Used = 0;
        const bool Padded = FSource.Padded();
        while (Block.Count < BlockLines) {
            std::string_view Raw;
            if (FHasPending) {
                Raw = FPending;
                FHasPending = false;
            } else if (!FSource.Next(Raw)) {
                // The block may be empty: after exactly 4096 short lines, a second block with none
                // of them is the last.
                Block.Last = true;
                return;
            }
            // Each line needs 16 characters of room beyond its own.
            if (Block.TextCapacity - Used < Raw.size() + 16) {
                if (Block.Count > 0) {
                    // The view stays valid, as the source is not asked again before it is used.
                    FPending = Raw; // the first line of the next block
                    FHasPending = true;
                    return;
                }
                // Replaced only while the block is empty, since the words of earlier lines point
                // into the buffer.
                Block.Text.reset();
                Block.TextCapacity = std::max(BlockText, Raw.size() + 16);
                Block.Text = std::make_unique_for_overwrite<char[]>(Block.TextCapacity);
            }
            TLineWords& Words = Block.Lines[static_cast<std::size_t>(Block.Count)];
            ReadLineWords(Raw, First + Block.Count, Block.Text.get() + Used, Words, Padded);
            Used += Words.Text.size();
            ++Block.Count;
        }
    } catch (...) {
        // An exception leaving the thread's function would terminate the program, so it travels in
        // the block.
        Block.Error = std::current_exception();
        Block.Last = true;
    }
}
