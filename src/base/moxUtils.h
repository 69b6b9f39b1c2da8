#pragma once
// Small shared routines.
#include <cstdint>
#include <string>
#include <string_view>

// 1-based position of the first Ch in S at or after Start (>= 1); 0 when there is none.
std::int32_t PosCharFrom(char Ch, std::string_view S, std::int32_t Start);

// Bit Index (0 = lowest) of a 16-bit pattern.
constexpr bool IsBitSet(std::uint16_t Value, int Index) {
    return (Value >> Index) & 1u;
}
constexpr std::uint16_t ToggleBit(std::uint16_t Value, int Index) {
    return static_cast<std::uint16_t>(Value ^ (1u << Index));
}

// A four-part file version; Major = -1 means that the file carries none.
struct TFileVersion {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Release = 0;
    std::int32_t Build = 0;
};

// The build embeds the program's version in its binary as this prefix followed by
// "Major.Minor.Release.Build" (each part 0..65535).
inline constexpr std::string_view FileVersionMarkerPrefix = "VOXTREL-FILE-VERSION:";

// The version marker of FileName, the running program when FileName is empty: the first
// complete marker in the file. A file without one, or that cannot be read, gives Major = -1.
void ReadFileVersion(const std::string& FileName, TFileVersion& Version);

// "Major.Minor.Release.Build" of FileName, or Default when it carries no version.
std::string FileVersionText(const std::string& FileName, std::string_view Default);

// The computer's total physical memory in bytes; a failing query raises std::system_error.
std::uint64_t TotalPhysicalMemory();
