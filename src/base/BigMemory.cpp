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

} // namespace

std::size_t PageRound(std::size_t Bytes) {
    static const std::size_t Page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (Bytes + Page - 1) / Page * Page;
}

void* Grow(void* Old, std::size_t OldBytes, std::size_t NewBytes) {
    if (NewBytes - OldBytes >= CheckedGrowth && NewBytes - OldBytes > AvailableBytes())
        throw std::bad_alloc();
    void* P;
    if (Old == nullptr || OldBytes == 0)
        P = mmap(nullptr, NewBytes, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    else
        P = mremap(Old, OldBytes, NewBytes, MREMAP_MAYMOVE);
    if (P == MAP_FAILED)
        throw std::bad_alloc();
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
