#pragma once
// How many toolpath entries one program may make. The interpreter refuses a program before its
// entries outgrow the machine: a few lines of huge arcs can ask for tens of gigabytes, and the
// system would kill the process long before the allocation fails.
#include <cstddef>

// The limit in force: the one set by SetEntryLimit, else the machine's own: as many entries of
// EntryBytes as fill half of the memory the process may use (the physical memory and swap, or
// a lower limit of its control group; the other half is for the view built from them), and
// never more than 2^31 - 1, the most that 32-bit indexes reach.
std::size_t EntryLimit(std::size_t EntryBytes);

// Sets a limit of Entries for the whole process (tests use a small one); 0 restores the
// machine's own.
void SetEntryLimit(std::size_t Entries);
