#include "LineWords.h"

namespace {

constexpr std::size_t Slot(char Letter) {
    return static_cast<std::size_t>(Letter - 'A');
}

constexpr TLetterSet Bit(char Letter) {
    return TLetterSet(1) << Slot(Letter);
}

std::int32_t CheckedCode(std::int32_t Code) {
    if (Code < 0 || Code > 255)
        throw ERangeError();
    return Code;
}

constexpr std::array<char, 6> ValueLetterNames{'X', 'Y', 'Z', 'I', 'J', 'F'};

constexpr TLetterSet ValueLetters = Bit('X') | Bit('Y') | Bit('Z') | Bit('I') | Bit('J') | Bit('F');

// The place in TLineWords::Values of each value letter.
constexpr auto ValueSlots = [] {
    std::array<std::uint8_t, 26> T{};
    for (std::uint8_t K = 0; K < 6; ++K)
        T[Slot(ValueLetterNames[K])] = K;
    return T;
}();

} // namespace

void ReadLineWords(std::string_view Raw, std::int32_t LineIndex, char* Out, TLineWords& Words,
                   bool Padded) {
    TLetterPositions Letters;
    Words.Text = PrepareLineUpper(Raw, LineIndex, Out, Letters, Words.Set, Padded);
    const std::string_view Line = Words.Text;
    Words.Values = {};
    for (TLetterSet Present = Words.Set & ValueLetters; Present; Present &= Present - 1) {
        const auto K = static_cast<std::size_t>(__builtin_ctz(Present));
        // The number's valid leading part is that of the rest of the line, so its run need not
        // be cut out first.
        Words.Values[ValueSlots[K]] = NumberTextToReal(Line.substr(std::size_t(Letters[K]) + 1));
    }
    Words.Flags = Line.empty() ? TLineWords::Empty : Line.front() == '/' ? TLineWords::Skipped : 0;
    std::int32_t Code;
    if ((Words.Set & Bit('G')) && TryStrToInt(NumberRunAt(Line, Letters[Slot('G')] + 1), Code)) {
        Words.Flags |= TLineWords::GConverts;
        Words.G = static_cast<std::int16_t>(Code >= 0 && Code <= 255 ? Code : -1);
    }
}

std::int32_t TLineWords::GCode() const {
    // a G that does not convert raises StrToInt's error
    return CheckedCode(Flags & GConverts ? G : StrToInt(WordText('G')));
}

std::int32_t TPreparedLine::GCode() const {
    return CheckedCode(StrToInt(WordText('G')));
}
