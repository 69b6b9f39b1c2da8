#include "IgnoredLinesText.h"

#include <ostream>

std::string LineCountText(std::int32_t N) {
    const std::int32_t Tens = N % 100, Ones = N % 10;
    const char* Noun = (Tens >= 11 && Tens <= 14) ? "строк"
                       : Ones == 1                ? "строка"
                       : (Ones >= 2 && Ones <= 4) ? "строки"
                                                  : "строк";
    return std::to_string(N) + " " + Noun;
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
                .append(Info.Text)
                .append(")\n");
    return R;
}

void WriteIgnoredLinesCheck(const TIgnoredLines& Lines, std::string_view Name, std::ostream& Out) {
    std::string Line;
    for (const TIgnoredLines::TMark& M : Lines.Marks()) {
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
