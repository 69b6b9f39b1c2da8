/*
 * Holds the setters of a toolpath entry and the checked operations of the point list. X and the
 * speed of a machine function share one field, so the coordinate and speed setters look at the
 * entry's kind first, and SetMCode has to come before values meant for a new kind. The list
 * compares an index while it is still signed, so a negative one raises the error instead of
 * turning into a huge offset.
 */
#include "gCodePoint.h"

#include "Errors.h"

#include <limits>
#include <string>
#include <type_traits>

static_assert(sizeof(TgCodePoint) <= 32, "an entry must stay within 32 bytes");
static_assert(std::is_standard_layout_v<TgCodePoint> && sizeof(TgCodePoint) % sizeof(double) == 0,
              "XYZ() hands out an entry's X, Y and Z as three doubles in a row");

namespace {
[[noreturn]] void RaiseIndex(std::int32_t Index) {
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}
} // namespace

void TgCodePoint::SetX(double V) {
    if (IsCoordinate())
        FX = V;
}
void TgCodePoint::SetY(double V) {
    if (IsCoordinate())
        FY = V;
}
void TgCodePoint::SetZ(double V) {
    if (IsCoordinate())
        FZ = V;
}
void TgCodePoint::SetCutting(bool V) {
    FCutting = V;
}
void TgCodePoint::SetLine(std::int32_t V) {
    FLine = V;
}
void TgCodePoint::SetMCode(std::int8_t V) {
    // True only when the kind changes: -1 to 3 clears the fields, 3 to 5 keeps the speed held in
    // FX. The test needs the old FMCode, so it stands before the assignment.
    if ((V < 0) != IsCoordinate())
        FX = FY = FZ = 0;
    FMCode = V;
}
void TgCodePoint::SetSpeed(std::int32_t V) {
    if (!IsCoordinate())
        FX = V;
}
void TgCodePoint::SetTool(std::uint8_t V) {
    FTool = V;
}

void TgCodePoint::SetAsVector(const TVector3f& V) {
    SetX(V.X);
    SetY(V.Y);
    SetZ(V.Z);
}

const TgCodePoint& TPointsStorage::GetPoint(std::int32_t Index) const {
    if (Index < 0 || Index >= Count())
        RaiseIndex(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

void TPointsStorage::SetPoint(std::int32_t Index, const TgCodePoint& Value) {
    if (Index < 0 || Index >= Count())
        RaiseIndex(Index);
    FItems[static_cast<std::size_t>(Index)] = Value;
}

void TPointsStorage::RaiseCapacity() const {
    throw EListError("List capacity out of bounds (" + std::to_string(Count()) + ")");
}

void TPointsStorage::Insert(std::int32_t Index, const TgCodePoint& Point) {
    if (Index < 0 || Index > Count())
        RaiseIndex(Index);
    // Count() is a signed 32-bit number and could not express one entry more.
    if (Count() == std::numeric_limits<std::int32_t>::max())
        RaiseCapacity();
    FItems.Insert(static_cast<std::size_t>(Index), Point);
}

void TPointsStorage::Clear() {
    FItems.Clear();
}
