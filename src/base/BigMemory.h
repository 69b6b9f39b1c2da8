#pragma once
// Memory for millions of records, straight from the system: anonymous mappings whose pages are
// made resident in chunks ahead of use, which costs a fraction of touching fresh pages one
// fault at a time. Growth beyond what the system can still give is refused up front, so that
// running out of memory is an error of the load (std::bad_alloc) rather than the end of the
// process. Two users: TBigArray, a growable array of plain records that grows its mapping in
// place (mremap) instead of copying, and TBigAllocator, for standard containers.
#include "ResidentAhead.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace BigMemory {
// Maps, grows and unmaps the raw memory; Populate makes [Offset, Offset + Bytes) resident.
void* Grow(void* Old, std::size_t OldBytes, std::size_t NewBytes);
void Release(void* Data, std::size_t Bytes) noexcept;
void Populate(void* Data, std::size_t Offset, std::size_t Bytes) noexcept;
// Gives the pages of [Offset, Offset + Bytes) back; they read as zero bytes when touched again.
void Unpopulate(void* Data, std::size_t Offset, std::size_t Bytes) noexcept;
std::size_t PageRound(std::size_t Bytes);
// A block of at least Bytes, all of it resident, and its release (same Bytes).
void* AllocateResident(std::size_t Bytes);
void FreeResident(void* Data, std::size_t Bytes) noexcept;
} // namespace BigMemory

// The allocator of standard containers that grow to millions of items (the scene's node
// arrays): blocks of a megabyte or more are mappings of their own, made resident in one go;
// smaller ones come from the heap.
template <class T> struct TBigAllocator {
    using value_type = T;
    static constexpr std::size_t BigBytes = std::size_t(1) << 20;

    TBigAllocator() = default;
    template <class U> TBigAllocator(const TBigAllocator<U>&) noexcept {}

    T* allocate(std::size_t N) {
        const std::size_t Bytes = N * sizeof(T);
        if (Bytes >= BigBytes)
            return static_cast<T*>(BigMemory::AllocateResident(Bytes));
        return static_cast<T*>(::operator new(Bytes));
    }
    void deallocate(T* P, std::size_t N) noexcept {
        const std::size_t Bytes = N * sizeof(T);
        if (Bytes >= BigBytes)
            BigMemory::FreeResident(P, Bytes);
        else
            ::operator delete(P);
    }
    template <class U> bool operator==(const TBigAllocator<U>&) const noexcept { return true; }
};

// A growable array of plain records in one mapping that grows in place; Clear keeps the memory
// for the next load.
template <class T> class TBigArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    TBigArray() = default;
    TBigArray(const TBigArray& Other) { *this = Other; }
    TBigArray(TBigArray&& Other) noexcept { Swap(Other); }
    ~TBigArray() {
        SetResidentAhead(nullptr);
        BigMemory::Release(FData, FCapacity * sizeof(T));
    }
    TBigArray& operator=(const TBigArray& Other) {
        if (this != &Other) {
            FSize = 0;
            Reserve(Other.FSize);
            if (Other.FSize)
                std::memcpy(static_cast<void*>(FData), Other.FData, Other.FSize * sizeof(T));
            FSize = Other.FSize;
        }
        return *this;
    }
    TBigArray& operator=(TBigArray&& Other) noexcept {
        Swap(Other);
        return *this;
    }
    void Swap(TBigArray& Other) noexcept {
        std::swap(FData, Other.FData);
        std::swap(FSize, Other.FSize);
        std::swap(FCapacity, Other.FCapacity);
        std::swap(FResident, Other.FResident);
        std::swap(FAhead, Other.FAhead);
    }

    std::size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    std::size_t Capacity() const { return FCapacity; }
    T* Data() { return FData; }
    const T* Data() const { return FData; }
    T& operator[](std::size_t I) { return FData[I]; }
    const T& operator[](std::size_t I) const { return FData[I]; }
    T* begin() { return FData; }
    T* end() { return FData + FSize; }
    const T* begin() const { return FData; }
    const T* end() const { return FData + FSize; }

    void Clear() { FSize = 0; }
    // Until it is set back to nullptr, the pages ahead of the items pushed are made resident on
    // Ahead's thread instead of the caller's, which then goes on with its own work meanwhile.
    // Setting it to nullptr gives back the pages made resident beyond the items.
    void SetResidentAhead(TResidentAhead* Ahead) {
        if (FAhead && !Ahead) {
            StopAhead();
            const std::size_t Used = BigMemory::PageRound(FSize * sizeof(T));
            if (FResident * sizeof(T) > Used) {
                BigMemory::Unpopulate(FData, Used, FResident * sizeof(T) - Used);
                FResident = Used / sizeof(T);
            }
        }
        StopAhead();
        FAhead = Ahead;
    }
    // Gives the memory back to the system.
    void Release() {
        TBigArray Empty;
        Swap(Empty);
    }
    // Makes room for N items without changing the size.
    void Reserve(std::size_t N) {
        if (N > FCapacity)
            Regrow(N);
    }
    // Sets the size to N; new items are zero bytes (fresh pages) or the old contents. The room
    // grows at least twofold, so that an array resized a block at a time (a file read in
    // blocks) moves a bounded number of times, not at every block.
    void ResizeUninitialized(std::size_t N) {
        if (N > FCapacity)
            Regrow(N > 2 * FCapacity ? N : 2 * FCapacity);
        MakeResident(N);
        FSize = N;
    }
    void PushBack(T V) {
        if (FSize == FCapacity)
            Regrow(FCapacity < 1024 ? 1024 : FCapacity * 2);
        if (FSize == FResident)
            MakeResident(FSize + 1);
        FData[FSize++] = V;
    }
    void Insert(std::size_t Index, T V) {
        PushBack(V);
        std::memmove(static_cast<void*>(FData + Index + 1), FData + Index,
                     (FSize - 1 - Index) * sizeof(T));
        FData[Index] = V;
    }

private:
    static constexpr std::size_t MinAheadBytes = 64u << 10;
    static constexpr std::size_t MaxAheadBytes = 8u << 20;

    // Stops the work ahead, which then may not touch the mapping any more; the items known
    // resident are those it reached and those written.
    void StopAhead() {
        if (!FAhead)
            return;
        const std::size_t Done = FAhead->Stop() / sizeof(T);
        FResident = Done > FSize ? Done : FSize;
    }
    void Regrow(std::size_t N) {
        StopAhead();
        const std::size_t Bytes = BigMemory::PageRound(N * sizeof(T));
        FData = static_cast<T*>(BigMemory::Grow(FData, FCapacity * sizeof(T), Bytes));
        FCapacity = Bytes / sizeof(T);
    }
    // Makes at least the first N items resident, and as much again ahead (64 KiB to 8 MiB),
    // so that a growing array asks the system a logarithmic number of times.
    void MakeResident(std::size_t N) {
        if (N <= FResident)
            return;
        if (FAhead) {
            MakeResidentAhead(N);
            return;
        }
        const std::size_t From = FResident * sizeof(T) / 4096 * 4096;
        std::size_t Ahead = From < MinAheadBytes ? MinAheadBytes : From;
        Ahead = Ahead > MaxAheadBytes ? MaxAheadBytes : Ahead;
        std::size_t To = BigMemory::PageRound(N * sizeof(T) + Ahead);
        const std::size_t Cap = FCapacity * sizeof(T);
        To = To > Cap ? Cap : To;
        BigMemory::Populate(FData, From, To - From);
        FResident = To / sizeof(T);
    }

    // The same on Ahead's thread, twice as far: FResident becomes the mark halfway, where the
    // next request goes out while the thread is still ahead of the writer.
    void MakeResidentAhead(std::size_t N) {
        const std::size_t From = FResident * sizeof(T) / 4096 * 4096;
        std::size_t Lead = N * sizeof(T) / 4;
        Lead = Lead < MinAheadBytes ? MinAheadBytes : Lead > MaxLeadBytes ? MaxLeadBytes : Lead;
        const std::size_t Cap = FCapacity * sizeof(T);
        const std::size_t To = BigMemory::PageRound(N * sizeof(T) + 2 * Lead);
        FAhead->Extend(FData, From, To > Cap ? Cap : To);
        const std::size_t Mark = N * sizeof(T) + Lead;
        FResident = (Mark > Cap ? Cap : Mark) / sizeof(T);
    }
    static constexpr std::size_t MaxLeadBytes = 32u << 20;

    T* FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
    std::size_t FResident = 0; // items whose pages were made resident (or asked to be)
    TResidentAhead* FAhead = nullptr;
};
