/*
 * Gets large blocks straight from the kernel as anonymous mappings, which can grow without copying
 * their contents byte by byte.
 */
#include "BigArray.h"

#include <sys/mman.h>
#include <unistd.h>

namespace BigMemory {

std::size_t PageRound(std::size_t Bytes) {
    static const std::size_t Page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, 5000 becomes 8192, and 4096 stays as it is.
    return (Bytes + Page - 1) / Page * Page;
}

// The block may move, so pointers into the old one must not be used afterwards.
void* Grow(void* Old, std::size_t OldBytes, std::size_t NewBytes) {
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
    // The result is ignored: pages not populated here are faulted in at first use.
    if (Bytes)
        madvise(static_cast<char*>(Data) + Offset, Bytes, MADV_POPULATE_WRITE);
#else
    (void)Data;
    (void)Offset;
    (void)Bytes;
#endif
}

} // namespace BigMemory
