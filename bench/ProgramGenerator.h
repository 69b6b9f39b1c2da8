#pragma once
// Deterministic, realistic milling programs for the benchmark: a commented header, N numbers
// on part of the lines, G0/G1 runs with 3-4 decimals, G2/G3 arcs by centre with radii of
// 0.5-20 mm (some full circles), tool changes and spindle words, ";" comments, blank lines.
#include <cstdint>
#include <string>

struct TGeneratedProgram {
    std::int64_t Lines = 0;
    std::int64_t Bytes = 0;
};

// Writes a program of Lines lines (up to two more) to FileName, CR LF line ends when CrLf.
TGeneratedProgram GenerateProgram(const std::string& FileName, std::int64_t Lines, bool CrLf,
                                  std::uint64_t Seed = 20240601);
