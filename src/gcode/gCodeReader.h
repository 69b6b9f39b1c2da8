#pragma once
// The toolpath point list and the interpreter that fills it from a program file.
#include "BigMemory.h"
#include "Geometry.h"
#include "IgnoredWords.h"
#include "MotionPlanner.h"
#include "MotionRecord.h"
#include "RunTime.h"
#include "TextLines.h"
#include "gCodeUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// One toolpath entry: a coordinate entry (MCode < 0), the end point of one move, or a
// machine-function entry (MCode >= 0), an M word with the speed and tool in force.
// Entries are held by value in 32 bytes. A machine-function entry's X, Y and Z are always 0
// and a coordinate entry's speed is always 1000, so the speed of a machine-function entry is
// kept in the room of X: setting X, Y or Z of a machine-function entry, or the speed of a
// coordinate entry, changes nothing, and changing the kind through SetMCode clears X, Y, Z
// and the speed. A machine-function entry made with a negative M number counts as a
// coordinate entry at the origin (speed 1000).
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

    bool IsCoordinate() const { return FMCode < 0; }

private:
    friend class TPointsStorage;
    static constexpr std::int32_t CoordinateSpeed = 1000;

    double FX; // X, or the speed of a machine-function entry
    double FY, FZ;
    std::int32_t FLine;
    std::int8_t FMCode;
    bool FCutting;
    std::uint8_t FTool;
};

// The ordered list of entries, held by value in one contiguous array that keeps its memory
// from one program to the next.
class TPointsStorage {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(FItems.Size()); }
    // Checked access: raises EListError "List index out of bounds (%d)".
    const TgCodePoint& GetPoint(std::int32_t Index) const;
    void SetPoint(std::int32_t Index, const TgCodePoint& Value);
    const TgCodePoint& operator[](std::int32_t Index) const { return GetPoint(Index); }
    // Appends and returns the new index; a list of 2^31 - 1 entries raises EListError
    // "List capacity out of bounds (%d)".
    std::int32_t Add(const TgCodePoint& Point);
    // Index 0..Count; raises EListError "List index out of bounds (%d)" otherwise.
    void Insert(std::int32_t Index, const TgCodePoint& Point);
    // Empties the list and keeps its memory for the next program.
    void Clear();
    void Reserve(std::size_t N) { FItems.Reserve(N); }

    // The X, Y and Z of entry I as three doubles at XYZ() + I * XYZStride, for readers that
    // take the coordinates without copying them (what lies there for a machine-function
    // entry means nothing); nullptr while the list has never held an entry.
    const double* XYZ() const { return FItems.begin() ? &FItems.begin()->FX : nullptr; }
    static constexpr std::size_t XYZStride = sizeof(TgCodePoint) / sizeof(double);

    // Unchecked iteration for the consumers that walk the whole list.
    const TgCodePoint* begin() const { return FItems.begin(); }
    const TgCodePoint* end() const { return FItems.end(); }

private:
    [[noreturn]] void RaiseCapacity() const;

    TBigArray<TgCodePoint> FItems;
};

inline TgCodePoint::TgCodePoint(double AX, double AY, double AZ, bool ACutting, std::int32_t ALine)
    : FX(AX), FY(AY), FZ(AZ), FLine(ALine), FMCode(-1), FCutting(ACutting), FTool(0) {}

inline TgCodePoint::TgCodePoint(std::int8_t AMCode, std::int32_t ASpeed, std::uint8_t ATool,
                                std::int32_t ALine)
    : FX(AMCode < 0 ? 0 : ASpeed), FY(0), FZ(0), FLine(ALine), FMCode(AMCode), FCutting(false),
      FTool(ATool) {}

inline double TgCodePoint::X() const {
    return IsCoordinate() ? FX : 0.0;
}
inline double TgCodePoint::Y() const {
    return FY;
}
inline double TgCodePoint::Z() const {
    return FZ;
}
inline bool TgCodePoint::Cutting() const {
    return FCutting;
}
inline std::int32_t TgCodePoint::Line() const {
    return FLine;
}
inline std::int8_t TgCodePoint::MCode() const {
    return FMCode;
}
inline std::int32_t TgCodePoint::Speed() const {
    return IsCoordinate() ? CoordinateSpeed : static_cast<std::int32_t>(FX);
}
inline std::uint8_t TgCodePoint::Tool() const {
    return FTool;
}
inline TVector3f TgCodePoint::AsVector() const {
    return {static_cast<float>(X()), static_cast<float>(FY), static_cast<float>(FZ)};
}

inline std::int32_t TPointsStorage::Add(const TgCodePoint& Point) {
    const auto Index = static_cast<std::int32_t>(FItems.Size());
    if (Index == 0x7FFFFFFF)
        RaiseCapacity();
    FItems.PushBack(Point);
    return Index;
}

// Called after each interpreted line with the raw line text and its 0-based index.
using TParseStrCallback = std::function<void(std::string_view Str, std::int32_t Num)>;

class TgCodeReader {
public:
    TgCodeReader();

    // Replaces the program with the lines of the file; on failure nothing changes. ATick is
    // called now and then while the file is read (TTextLines::LoadFromFile).
    void LoadFormFile(const std::string& AFileName, TFileKinds Kinds = TFileKinds::Any,
                      const std::function<void()>& ATick = {});
    // Replaces the program with text already in memory, read by the same rules; FileName
    // becomes empty.
    void LoadFromBytes(std::string_view Bytes);
    // Interprets every line into Points(), which it empties first (or replaces by a fresh list
    // while SharedPoints are held); a failure leaves the entries made so far, and the
    // callback has then been called for every line before the failing one.
    // Arcs: an ArcSegmentSize that is zero, negative or not a number is taken as 0.5; one arc
    // is cut into at most MaxArcSegments (1,000,000) segments; an arc of infinite or undefined
    // length makes no entry. A malformed coordinate number reads its valid leading part, one
    // beyond the range of a 64-bit float an infinity (NumberTextToReal). Memory running out,
    // or a program that would make more entries than EntryLimit allows (EntryLimit.h), raises
    // EOutOfMemory "Out of memory".
    void Recognize(const TParseStrCallback& ACallback = {});
    // Drops the program text and gives its memory back; Points, LinesCount and FileName stay.
    void Clear();
    // The coordinates file: "%.4f %.4f %.4f %d" per coordinate entry with the locale's decimal
    // separator, CR LF after every line; a value that rounds to zero is written without a
    // minus sign. Written safely (temporary file and rename): raises EFileError
    // "Cannot create file "%s". %s" and leaves an existing file as it was.
    void SaveToFile(const std::string& AFileName) const;
    // The same with the given decimal separator.
    void SaveToFile(const std::string& AFileName, char DecimalSeparator) const;

    const std::string& FileName() const { return FFileName; }
    std::int32_t LinesCount() const { return FLinesCount; }
    const TTextLines& Lines() const { return FSrc; }
    // Hands the program's lines over, leaving the reader without text (as Clear does).
    TTextLines TakeLines();
    const TPointsStorage& Points() const { return *FPoints; }
    TPointsStorage& Points() { return *FPoints; }
    // The entries for a reader that keeps them beyond the next Recognize, as a scene that
    // borrows their coordinates does: while it holds them, Recognize fills a fresh list.
    std::shared_ptr<const TPointsStorage> SharedPoints() const { return FPoints; }

    double ArcSegmentSize() const { return FArcSegmentSize; }
    void SetArcSegmentSize(double V) { FArcSegmentSize = V; }
    bool SmoothSmallArcs() const { return FSmoothSmallArcs; }
    void SetSmoothSmallArcs(bool V) { FSmoothSmallArcs = V; }

    // The machining time of the last Recognize, worked out in the same pass: cutting moves at
    // the feed rate in force (the last F read on this line or an earlier one of the program,
    // in program units per minute), rapid moves at MotionSettings().RapidSpeed, each segment
    // of the path as it is drawn. Cutting moves before any usable F are not timed.
    const TRunTime& RunTime() const { return FRunTime; }
    // The lines of the last Recognize with something that the interpreter ignored although it
    // changes where the tool goes or how the path looks (IgnoredWords.h), found in the same
    // pass; a failure leaves the lines found before the failing one.
    const TIgnoredLines& IgnoredLines() const { return FIgnored; }
    const TMotionSettings& MotionSettings() const { return FMotionSettings; }
    void SetMotionSettings(const TMotionSettings& V) { FMotionSettings = V; }
    // Times the program of the last Recognize again with Settings, which become the motion
    // settings: RunTime() then holds exactly what a new Recognize with them would give, worked
    // out from the points and what the interpreter kept of its moves (MotionRecord.h), without
    // the program text. ATick is called now and then. Memory running out raises EOutOfMemory
    // and leaves RunTime() and the settings as they were. After a failed Recognize RunTime()
    // stays empty, as a new one would leave it.
    void Retime(const TMotionSettings& Settings, const TReplayTick& ATick = {});
    const TMotionRecord& MotionRecord() const { return FMotionRecord; }

private:
    // Returns the G code used (the modal motion code without a G word), -1 for a line
    // without G, X, Y and Z.
    std::int32_t InterpretLine(std::string_view Line, const TLetterPositions& Letters);
    void ScanIgnored(std::string_view Line, TLetterSet Letters, std::int32_t Code, double ZBefore);
    void InterpretMWord(std::string_view MText, std::string_view SText, std::string_view TText);
    void ReadFeed(std::string_view Line, const TLetterPositions& Letters, double UnitFactor);
    void StraightMove(const TFloatPoint& Target);
    void ArcMove(const TFloatPoint& Target, double I, double J, bool Clockwise);
    void PlanArcRun(const TFloatPoint& Start, const TFloatPoint& First, const TFloatPoint& Second,
                    const TFloatPoint& BeforeLast, std::int32_t N, double TurnCos);
    // Raises EOutOfMemory when N more entries would pass the entry limit.
    void CheckRoom(std::size_t N) const;
    double UnitFactor() const { return FIncMode ? 25.4 : 1.0; }

    std::string FFileName;
    TTextLines FSrc;
    std::int32_t FLinesCount = 0;
    std::int32_t FCurStr = 0;
    std::shared_ptr<TPointsStorage> FPoints = std::make_shared<TPointsStorage>();
    std::size_t FEntryLimit = 0; // set by Recognize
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
    double FFeedSpeed = 0; // mm/s; 0 until a usable F is read
    TMotionSettings FMotionSettings;
    TMotionPlanner FPlanner;
    TMotionRecord FMotionRecord;
    TRunTime FRunTime;
    TIgnoredWordScanner FScanner;
    TIgnoredLines FIgnored;
};
