#include "LineWords.h"

namespace {

constexpr std::array<char, 6> ValueLetters{'X', 'Y', 'Z', 'I', 'J', 'F'};
constexpr std::array<char, 4> TextLetters{'M', 'S', 'T', 'G'};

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
    for (std::size_t K = 0; K < TextLetters.size(); ++K)
        Words.Positions[K] = Letters[Slot(TextLetters[K])];
    Words.GConverts = Words.Has('G') && TryStrToInt(Words.WordText(TTextLetter::G), Words.G);
}
