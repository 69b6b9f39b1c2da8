#pragma once
// The toolpath point list and the interpreter that fills it from a program file.
#include "TextLines.h"
#include "gCodeUtils.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One toolpath entry: a coordinate entry (MCode < 0), the end point of one move, or a
// machine-function entry (MCode >= 0), an M word with the speed and tool in force.
// Entries are held by value; a machine-function entry's X, Y and Z are always 0, so its
// speed and tool share their room and an entry stays within 32 bytes.
class TgCodePoint {
public:
    TgCodePoint(double AX, double AY, double AZ, bool ACutting, std::int32_t ALine);
    TgCodePoint(std::int8_t AMCode, std::int32_t ASpeed, std::uint8_t ATool, std::int32_t ALine);

    double X() const;
    double Y() const;
    double Z() const;
    bool Cutting() const;
    std::int32_t Line() const;
    std::int8_t MCode() const;
    std::int32_t Speed() const;
    std::uint8_t Tool() const;

    void SetX(double V);
    void SetY(double V);
    void SetZ(double V);
    void SetCutting(bool V);
    void SetLine(std::int32_t V);
    void SetMCode(std::int8_t V);
    void SetSpeed(std::int32_t V);
    void SetTool(std::uint8_t V);

    TVector3f AsVector() const;
    void SetAsVector(const TVector3f& V);

private:
    // Implementation-defined packed layout (see gCodeReader.cpp).
    double FX, FY, FZ;
    std::int32_t FLine;
    std::int8_t FMCode;
    bool FCutting;
    std::uint8_t FPad[2];
};

// The ordered list of entries, held in one contiguous array.
class TPointsStorage {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
    // Checked access: raises EListError "List index out of bounds (%d)".
    const TgCodePoint& GetPoint(std::int32_t Index) const;
    void SetPoint(std::int32_t Index, const TgCodePoint& Value);
    const TgCodePoint& operator[](std::int32_t Index) const { return GetPoint(Index); }
    std::int32_t Add(const TgCodePoint& Point);
    void Insert(std::int32_t Index, const TgCodePoint& Point);
    void Clear();
    void Reserve(std::size_t N) { FItems.reserve(N); }

    // Unchecked iteration for the consumers that walk the whole list.
    const TgCodePoint* begin() const { return FItems.data(); }
    const TgCodePoint* end() const { return FItems.data() + FItems.size(); }

private:
    std::vector<TgCodePoint> FItems;
};

// Called after each interpreted line with the raw line text and its 0-based index.
using TParseStrCallback = std::function<void(std::string_view Str, std::int32_t Num)>;

class TgCodeReader {
public:
    TgCodeReader();

    // Replaces the program with the lines of the file; on failure nothing changes.
    void LoadFormFile(const std::string& AFileName);
    // Interprets every line into Points(); a failure leaves the entries made so far.
    void Recognize(const TParseStrCallback& ACallback = {});
    // Drops the program text; Points, LinesCount and FileName stay.
    void Clear();
    // The coordinates file: "%.4f %.4f %.4f %d" per coordinate entry, CR LF.
    void SaveToFile(const std::string& AFileName) const;
    // The DXF drawing (defined with the DXF writer, library voxtrel_dxf).
    void ExportToDxf(const std::string& AFileName, TBounds ABounds) const;

    const std::string& FileName() const { return FFileName; }
    std::int32_t LinesCount() const { return FLinesCount; }
    const TTextLines& Lines() const { return FSrc; }
    const TPointsStorage& Points() const { return FPoints; }
    TPointsStorage& Points() { return FPoints; }

    double ArcSegmentSize() const { return FArcSegmentSize; }
    void SetArcSegmentSize(double V) { FArcSegmentSize = V; }
    bool SmoothSmallArcs() const { return FSmoothSmallArcs; }
    void SetSmoothSmallArcs(bool V) { FSmoothSmallArcs = V; }

private:
    std::string FFileName;
    TTextLines FSrc;
    std::int32_t FLinesCount = 0;
    std::int32_t FCurStr = 0;
    TPointsStorage FPoints;
    std::uint8_t FMoveCode = 0;
    std::int8_t FMCode = 0;
    std::int32_t FSpeed = 0;
    std::uint8_t FTool = 0;
    TFloatPoint FCurrentPoint;
    TFloatPoint FTargetPoint;
    bool FAbsMode = false;
    bool FIncMode = false; // inch units (G20), not incremental
    double FArcSegmentSize = 0.5;
    bool FSmoothSmallArcs = false;
};
