/*
 * Words the results about ignored lines: a count with its plural form, a summary per kind and a
 * listing per line. The count chooses among the forms of one translatable text split at ';'. The
 * summary and the listing only read a TIgnoredLines and take their reasons from the shared kind
 * texts.
 */
#include "IgnoredLinesText.h"

#include "TextTranslation.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

// The forms of Text split at ';'.
std::vector<std::string_view> Forms(std::string_view Text) {
    std::vector<std::string_view> List;
    for (std::size_t From = 0;;) {
        const std::size_t At = Text.find(';', From);
        // After the last ';' At is npos, and the huge length makes substr take the rest. One form
        // at least is pushed, so List.size() - 1 in LineCountText cannot wrap.
        List.push_back(Text.substr(From, At - From));
        if (At == std::string_view::npos)
            return List;
        From = At + 1;
    }
}

// Which of the three Russian forms N takes: one (1, 21), few (2..4, 22..24), many (5..20, 11..14).
std::size_t RussianForm(std::int32_t N) {
    const std::int32_t Tens = N % 100, Ones = N % 10;
    // Tested before the last digit, which would mislead: 112 has Tens 12 and takes form 2, while
    // 22 takes form 1.
    if (Tens >= 11 && Tens <= 14)
        return 2;
    return Ones == 1 ? 0 : (Ones >= 2 && Ones <= 4) ? 1 : 2;
}

} // namespace

std::string LineCountText(std::int32_t N) {
    // Three forms follow the Russian rule; a translation with two (one; other) the English one.
    const std::string Text = Texts::translate("IgnoredLinesText", "%1 строка;%1 строки;%1 строк");
    const std::vector<std::string_view> List = Forms(Text);
    const std::size_t Form = List.size() >= 3 ? RussianForm(N) : (N == 1 ? 0 : 1);
    // The limit serves a translation with a single form: N = 5 asks for form 1 and gets form 0.
    return FormatText(List[std::min(Form, List.size() - 1)], {std::to_string(N)});
}

std::string IgnoredLinesReport(const TIgnoredLines& Lines) {
    std::string R = "ignored lines: " + std::to_string(Lines.Count()) + "\n";
    for (const TIgnoredKindInfo& Info : IgnoredKindTable)
        if (const std::int32_t N = Lines.LinesWith(Info.Kind))
            R.append("ignored ")
                .append(Info.Key)
                .append(": ")
                .append(std::to_string(N))
                .append(" (")
                .append(IgnoredKindText(Info.Kind))
                .append(")\n");
    return R;
}

void WriteIgnoredLinesCheck(const TIgnoredLines& Lines, std::string_view Name, std::ostream& Out) {
    std::string Line;
    for (const TIgnoredLines::TMark& M : Lines.Marks()) {
        // Widened before the + 1, so that the largest 32-bit index does not overflow.
        Line.assign(Name)
            .append(":")
            .append(std::to_string(static_cast<std::int64_t>(M.Line) + 1))
            .append(": ")
            .append(IgnoredKindsText(M.Kinds))
            .append("\n");
        if (!Out.write(Line.data(), static_cast<std::streamsize>(Line.size())))
            return;
    }
}
