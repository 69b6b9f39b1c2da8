#pragma once
// The allocator of the node arrays. Arrays of a megabyte or more come straight from the
// system with their pages made resident in one go, which costs a fraction of faulting fresh
// pages in one at a time while millions of nodes are appended; smaller ones use the heap.
#include <cstddef>
#include <new>

namespace NodeMemory {
constexpr std::size_t BigBytes = std::size_t(1) << 20;
void* AllocateBig(std::size_t Bytes);
void FreeBig(void* Data, std::size_t Bytes) noexcept;
} // namespace NodeMemory

template <class T> struct TNodeAllocator {
    using value_type = T;

    TNodeAllocator() = default;
    template <class U> TNodeAllocator(const TNodeAllocator<U>&) noexcept {}

    T* allocate(std::size_t N) {
        const std::size_t Bytes = N * sizeof(T);
        if (Bytes >= NodeMemory::BigBytes)
            return static_cast<T*>(NodeMemory::AllocateBig(Bytes));
        return static_cast<T*>(::operator new(Bytes));
    }
    void deallocate(T* P, std::size_t N) noexcept {
        const std::size_t Bytes = N * sizeof(T);
        if (Bytes >= NodeMemory::BigBytes)
            NodeMemory::FreeBig(P, Bytes);
        else
            ::operator delete(P);
    }
    template <class U> bool operator==(const TNodeAllocator<U>&) const noexcept { return true; }
};
