/*
 * Turns one quantity of each cutting move into a one-byte class, and classes into colours and a
 * legend. Build replays the entries through TQuantities twice, because a class depends on the
 * minimum and maximum, known only after the first pass. ColorOf and LegendOf then work from the
 * mode, range and tools that the last Build left behind.
 */
#include "ColorBy.h"

#include "ColorMaps.h"
#include "LocaleFormat.h"
#include "MotionRecord.h"
#include "TextTranslation.h"
#include "gCodePoint.h"

#include <algorithm>
#include <cmath>

namespace {

// The quantity of each entry under a mode, NAN where the move has none; machine-function
// entries set the spindle speed and the tool in force.
class TQuantities {
public:
    TQuantities(TColorBy By, const TMotionRecord& Record) : FBy(By), FRecord(Record) {}
    // Call it for entries in ascending order from the first: the feed cursor only moves forward,
    // and spindle and tool carry over from earlier machine-function entries. Another pass needs a
    // new object.
    double Of(std::int32_t I, const TgCodePoint& P) {
        if (!P.IsCoordinate()) {
            FSpindle = P.Speed();
            FTool = P.Tool();
            return NAN;
        }
        // Applies the feed changes up to and including entry I, so the latest one holds: with
        // changes at entries 2 and 10, entry 5 gets the speed set at 2.
        for (; FFeed < FRecord.Feeds().Size() && FRecord.Feeds()[FFeed].Entry <= I; ++FFeed)
            FFeedSpeed = FRecord.Feeds()[FFeed].Speed;
        if (!P.Cutting())
            return NAN;
        switch (FBy) {
        case TColorBy::Feed:
            // The legend is per minute, so a stored speed of 10 becomes 600. Before the first feed
            // change the speed is 0 and the move has no value.
            return FFeedSpeed > 0 ? FFeedSpeed * 60 : NAN;
        case TColorBy::Spindle:
            return FSpindle;
        case TColorBy::Depth:
            return P.Z();
        case TColorBy::Tool:
            return FTool;
        case TColorBy::Order:
            return P.Line() + 1; // as the text list numbers them
        default:
            return NAN;
        }
    }

private:
    TColorBy FBy;
    const TMotionRecord& FRecord;
    // Index of the first feed change not applied yet.
    std::size_t FFeed = 0;
    double FFeedSpeed = 0;
    // Zero until a machine-function entry sets it; unlike the feed, that zero counts as a value
    // and widens the range.
    double FSpindle = 0;
    double FTool = 0;
};

// Keeps at most three decimals: 12.34567 is written as 12.346.
std::string Number(double V, char Sep) {
    return FormatShortest(std::round(V * 1000) / 1000, Sep);
}

} // namespace

TColorBy ColorByOf(std::int32_t Value) {
    return Value > 0 && Value < ColorByCount ? static_cast<TColorBy>(Value) : TColorBy::MoveKind;
}

void TColorClasses::Build(TColorBy By, const TPointsStorage& Points, const TMotionRecord& Record) {
    FBy = By;
    // Entries skipped below keep NoValue, and under MoveKind they all do.
    FClasses.assign(std::size_t(Points.Count()), NoValue);
    FTools.clear();
    FMin = INFINITY, FMax = -INFINITY;
    if (By == TColorBy::MoveKind)
        return;
    // Two passes: the range, then the classes.
    std::vector<char> ToolUsed(256, 0);
    {
        TQuantities Q(By, Record);
        for (std::int32_t I = 0; I < Points.Count(); ++I) {
            const double V = Q.Of(I, Points.begin()[I]);
            if (std::isnan(V))
                continue;
            FMin = std::min(FMin, V);
            FMax = std::max(FMax, V);
            if (By == TColorBy::Tool)
                ToolUsed[std::size_t(V)] = 1;
        }
    }
    // No move had a value, so the range is still (+inf, -inf); zeros keep the span and the
    // legend's numbers finite.
    if (FMin > FMax)
        FMin = FMax = 0;
    // Walking the table upwards gives each used tool once, in ascending order.
    for (std::int32_t T = 0; T < 256; ++T)
        if (ToolUsed[std::size_t(T)])
            FTools.push_back(T);
    // A fresh object restarts the feed cursor, spindle and tool for the second pass.
    TQuantities Q(By, Record);
    const double Span = FMax - FMin;
    for (std::int32_t I = 0; I < Points.Count(); ++I) {
        const double V = Q.Of(I, Points.begin()[I]);
        if (std::isnan(V))
            continue;
        // A tool's class is its own number. Otherwise the range is spread over 0..32: with 100 to
        // 500, a value of 200 gives 0.25 * 32 = 8. When all values are equal, the middle class 16
        // avoids a division by zero.
        FClasses[std::size_t(I)] =
            By == TColorBy::Tool
                ? static_cast<std::uint8_t>(V)
                : static_cast<std::uint8_t>(Span > 0 ? std::lround((V - FMin) / Span * (Steps - 1))
                                                     : (Steps - 1) / 2);
    }
}

TColor TColorClasses::ColorOf(std::uint8_t Class) const {
    // Under Tool, 255 is read as a tool number, so it gets a palette colour here and not grey.
    if (Class == NoValue && FBy != TColorBy::Tool)
        return clGray;
    if (FBy == TColorBy::Tool)
        return ToolColor(Class);
    // Undoes the scaling in Build: class 16 becomes 0.5, the middle of the map.
    return ViridisColor(double(Class) / (Steps - 1));
}

// The legend's titles, Russian sources shown in the user's language.
constexpr const char* FeedTitle = QT_TRANSLATE_NOOP("ColorBy", "Подача, мм/мин");
constexpr const char* SpindleTitle = QT_TRANSLATE_NOOP("ColorBy", "Обороты шпинделя, об/мин");
constexpr const char* DepthTitle = QT_TRANSLATE_NOOP("ColorBy", "Глубина Z, мм");
constexpr const char* ToolTitle = QT_TRANSLATE_NOOP("ColorBy", "Инструмент");
constexpr const char* OrderTitle = QT_TRANSLATE_NOOP("ColorBy", "Порядок программы, строка");

// Titles are translated on each call, so a legend must be built again after the language changes.
// MoveKind and Tool return early; the other modes go on to the three labels of the bar.
TLegend LegendOf(const TColorClasses& C, char Sep) {
    TLegend L;
    L.Continuous = C.Continuous();
    switch (C.By()) {
    case TColorBy::MoveKind:
        return L;
    case TColorBy::Feed:
        L.Title = Texts::translate("ColorBy", FeedTitle);
        break;
    case TColorBy::Spindle:
        L.Title = Texts::translate("ColorBy", SpindleTitle);
        break;
    case TColorBy::Depth:
        L.Title = Texts::translate("ColorBy", DepthTitle);
        break;
    case TColorBy::Tool:
        L.Title = Texts::translate("ColorBy", ToolTitle);
        for (const std::int32_t T : C.Tools())
            L.Items.push_back({ToolColor(T), "T" + std::to_string(T)});
        return L;
    case TColorBy::Order:
        L.Title = Texts::translate("ColorBy", OrderTitle);
        break;
    }
    // A range of 100 to 500 is labelled 100, 300 and 500. Order shows line numbers, so its middle
    // is rounded: 1 to 10 gives 5.5, shown as 6.
    for (const double T : {0.0, 0.5, 1.0}) {
        const double V = C.Min() + T * (C.Max() - C.Min());
        L.Items.push_back(
            {ViridisColor(T), Number(C.By() == TColorBy::Order ? std::round(V) : V, Sep)});
    }
    return L;
}
