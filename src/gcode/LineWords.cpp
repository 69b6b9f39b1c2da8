#include "LineWords.h"

namespace {

constexpr std::array<char, 6> ValueLetters{'X', 'Y', 'Z', 'I', 'J', 'F'};

constexpr std::size_t Slot(char Letter) {
    return static_cast<std::size_t>(Letter - 'A');
}

} // namespace

void ReadLineWords(std::string_view Raw, std::int32_t LineIndex, char* Out, TLineWords& Words,
                   bool Padded) {
    TLetterPositions Letters;
    Words.Text = PrepareLineUpper(Raw, LineIndex, Out, Letters, Words.Set, Padded);
    const std::string_view Line = Words.Text;
    for (std::size_t K = 0; K < ValueLetters.size(); ++K) {
        const std::uint32_t Pos = Letters[Slot(ValueLetters[K])];
        // The number's valid leading part is that of the rest of the line, so its run need not
        // be cut out first.
        Words.Values[K] =
            Pos == NoLetter ? 0.0 : NumberTextToReal(Line.substr(std::size_t(Pos) + 1));
    }
    Words.Flags = Line.empty() ? TLineWords::Empty : Line.front() == '/' ? TLineWords::Skipped : 0;
    const std::uint32_t G = Letters[Slot('G')];
    std::int32_t Code;
    if (G != NoLetter && TryStrToInt(NumberRunAt(Line, G + 1), Code)) {
        Words.Flags |= TLineWords::GConverts;
        Words.G = static_cast<std::int16_t>(Code >= 0 && Code <= 255 ? Code : -1);
    }
}
