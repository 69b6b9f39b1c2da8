#pragma once
// How the C library's heap hands memory back to the system, for the window's process.
//
// The software rasteriser takes the scratch memory of every batch it draws from the heap, and
// its upload buffers of a megabyte for the nodes drawn from the program's own memory, and frees
// them when they are drawn. By default the heap gives freed memory at its top back to the
// system at once, and maps a block of a megabyte on its own, so every batch touches fresh pages
// again, and a fresh page costs a fault: a picture drawn in slices spent more than half its
// time in those faults. Up to KeptFreeBytes of free memory now stay with the process for the
// next batch, and only blocks of MappedBytes or more are mappings of their own, which go back
// to the system whole when freed.
#include <cstddef>

namespace HeapPolicy {
inline constexpr std::size_t KeptFreeBytes = std::size_t(32) << 20;
inline constexpr std::size_t MappedBytes = std::size_t(8) << 20;
// Call once, before other threads start.
void KeepFreedMemoryForReuse();
} // namespace HeapPolicy
