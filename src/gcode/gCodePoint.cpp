#include "gCodeReader.h"

#include <limits>

static_assert(sizeof(TgCodePoint) <= 32, "an entry must stay within 32 bytes");

namespace {
constexpr std::int32_t CoordinateSpeed = 1000;

[[noreturn]] void RaiseIndex(std::int32_t Index) {
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}
} // namespace

TgCodePoint::TgCodePoint(double AX, double AY, double AZ, bool ACutting, std::int32_t ALine)
    : FX(AX), FY(AY), FZ(AZ), FLine(ALine), FMCode(-1), FCutting(ACutting), FTool(0) {}

TgCodePoint::TgCodePoint(std::int8_t AMCode, std::int32_t ASpeed, std::uint8_t ATool,
                         std::int32_t ALine)
    : FX(AMCode < 0 ? 0 : ASpeed), FY(0), FZ(0), FLine(ALine), FMCode(AMCode), FCutting(false),
      FTool(ATool) {}

double TgCodePoint::X() const {
    return IsCoordinate() ? FX : 0.0;
}
double TgCodePoint::Y() const {
    return FY;
}
double TgCodePoint::Z() const {
    return FZ;
}
bool TgCodePoint::Cutting() const {
    return FCutting;
}
std::int32_t TgCodePoint::Line() const {
    return FLine;
}
std::int8_t TgCodePoint::MCode() const {
    return FMCode;
}
std::int32_t TgCodePoint::Speed() const {
    return IsCoordinate() ? CoordinateSpeed : static_cast<std::int32_t>(FX);
}
std::uint8_t TgCodePoint::Tool() const {
    return FTool;
}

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

TVector3f TgCodePoint::AsVector() const {
    return {static_cast<float>(X()), static_cast<float>(FY), static_cast<float>(FZ)};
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

std::int32_t TPointsStorage::Add(const TgCodePoint& Point) {
    const std::int32_t Index = Count();
    if (Index == std::numeric_limits<std::int32_t>::max())
        throw EListError("List capacity out of bounds (" + std::to_string(Index) + ")");
    FItems.PushBack(Point);
    return Index;
}

void TPointsStorage::Insert(std::int32_t Index, const TgCodePoint& Point) {
    if (Index < 0 || Index > Count())
        RaiseIndex(Index);
    if (Count() == std::numeric_limits<std::int32_t>::max())
        throw EListError("List capacity out of bounds (" + std::to_string(Count()) + ")");
    FItems.Insert(static_cast<std::size_t>(Index), Point);
}

void TPointsStorage::Clear() {
    FItems.Clear();
}
