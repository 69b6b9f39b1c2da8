/*
 * Maps private anonymous memory with its pages populated up front, turns a failed mapping into
 * std::bad_alloc, and unmaps by the same size.
 */
#include "NodeAllocator.h"

#include <sys/mman.h>

namespace NodeMemory {

void* AllocateBig(std::size_t Bytes) {
    void* P = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (P == MAP_FAILED)
        throw std::bad_alloc();
    return P;
}

void FreeBig(void* Data, std::size_t Bytes) noexcept {
    if (Data)
        munmap(Data, Bytes);
}

} // namespace NodeMemory
