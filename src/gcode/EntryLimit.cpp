/*
 * Derives an entry limit from the memory of the machine or its control group, unless a fixed limit
 * is set.
 */
#include "EntryLimit.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/sysinfo.h>

namespace {

// 0 means that no fixed limit is set.
std::atomic<std::size_t> FixedLimit{0};

// The memory limit of the process's control group (version 2, then version 1), if any.
std::uint64_t GroupLimitBytes() {
    for (const char* File :
         {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory/memory.limit_in_bytes"}) {
        std::ifstream In(File);
        std::uint64_t Bytes = 0;
        if (In >> Bytes && Bytes > 0)
            return Bytes; // "max" (no limit) does not read as a number
    }
    return UINT64_MAX;
}

std::uint64_t UsableBytes() {
    struct sysinfo Info {};
    // If sysinfo fails, the maximum stays and the group limit alone decides.
    std::uint64_t Machine = UINT64_MAX;
    if (sysinfo(&Info) == 0)
        Machine = (static_cast<std::uint64_t>(Info.totalram) + Info.totalswap) * Info.mem_unit;
    return std::min(Machine, GroupLimitBytes());
}

} // namespace

std::size_t EntryLimit(std::size_t EntryBytes) {
    constexpr std::size_t IndexLimit = 0x7FFFFFFF;
    if (const std::size_t Fixed = FixedLimit.load())
        return Fixed;
    // Measured once, at the first call that finds no fixed limit.
    static const std::uint64_t Usable = UsableBytes();
    // 16 GiB usable and 32-byte entries give 8 GiB / 32 = 268,435,456 entries.
    return static_cast<std::size_t>(std::min<std::uint64_t>(IndexLimit, Usable / 2 / EntryBytes));
}

void SetEntryLimit(std::size_t Entries) {
    FixedLimit.store(Entries);
}
