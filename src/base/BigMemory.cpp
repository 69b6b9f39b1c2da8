#include "BigMemory.h"

#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

namespace BigMemory {

namespace {

// Memory the system can still give without swapping (MemAvailable), or SIZE_MAX when unknown.
std::size_t AvailableBytes() {
    std::FILE* F = std::fopen("/proc/meminfo", "r");
    if (!F)
        return SIZE_MAX;
    char Line[256];
    std::size_t Result = SIZE_MAX;
    while (std::fgets(Line, sizeof Line, F)) {
        unsigned long long Kb;
        if (std::sscanf(Line, "MemAvailable: %llu kB", &Kb) == 1) {
            Result = static_cast<std::size_t>(Kb) * 1024;
            break;
        }
    }
    std::fclose(F);
    return Result;
}

// Large growth is refused up front when the system cannot back it: running out of memory then
// becomes an error of the load instead of the process being killed.
constexpr std::size_t CheckedGrowth = 64u << 20;

// Mappings of this size or more are placed on a huge-page boundary and asked to be backed by
// huge pages: one fault then makes 2 MiB resident instead of 4 KiB, which cuts the cost of
// touching fresh memory several times over on these machines (most of it is the fault, not
// the zeroing).
constexpr std::size_t HugePage = 2u << 20;

// A fresh mapping of Bytes starting on a huge-page boundary: a larger one is made and trimmed.
void* MapAligned(std::size_t Bytes) {
    const int Flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;
    if (Bytes < HugePage)
        return mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, Flags, -1, 0);
    void* Raw = mmap(nullptr, Bytes + HugePage, PROT_READ | PROT_WRITE, Flags, -1, 0);
    if (Raw == MAP_FAILED)
        return Raw;
    const auto Start = reinterpret_cast<std::uintptr_t>(Raw);
    const std::uintptr_t Aligned = (Start + HugePage - 1) & ~std::uintptr_t(HugePage - 1);
    if (Aligned > Start)
        munmap(Raw, Aligned - Start);
    if (const std::size_t Tail = Start + Bytes + HugePage - (Aligned + Bytes))
        munmap(reinterpret_cast<void*>(Aligned + Bytes), Tail);
    void* P = reinterpret_cast<void*>(Aligned);
#ifdef MADV_HUGEPAGE
    madvise(P, Bytes, MADV_HUGEPAGE);
#endif
    return P;
}

} // namespace

std::size_t PageRound(std::size_t Bytes) {
    static const std::size_t Page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (Bytes + Page - 1) / Page * Page;
}

void* Grow(void* Old, std::size_t OldBytes, std::size_t NewBytes) {
    if (NewBytes - OldBytes >= CheckedGrowth && NewBytes - OldBytes > AvailableBytes())
        throw std::bad_alloc();
    void* P = MapAligned(NewBytes);
    if (P == MAP_FAILED)
        throw std::bad_alloc();
    if (Old == nullptr || OldBytes == 0)
        return P;
    // The old pages move into the new place as they are, without a copy.
    void* Moved = mremap(Old, OldBytes, OldBytes, MREMAP_MAYMOVE | MREMAP_FIXED, P);
    if (Moved == MAP_FAILED) {
        munmap(P, NewBytes);
        throw std::bad_alloc();
    }
    return P;
}

void Release(void* Data, std::size_t Bytes) noexcept {
    if (Data && Bytes)
        munmap(Data, Bytes);
}

void Populate(void* Data, std::size_t Offset, std::size_t Bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
    if (Bytes)
        madvise(static_cast<char*>(Data) + Offset, Bytes, MADV_POPULATE_WRITE);
#else
    (void)Data;
    (void)Offset;
    (void)Bytes;
#endif
}

void Unpopulate(void* Data, std::size_t Offset, std::size_t Bytes) noexcept {
    if (Bytes)
        madvise(static_cast<char*>(Data) + Offset, Bytes, MADV_DONTNEED);
}

void* AllocateResident(std::size_t Bytes) {
    const std::size_t Rounded = PageRound(Bytes);
    void* P = Grow(nullptr, 0, Rounded);
    Populate(P, 0, Rounded);
    return P;
}

void FreeResident(void* Data, std::size_t Bytes) noexcept {
    Release(Data, PageRound(Bytes));
}

} // namespace BigMemory
