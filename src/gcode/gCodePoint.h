#pragma once
// The toolpath point list: the entries an interpreter makes, in the order of the path.
#include "BigMemory.h"
#include "Geometry.h"

#include <cstddef>
#include <cstdint>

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
    // Makes the memory of the entries to come resident on Ahead's thread (nullptr: on the
    // caller's), see TBigArray::SetResidentAhead.
    void SetResidentAhead(TResidentAhead* Ahead) { FItems.SetResidentAhead(Ahead); }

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
