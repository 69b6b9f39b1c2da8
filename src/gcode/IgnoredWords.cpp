/*
 * Finds what the interpreter passes over in a program line and keeps the result by line.
 * TIgnoredWordScanner takes each line with the interpreter's state after it and returns a set of
 * kinds as bits; TIgnoredLines stores such sets with a count per kind and answers searches by
 * line. The table and the text functions turn kinds into translated messages. The scanner
 * remembers the plane and the canned cycle from one line to the next, so lines must be scanned in
 * program order.
 */
#include "IgnoredWords.h"

#include "TextTranslation.h"

#include <algorithm>

// IgnoredKindText indexes this table by the enum value, so the rows must stay in the order of
// TIgnoredKind. The texts are only marked for translation here and are translated when shown.
const std::array<TIgnoredKindInfo, IgnoredKindCount> IgnoredKindTable = {{
    {TIgnoredKind::LaterGWord, "later-g-word",
     QT_TRANSLATE_NOOP("IgnoredWords", "Второе G-слово в строке не учтено")},
    {TIgnoredKind::CoordinatesUnused, "coordinates-unused",
     QT_TRANSLATE_NOOP("IgnoredWords", "Координаты в строке без перемещения не учтены")},
    {TIgnoredKind::ArcByRadius, "arc-by-radius",
     QT_TRANSLATE_NOOP("IgnoredWords", "Дуга по радиусу R не построена")},
    {TIgnoredKind::ArcOutsideXY, "arc-outside-xy",
     QT_TRANSLATE_NOOP("IgnoredWords", "Дуга вне плоскости XY (K, G18, G19) показана в XY")},
    {TIgnoredKind::HelicalArc, "helical-arc",
     QT_TRANSLATE_NOOP("IgnoredWords", "Винтовая дуга показана плоской")},
    {TIgnoredKind::CannedCycle, "canned-cycle",
     QT_TRANSLATE_NOOP("IgnoredWords", "Постоянный цикл (G73–G89) не выполнен")},
    {TIgnoredKind::UnsupportedMotion, "unsupported-motion",
     QT_TRANSLATE_NOOP("IgnoredWords", "Перемещение (G28, G30, G53 и др.) не показано")},
    {TIgnoredKind::WorkOffset, "work-offset",
     QT_TRANSLATE_NOOP("IgnoredWords",
                       "Смещение системы координат (G10, G52, G55–G59.3, G92) не учтено")},
    {TIgnoredKind::ToolCompensation, "tool-compensation",
     QT_TRANSLATE_NOOP("IgnoredWords",
                       "Коррекция на радиус или длину инструмента (G41–G44) не учтена")},
    {TIgnoredKind::Parameters, "parameters",
     QT_TRANSLATE_NOOP("IgnoredWords", "Параметры и выражения (#, [ ]) не вычислены")},
    {TIgnoredKind::SubprogramOrLoop, "subprogram-or-loop",
     QT_TRANSLATE_NOOP("IgnoredWords", "Подпрограмма или цикл (O, M98, M99) не выполнены")},
    {TIgnoredKind::OtherAxes, "other-axes",
     QT_TRANSLATE_NOOP("IgnoredWords", "Оси A, B, C, U, V, W не показаны")},
    {TIgnoredKind::BlockDelete, "block-delete",
     QT_TRANSLATE_NOOP("IgnoredWords", "Строка с «/» пропущена")},
    {TIgnoredKind::UnknownCode, "unknown-code",
     QT_TRANSLATE_NOOP("IgnoredWords", "Неизвестный код или слово не учтены")},
    {TIgnoredKind::AfterProgramEnd, "after-program-end",
     QT_TRANSLATE_NOOP("IgnoredWords", "Строка после конца программы (M2, M30) не выполнена")},
}};

// Translations are cached per thread and rebuilt when the translator's generation changes. The
// returned reference points into that cache: its text may change at a later call on the same
// thread, and it must not outlive the thread.
const std::string& IgnoredKindText(TIgnoredKind Kind) {
    thread_local std::uint64_t Generation = 0;
    thread_local std::array<std::string, IgnoredKindCount> Shown;
    if (Generation != TextTranslatorGeneration()) {
        for (std::size_t K = 0; K < Shown.size(); ++K)
            Shown[K] = Texts::translate("IgnoredWords", IgnoredKindTable[K].Text);
        Generation = TextTranslatorGeneration();
    }
    return Shown[static_cast<std::size_t>(Kind)];
}

// The texts come in table order, whatever order the kinds were found in, with the separator only
// between them; an empty set gives an empty string.
std::string IgnoredKindsText(TIgnoredKinds Kinds, std::string_view Separator) {
    std::string Text;
    for (const TIgnoredKindInfo& Info : IgnoredKindTable)
        if (Kinds & KindBit(Info.Kind)) {
            if (!Text.empty())
                Text += Separator;
            Text += IgnoredKindText(Info.Kind);
        }
    return Text;
}

// ---- The marked lines ---------------------------------------------------------------------------

void TIgnoredLines::Clear() {
    FMarks.clear();
    FPerKind.fill(0);
}

// Lines must be marked in ascending order, because only the last mark is compared and the searches
// below are binary. Marking the last line again merges the kinds into its entry.
void TIgnoredLines::Mark(std::int32_t Line, TIgnoredKinds Kinds) {
    if (FMarks.empty() || FMarks.back().Line != Line)
        FMarks.push_back({Line, 0});
    TIgnoredKinds& Have = FMarks.back().Kinds;
    // Only kinds new to the line are counted, so FPerKind holds lines and not calls: if the line
    // has kind 0 and is marked with kinds 0 and 1, only the count of kind 1 goes up. The counting
    // must come before Have takes in the new bits.
    for (int K = 0; K < IgnoredKindCount; ++K)
        if ((Kinds & ~Have) & (1u << K))
            ++FPerKind[static_cast<std::size_t>(K)];
    Have |= Kinds;
}

namespace {

bool LineBefore(const TIgnoredLines::TMark& M, std::int32_t Line) {
    return M.Line < Line;
}

} // namespace

// Gives 0 for a line without a mark.
TIgnoredKinds TIgnoredLines::KindsOf(std::int32_t Line) const {
    const auto It = std::lower_bound(FMarks.begin(), FMarks.end(), Line, LineBefore);
    return It != FMarks.end() && It->Line == Line ? It->Kinds : 0;
}

std::int32_t TIgnoredLines::NextAfter(std::int32_t Line) const {
    if (FMarks.empty())
        return -1;
    const auto It = std::lower_bound(FMarks.begin(), FMarks.end(), Line + 1, LineBefore);
    return It != FMarks.end() ? It->Line : FMarks.front().Line;
}

std::int32_t TIgnoredLines::PreviousBefore(std::int32_t Line) const {
    if (FMarks.empty())
        return -1;
    const auto It = std::lower_bound(FMarks.begin(), FMarks.end(), Line, LineBefore);
    return It != FMarks.begin() ? std::prev(It)->Line : FMarks.back().Line;
}

// ---- The scanner --------------------------------------------------------------------------------

namespace {

bool IsLetter(char C) {
    return C >= 'A' && C <= 'Z';
}

bool IsDigitChar(char C) {
    return C >= '0' && C <= '9';
}

// The position after the bracketed expression that opens at I (nested brackets included).
std::size_t SkipBrackets(std::string_view L, std::size_t I) {
    // The first character must be the opening bracket; otherwise the depth is 0 at once and only
    // one character is passed over. An expression that is never closed takes the rest of the line.
    int Depth = 0;
    for (; I < L.size(); ++I) {
        Depth += (L[I] == '[') - (L[I] == ']');
        if (Depth == 0)
            return I + 1;
    }
    return L.size();
}

// The position after a "<name>" that opens at I.
std::size_t SkipName(std::string_view L, std::size_t I) {
    const auto Close = L.find('>', I);
    return Close == std::string_view::npos ? L.size() : Close + 1;
}

// The keywords that follow the number or name of an O word (a bare O number names a program).
bool StartsWithFlowKeyword(std::string_view Rest) {
    static constexpr std::string_view Keywords[] = {
        "SUB",    "ENDSUB", "CALL",  "RETURN", "DO",        "WHILE", "ENDWHILE", "IF",
        "ELSEIF", "ELSE",   "ENDIF", "REPEAT", "ENDREPEAT", "BREAK", "CONTINUE"};
    return std::any_of(std::begin(Keywords), std::end(Keywords),
                       [Rest](std::string_view K) { return Rest.starts_with(K); });
}

// Macro loops written without an O word: "WHILE [...] DO1", "END1".
bool IsMacroLoop(std::string_view L) {
    return L.starts_with("WHILE") || (L.starts_with("END") && L.size() > 3 && IsDigitChar(L[3]));
}

} // namespace

// The words of one line reduced to what the scanner asks about: the G codes in order, and flags
// for the rest. Values are kept for G words alone.
struct TIgnoredWordScanner::TWords {
    struct TG {
        std::int32_t Code;
        std::int32_t Sub; // the digit after the point, 0 without one
    };
    std::array<TG, 16> G{};
    int GCount = 0;
    bool Coordinates = false; // X, Y or Z
    bool R = false, K = false;
    bool Axes = false;
    bool Flow = false;
    bool Parameters = false;

    // Splits "59.1" into code 59 and sub 1, taking only the first digit after the point. A word
    // whose code is not an integer, or one beyond the sixteenth, is not recorded.
    void AddG(std::string_view Value) {
        std::int32_t Code = 0;
        const auto Point = Value.find('.');
        if (GCount == static_cast<int>(G.size()) || !TryStrToInt(Value.substr(0, Point), Code))
            return;
        const bool HasSub = Point != std::string_view::npos && Point + 1 < Value.size();
        G[static_cast<std::size_t>(GCount++)] = {Code, HasSub ? Value[Point + 1] - '0' : 0};
    }

    void AddM(std::string_view Value) {
        std::int32_t Code = 0;
        if (TryStrToInt(Value, Code) && Code >= 97 && Code <= 99)
            Flow = true;
    }

    // Reads the words of a prepared line; expressions and parameter names are passed over.
    explicit TWords(std::string_view L) {
        // Looked up over the whole line first, because the loop below skips expressions and may
        // return early.
        Parameters = std::any_of(L.begin(), L.end(), [](char C) { return C == '#' || C == '['; });
        // Must come before the letters are read one by one, or the W of WHILE would count as an
        // axis word.
        if (IsMacroLoop(L)) {
            Flow = true;
            return;
        }
        for (std::size_t I = 0; I < L.size();) {
            const char C = L[I];
            if (C == '[') {
                I = SkipBrackets(L, I);
            } else if (C == '<') {
                I = SkipName(L, I);
            } else if (C == 'O') {
                std::size_t J = I + 1;
                J = J < L.size() && L[J] == '<' ? SkipName(L, J) : J + NumberRunAt(L, J).size();
                // The keyword is tested before its letters can be taken for words: the C and A of
                // "O100 CALL" would otherwise set Axes. With no keyword after it, as in a plain
                // "O100", reading goes on behind the number.
                if (StartsWithFlowKeyword(L.substr(J))) {
                    Flow = true;
                    return;
                }
                I = J;
            } else if (IsLetter(C)) {
                // The value may be empty, as in "X#1" or "X[2+3]"; the letter still counts, and
                // the loop then passes over what follows it.
                const std::string_view Value = NumberRunAt(L, I + 1);
                Word(C, Value);
                I += 1 + Value.size();
            } else {
                ++I;
            }
        }
    }

    void Word(char Letter, std::string_view Value) {
        switch (Letter) {
        case 'G':
            AddG(Value);
            break;
        case 'M':
            AddM(Value);
            break;
        case 'X':
        case 'Y':
        case 'Z':
            Coordinates = true;
            break;
        case 'R':
            R = true;
            break;
        case 'K':
            K = true;
            break;
        case 'A':
        case 'B':
        case 'C':
        case 'U':
        case 'V':
        case 'W':
            Axes = true;
            break;
        default:
            break;
        }
    }
};

// The G codes that are ignored with a kind of their own whatever the state; G53 and G54 apart.
constexpr auto GCodeKinds = [] {
    // Indexed by the G code itself, so it covers 0 to 99, and a code without a kind of its own
    // holds 0.
    std::array<TIgnoredKinds, 100> T{};
    for (int Code : {73, 74, 76, 81, 82, 83, 84, 85, 86, 87, 88, 89})
        T[static_cast<std::size_t>(Code)] = KindBit(TIgnoredKind::CannedCycle);
    for (int Code : {5, 12, 13, 28, 30, 33, 38})
        T[static_cast<std::size_t>(Code)] = KindBit(TIgnoredKind::UnsupportedMotion);
    for (int Code : {10, 52, 55, 56, 57, 58, 59, 92})
        T[static_cast<std::size_t>(Code)] = KindBit(TIgnoredKind::WorkOffset);
    for (int Code : {41, 42, 43, 44})
        T[static_cast<std::size_t>(Code)] = KindBit(TIgnoredKind::ToolCompensation);
    return T;
}();

// The kinds of the line's G words; follows the plane and the canned cycle in force. The first
// G word has been interpreted; a later one counts when it would have changed the interpreter's
// state or moved the tool.
TIgnoredKinds TIgnoredWordScanner::GWordKinds(const TWords& W, const TInterpretedLine& S) {
    TIgnoredKinds Kinds = 0;
    // The words are taken in order, so the last one to touch the plane or the cycle decides: "G81
    // G80" leaves no cycle in force, though the line is still marked for its G81.
    for (int I = 0; I < W.GCount; ++I) {
        const auto [Code, Sub] = W.G[static_cast<std::size_t>(I)];
        bool Effect = false;
        switch (Code) {
        case 0:
        case 1:
        case 2:
        case 3:
            FCycle = false;
            // a different motion, or coordinates that the first G word kept from moving
            Effect = Code != S.MoveCode || (W.Coordinates && S.Code > 3);
            break;
        case 20:
        case 21:
            // The state is the one after the first G word: in "G90 G20" with millimetres in force,
            // InchMode is still false, so the G20 would have changed something and counts as
            // ignored. With inches already in force it would not.
            Effect = (Code == 20) != S.InchMode;
            break;
        case 90:
        case 91:
            Effect = (Code == 90) != S.AbsMode;
            break;
        case 17:
        case 18:
        case 19:
            // The plane is followed even when a later word of the line selects it; ArcKinds uses
            // it for this line and the ones after.
            FPlane = Code == 17 ? TPlane::XY : Code == 18 ? TPlane::XZ : TPlane::YZ;
            break;
        case 80:
            FCycle = false;
            break;
        case 53:
            if (W.Coordinates)
                Kinds |= KindBit(TIgnoredKind::UnsupportedMotion);
            break;
        case 54: // the default coordinate system; G54.1 selects an extended one
            if (Sub != 0)
                Kinds |= KindBit(TIgnoredKind::WorkOffset);
            break;
        default:
            // The bounds are checked because the code comes from the program text and may be
            // larger than the table.
            if (Code >= 0 && Code < static_cast<std::int32_t>(GCodeKinds.size())) {
                const TIgnoredKinds Own = GCodeKinds[static_cast<std::size_t>(Code)];
                FCycle = FCycle || (Own & KindBit(TIgnoredKind::CannedCycle));
                Kinds |= Own;
            }
            break;
        }
        // The first G word is exempt because the interpreter acted on it.
        if (I > 0 && Effect)
            Kinds |= KindBit(TIgnoredKind::LaterGWord);
    }
    // Catches the lines that repeat a cycle by coordinates alone: after "G81 X1", a line "X2" is
    // marked too, until G80 or one of G0 to G3 ends the cycle.
    if (FCycle && W.Coordinates)
        Kinds |= KindBit(TIgnoredKind::CannedCycle);
    return Kinds;
}

// Needs the plane as GWordKinds left it, so for a line with G words that method must run first.
TIgnoredKinds TIgnoredWordScanner::ArcKinds(bool R, bool K, const TInterpretedLine& S) const {
    if (S.Code != 2 && S.Code != 3)
        return 0;
    TIgnoredKinds Kinds = 0;
    if (R)
        Kinds |= KindBit(TIgnoredKind::ArcByRadius);
    // A helical arc is reported only for an arc in XY given by its centre; an arc outside XY or
    // one given by radius already has a kind that explains its picture. R and K together give both
    // of the first two kinds.
    if (K || FPlane != TPlane::XY)
        Kinds |= KindBit(TIgnoredKind::ArcOutsideXY);
    else if (!R && S.ZChanged)
        Kinds |= KindBit(TIgnoredKind::HelicalArc);
    return Kinds;
}

// The short way is closed while a canned cycle is in force, since plain coordinates must then
// reach GWordKinds to be marked.
TIgnoredKinds TIgnoredWordScanner::Scan(std::string_view Line, TLetterSet Letters,
                                        const TInterpretedLine& S) {
    // An arc made of plain words (the common case) is judged by its letters alone.
    if (S.Code <= 3 && !(Letters & Unusual) && !FCycle)
        return ArcKinds(Letters & LetterBit('R'), Letters & LetterBit('K'), S);
    const TWords W(Line);
    // The order in which the two calls run does not matter for the bits, but it does for the plane
    // that ArcKinds reads.
    TIgnoredKinds Kinds = GWordKinds(W, S) | ArcKinds(W.R, W.K, S);
    if (W.Parameters)
        Kinds |= KindBit(TIgnoredKind::Parameters);
    if (W.Flow)
        Kinds |= KindBit(TIgnoredKind::SubprogramOrLoop);
    if (W.Axes)
        Kinds |= KindBit(TIgnoredKind::OtherAxes);
    // Coordinates on a line whose code is no motion, such as "G90 X10", moved nothing. The same
    // line can carry other kinds as well.
    if (S.Code > 3 && W.Coordinates)
        Kinds |= KindBit(TIgnoredKind::CoordinatesUnused);
    return Kinds;
}

// Judges a skipped line by its letters alone: it is reported only if it holds a G, M, X, Y or Z,
// so a line with just a number or a comment stays unmarked. The plane and the cycle are left as
// they were, because the line's words were not carried out.
TIgnoredKinds TIgnoredWordScanner::ScanSkipped(TLetterSet Letters) {
    constexpr TLetterSet Effective =
        LetterBit('G') | LetterBit('M') | LetterBit('X') | LetterBit('Y') | LetterBit('Z');
    return (Letters & Effective) ? KindBit(TIgnoredKind::BlockDelete) : 0;
}
