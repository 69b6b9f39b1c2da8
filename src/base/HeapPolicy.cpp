/*
 * Sets two glibc malloc thresholds; with any other C library the function does nothing.
 */
#include "HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapPolicy {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(KeptFreeBytes));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(MappedBytes));
#endif
}

} // namespace HeapPolicy
