#pragma once
// Milling programs shaped like the output of a CAM system: roughing pockets in Z levels,
// helical bores and, for the bulk, 3D raster finishing passes over a smooth surface with
// 0.1 mm steps along the rows (dense, short moves that follow the surface closely).
#include "ProgramGenerator.h"

#include <cstdint>
#include <string>

// Writes a program of Lines lines (up to two more) to FileName with LF line ends.
TGeneratedProgram GenerateCamProgram(const std::string& FileName, std::int64_t Lines);
