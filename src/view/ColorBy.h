#pragma once
// The view's "colour by" modes: each cutting move of a program falls into a colour class by a
// quantity (its feed rate, the spindle speed, its depth, its tool, its place in the program),
// and the toolpath runs are split where the class changes, so a run keeps one colour. Rapid
// moves keep their own look in every mode.
#include "Colors.h"

#include <cstdint>
#include <string>
#include <vector>

class TPointsStorage;
class TMotionRecord;

enum class TColorBy : std::int32_t { MoveKind = 0, Feed, Spindle, Depth, Tool, Order };
inline constexpr std::int32_t ColorByCount = 6;
// A stored mode number as a mode: an unknown one is MoveKind.
TColorBy ColorByOf(std::int32_t Value);

class TColorClasses {
public:
    // The class of a move without the quantity (cutting before any feed rate, a rapid move).
    static constexpr std::uint8_t NoValue = 255;
    // The classes of a continuous quantity: 0 its minimum, Steps - 1 its maximum.
    static constexpr std::int32_t Steps = 33;

    // The classes of Points' moves under By; Record gives the feed rates.
    void Build(TColorBy By, const TPointsStorage& Points, const TMotionRecord& Record);

    TColorBy By() const { return FBy; }
    bool Continuous() const { return FBy != TColorBy::MoveKind && FBy != TColorBy::Tool; }
    std::uint8_t ClassOf(std::int32_t Entry) const { return FClasses[std::size_t(Entry)]; }
    // The colour of a class: the map's (ColorMaps.h) for a continuous quantity, the tool's
    // for tools, grey for NoValue.
    TColor ColorOf(std::uint8_t Class) const;
    // The range of a continuous quantity over the cutting moves, in the legend's units; the
    // tools the cutting moves use, in order.
    double Min() const { return FMin; }
    double Max() const { return FMax; }
    const std::vector<std::int32_t>& Tools() const { return FTools; }
    bool Empty() const { return FClasses.empty(); }

private:
    TColorBy FBy = TColorBy::MoveKind;
    std::vector<std::uint8_t> FClasses;
    double FMin = 0, FMax = 0;
    std::vector<std::int32_t> FTools;
};

// A legend for a corner of the view: a title with the units, then a colour bar from Min to
// Max with labels at its ends and middle (continuous), or a swatch and a name per tool.
struct TLegendItem {
    TColor Color;
    std::string Text;
};
struct TLegend {
    std::string Title;
    bool Continuous = false;
    std::vector<TLegendItem> Items; // continuous: the minimum, the middle and the maximum
};
// The legend of Classes, numbers written with the decimal separator Sep; none (empty title)
// for MoveKind.
TLegend LegendOf(const TColorClasses& Classes, char Sep);
