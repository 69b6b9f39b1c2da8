/*
 * Turns one raw program line into a TNgcBlock in two steps: NgcPrepareLine strips and upper-cases
 * the text into the caller's buffer, then NgcReadBlock walks it with a cursor and hands each word
 * to the handler for G, M, O or a plain letter. Codes land in one slot per modal group, which is
 * how a conflict is noticed, and words that are not drawn set bits in Kinds. Parameters are read
 * but not changed here, so settings are collected in the block. The buffer must stay untouched
 * until the block is read.
 */
#include "NgcBlock.h"

#include "NgcError.h"

#include <cmath>

namespace {

constexpr std::uint32_t Bit(char Letter) {
    return 1u << (Letter - 'A');
}

// Letters whose words the dialect reads; the others are reported and passed over.
constexpr std::uint32_t KnownLetters = Bit('D') | Bit('F') | Bit('H') | Bit('I') | Bit('J') |
                                       Bit('K') | Bit('L') | Bit('P') | Bit('Q') | Bit('R') |
                                       Bit('S') | Bit('T') | Bit('X') | Bit('Y') | Bit('Z');
constexpr std::uint32_t OtherAxes = Bit('A') | Bit('B') | Bit('C') | Bit('U') | Bit('V') | Bit('W');

void ReadGWord(double V, std::int32_t Line, TNgcBlock& B) {
    const double Tenfold = V * 10;
    const TGGroup Group = NgcIsInteger(Tenfold)
                              ? GGroupOf(static_cast<std::int32_t>(std::lround(Tenfold)))
                              : TGGroup::Unknown;
    // Unknown equals Count, one past the last slot of B.G, so it has to leave before the indexing
    // below.
    if (Group == TGGroup::Unknown) {
        B.Kinds |= KindBit(TIgnoredKind::UnknownCode);
        return;
    }
    const auto Code = static_cast<std::int32_t>(std::lround(Tenfold));
    std::int32_t& Slot = B.G[static_cast<std::size_t>(Group)];
    // A filled slot fails even for the same code: G1 G1 is an error just as G0 G1 is.
    if (Slot != TNgcBlock::None)
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "два G-кода одной модальной группы: %1 и %2"),
                {GCodeText(Slot), GCodeText(Code)});
    Slot = Code;
}

void ReadMWord(double V, std::int32_t Line, TNgcBlock& B) {
    const TMGroup Group =
        NgcIsInteger(V) ? MGroupOf(static_cast<std::int32_t>(std::lround(V))) : TMGroup::Unknown;
    if (Group == TMGroup::Unknown) {
        B.Kinds |= KindBit(TIgnoredKind::UnknownCode);
        // A fractional code such as M3.5 sets the kind bit but has no whole number to list.
        if (NgcIsInteger(V))
            B.UnknownM.push_back(static_cast<std::int32_t>(std::lround(V)));
        return;
    }
    const auto Code = static_cast<std::int32_t>(std::lround(V));
    std::int32_t& Slot = B.M[static_cast<std::size_t>(Group)];
    // Within the coolant group (7, 8, 9) only 7 and 8 add up to 15, so their order does not
    // matter; M8 with M9 gives 17 and fails below.
    if (Group == TMGroup::Coolant && Slot != TNgcBlock::None && Slot + Code == 15) {
        B.Mist = true; // M7 and M8 together
        Slot = 8;
        return;
    }
    if (Slot != TNgcBlock::None)
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "два M-кода одной группы: M%1 и M%2"),
                {std::to_string(Slot), std::to_string(Code)});
    Slot = Code;
}

void ReadWord(char Letter, double V, std::int32_t Line, TNgcBlock& B) {
    if (Letter == 'G')
        return ReadGWord(V, Line, B);
    if (Letter == 'M')
        return ReadMWord(V, Line, B);
    // The value of N was already read by the caller and is dropped here, so N may repeat and never
    // appears in Letters.
    if (Letter == 'N')
        return;
    if (B.Has(Letter))
        NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "слово %1 дважды в строке"),
                {std::string(1, Letter)});
    B.Letters |= Bit(Letter);
    B.Values[static_cast<std::size_t>(Letter - 'A')] = V;
    if (OtherAxes & Bit(Letter))
        B.Kinds |= KindBit(TIgnoredKind::OtherAxes);
    else if (!(KnownLetters & Bit(Letter)))
        B.Kinds |= KindBit(TIgnoredKind::UnknownCode);
}

// "O100 sub", "o101 while [...]": the control flow is not run; a bare program number is
// passed over silently.
void ReadOWord(TNgcCursor& C, TNgcBlock& B) {
    // The O itself is already consumed. Of "O100SUB" the digits are passed and SUB remains, so the
    // line is skipped; of "O100" nothing remains.
    while (!C.AtEnd() && C.Peek() >= '0' && C.Peek() <= '9')
        ++C.Pos;
    if (C.Peek() == '<') {
        const std::size_t End = C.Text.find('>', C.Pos);
        C.Pos = End == std::string_view::npos ? C.Text.size() : End + 1;
    }
    if (!C.AtEnd()) {
        B.Kinds |= KindBit(TIgnoredKind::SubprogramOrLoop);
        B.Skip = true;
    }
    // Moving to the end stops the loop in NgcReadBlock, so a keyword and its arguments are not
    // read as words.
    C.Pos = C.Text.size();
}

} // namespace

std::string GCodeText(std::int32_t Code10) {
    std::string S = "G" + std::to_string(Code10 / 10);
    if (Code10 % 10)
        S += "." + std::to_string(Code10 % 10);
    return S;
}

std::string_view NgcPrepareLine(std::string_view Raw, std::int32_t Line, std::string& Buffer) {
    Buffer.resize(Raw.size());
    std::size_t N = 0;
    for (std::size_t I = 0; I < Raw.size(); ++I) {
        char Ch = Raw[I];
        if (Ch == '(') {
            // The first ")" closes the comment, so comments do not nest: "(a(b)c)" leaves "C)".
            I = Raw.find(')', I);
            if (I == std::string_view::npos)
                NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "комментарий «(» без «)»"));
            continue;
        }
        if (Ch == ';')
            break;
        if (Ch == ' ' || Ch == '\t' || Ch == '\r')
            continue;
        if (Ch >= 'a' && Ch <= 'z')
            Ch = static_cast<char>(Ch - 'a' + 'A');
        Buffer[N++] = Ch;
    }
    // The view points into Buffer, and the next call with the same buffer overwrites it.
    return {Buffer.data(), N};
}

void NgcReadBlock(std::string_view Prepared, std::int32_t Line, const TNgcParameters& Parameters,
                  TNgcBlock& B) {
    // Values is not cleared: an entry counts only while its bit in Letters is set, so ask Has
    // before Value.
    B.Letters = 0;
    B.G.fill(TNgcBlock::None);
    B.M.fill(TNgcBlock::None);
    B.Mist = false;
    B.UnknownM.clear();
    B.Settings.clear();
    B.Kinds = 0;
    B.Skip = false;
    TNgcCursor C{Prepared, 0, Line};
    if (C.Peek() == '/') // the block-delete switch is off: the line runs
        ++C.Pos;
    if (C.Peek() == '%') {
        B.Skip = true;
        return;
    }
    while (!C.AtEnd()) {
        const char Ch = C.Peek();
        ++C.Pos;
        if (Ch == '#') {
            TNgcParameterRef Ref = NgcReadParameterRef(C, Parameters);
            if (C.Peek() != '=')
                NgcFail(Line, QT_TRANSLATE_NOOP("Ngc", "после параметра ожидался знак «=»"));
            ++C.Pos;
            // The parameters keep their old values for the whole line: in "#1=5 X#1" X gets the
            // former #1.
            B.Settings.push_back({std::move(Ref), NgcReadValue(C, Parameters)});
        } else if (Ch == 'O') {
            ReadOWord(C, B);
        } else if (Ch >= 'A' && Ch <= 'Z') {
            ReadWord(Ch, NgcReadValue(C, Parameters), Line, B);
        } else {
            B.Kinds |= KindBit(TIgnoredKind::UnknownCode); // a controller's own sign
        }
    }
}
