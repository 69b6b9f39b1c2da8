#pragma once
// The texts of the File and Bounds tabs as the window shows them after a load, and the same
// texts for the command line (voxtrel --info). Standard library only.
#include "Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

struct TFileInfoTexts {
    std::string FileName;       // lblFileName: the name without its folder
    std::string Points;         // lblPoints: "%u" of the points drawn
    std::string Lines;          // lblLines: "%u" of the line objects of the path
    std::string MaxNodes;       // lblMaxNodes: "%u" of the largest segment count of one object
    std::string BoundsWHD;      // lblBoundsWHD: "%f x %f x %f"
    std::string BoundsPosition; // lblBoundsPosition: "%.2f ; %.2f ; %.2f"
    std::string BoundsRadius;   // lblBoundsRadius: "%f"
};

// The figures behind the texts.
struct TFileInfoFigures {
    std::string FileName; // full path or bare name; the folder is dropped
    std::int32_t PointsCount = 0;
    std::int32_t LinesCount = 0; // toolpath line objects (not the arrows and the sphere)
    std::int32_t PointsPerLine = 0;
    TBounds Bounds;
};

class TgCodeReader;

// The figures of an interpreted program: its scene counted and measured as the window builds
// it (no layer highlighting), without storing the scene. The options only colour and hide
// objects, so the figures do not depend on them. An empty point list gives zero figures.
TFileInfoFigures MeasureProgram(const TgCodeReader& AReader);
struct TToolpathMeasure;
// The same figures from a measure of its EntriesCount entries taken as they came
// (TToolpathMeasurer).
TFileInfoFigures ProgramFigures(const std::string& AFileName, std::int32_t AEntriesCount,
                                const TToolpathMeasure& AMeasure);

// Numbers carry two decimals with DecimalSeparator in place of the point.
TFileInfoTexts FormatFileInfo(const TFileInfoFigures& Figures, char DecimalSeparator = '.');

// The name of a path without its folder ('/' and '\' both separate folders).
std::string ExtractFileName(std::string_view Path);

// One line per label: the caption, a blank and the text, each line ended by '\n'
// ("Имя: part.nc", "Точек: 18480", ... "Радиус: 44.13").
std::string FileInfoReport(const TFileInfoTexts& Texts);
