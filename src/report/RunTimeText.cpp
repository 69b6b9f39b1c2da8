/*
 * Words a machining-time estimate for the window and the command line, only reading the TRunTime
 * it gets. HasUntimed decides whether a text admits that cutting moves were left out of the time.
 * LineTimeText asks UntimedUpTo instead, as moves after its line do not matter to it. The report's
 * own wording is untranslated and its decimals take a point.
 */
#include "RunTimeText.h"

#include "LocaleFormat.h"
#include "TextTranslation.h"

namespace {

constexpr const char* AtLeast = "≥ ";

} // namespace

std::string RunTimeText(const TRunTime& R, char Sep) {
    if (!R.HasUntimed())
        return FormatRunTime(R.Seconds);
    return AtLeast + FormatText(Texts::translate("RunTimeText", "%1 (без F: %2 мм)"),
                                {FormatRunTime(R.Seconds), FormatFixed(R.UntimedLength, 2, Sep)});
}

std::string RunTimeHint(const TRunTime& R) {
    if (!R.HasUntimed())
        return {};
    // FirstUntimedLine is printed as stored, without adding 1.
    return FormatText(Texts::translate("RunTimeText", "Рабочие ходы до первой подачи F не учтены: "
                                                      "%1 сегм., начиная со строки %2"),
                      {std::to_string(R.UntimedMoves), std::to_string(R.FirstUntimedLine)});
}

std::string LineTimeText(const TRunTime& R, std::int32_t Line) {
    const auto Seconds = R.SecondsToLine(Line);
    if (!Seconds)
        return "?";
    return (R.UntimedUpTo(Line) ? AtLeast : "") + FormatRunTime(*Seconds);
}

std::string RunTimeReport(const TRunTime& R) {
    std::string Text = "run time: " + FormatRunTime(R.Seconds) + "\n" +
                       "run time seconds: " + FormatFixed(R.Seconds, 1, '.') + "\n";
    if (R.HasUntimed())
        Text += "untimed cutting moves: " + std::to_string(R.UntimedMoves) + ", " +
                FormatFixed(R.UntimedLength, 2, '.') + " mm before any F\n";
    return Text;
}
