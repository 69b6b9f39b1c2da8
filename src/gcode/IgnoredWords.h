#pragma once
// What the interpreter reads past: the kinds of words and lines it ignores although they change
// where the tool goes or how the path looks, the lines found with them, and the scanner that
// finds them while a program is interpreted. Standard library only.
#include "gCodeUtils.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One kind of ignored construct; the value is its bit in a line's kind set.
enum class TIgnoredKind : std::uint8_t {
    LaterGWord,        // a G word after the first of its line that would have had an effect
    CoordinatesUnused, // X, Y or Z on a line whose G code does not move
    ArcByRadius,       // an arc given by R: its centre offsets read 0, so it vanishes
    ArcOutsideXY,      // K on an arc, or an arc while G18 or G19 is in force
    HelicalArc,        // an arc that changes Z: drawn flat, the change in its first segment
    CannedCycle,       // drilling and the other canned cycles, also their modal lines
    UnsupportedMotion, // G5, G12, G13, G28, G30, G33, G38, G53 with coordinates
    WorkOffset,        // G10, G52, G92, G54.1, G55..G59.3
    ToolCompensation,  // G41, G42, G43, G44
    Parameters,        // "#" parameters and "[ ]" expressions
    SubprogramOrLoop,  // O words with a keyword, M97, M98, M99, WHILE and END loops
    OtherAxes,         // A, B, C, U, V, W
    BlockDelete,       // a line skipped by "/" that would have had an effect
    UnknownCode,       // a G or M code or a word the dialect does not know
    AfterProgramEnd,   // a line after the program's end (M2, M30), not run
};

inline constexpr int IgnoredKindCount = 15;

// A set of kinds: bit k is TIgnoredKind k.
using TIgnoredKinds = std::uint16_t;

constexpr TIgnoredKinds KindBit(TIgnoredKind Kind) {
    return static_cast<TIgnoredKinds>(1u << static_cast<unsigned>(Kind));
}

struct TIgnoredKindInfo {
    TIgnoredKind Kind;
    const char* Key; // for the command line: "arc-by-radius"
    // What the window and --check say, as written (in Russian): "Дуга по радиусу R не
    // построена"; IgnoredKindText gives it in the user's language.
    const char* Text;
};

// The table of kinds, in the order of their bits.
extern const std::array<TIgnoredKindInfo, IgnoredKindCount> IgnoredKindTable;

// The text of Kind in the user's language (translated once for each translator and thread).
const std::string& IgnoredKindText(TIgnoredKind Kind);

// The texts of the kinds in Kinds, in the user's language and table order, joined by
// Separator.
std::string IgnoredKindsText(TIgnoredKinds Kinds, std::string_view Separator = "; ");

// The lines of one program with something ignored: their 0-based numbers in ascending order,
// each with its set of kinds (8 bytes a marked line, nothing for the other lines).
class TIgnoredLines {
public:
    struct TMark {
        std::int32_t Line;
        TIgnoredKinds Kinds;
    };

    void Clear();
    // Adds Kinds to Line, which is the last line marked so far or comes after it.
    void Mark(std::int32_t Line, TIgnoredKinds Kinds);

    std::int32_t Count() const { return static_cast<std::int32_t>(FMarks.size()); }
    bool Empty() const { return FMarks.empty(); }
    const std::vector<TMark>& Marks() const { return FMarks; }
    // The kinds found on Line; 0 when it is not marked.
    TIgnoredKinds KindsOf(std::int32_t Line) const;
    // The first marked line after Line, wrapping round to the first one; -1 when none is marked.
    std::int32_t NextAfter(std::int32_t Line) const;
    // The last marked line before Line, wrapping round to the last one; -1 when none is marked.
    std::int32_t PreviousBefore(std::int32_t Line) const;
    // How many lines carry Kind.
    std::int32_t LinesWith(TIgnoredKind Kind) const { return FPerKind[static_cast<int>(Kind)]; }

private:
    std::vector<TMark> FMarks;
    std::array<std::int32_t, IgnoredKindCount> FPerKind{};
};

// Bit k of a letter set stands for the letter 'A' + k.
constexpr std::uint32_t LetterBit(char Letter) {
    return 1u << (Letter - 'A');
}

// The interpreter's state after a line, as far as the scanner compares with it.
struct TInterpretedLine {
    std::int32_t Code;     // the motion code used (0..3), the other G code read, -1 without either
    std::uint8_t MoveCode; // the modal motion code in force after the line
    bool AbsMode;          // coordinates are absolute after the line
    bool InchMode;         // lengths are in inches after the line
    bool ZChanged;         // the line's moves changed Z
};

// Finds what a line holds that the interpreter ignored. It keeps the modal state that the
// interpreter does not (the plane, a canned cycle in force); Reset before each program.
class TIgnoredWordScanner {
public:
    void Reset() { *this = {}; }

    // Whether an interpreted line needs a closer look; most lines do not. Code is the one the
    // interpreter used (-1 without a motion part). One test for the common case.
    bool NeedsScan(std::int32_t Code, TLetterSet Letters) const {
        return ((Letters & Unusual) | static_cast<std::uint32_t>(FCycle) |
                static_cast<std::uint32_t>(static_cast<std::uint32_t>(Code + 1) > 2u)) != 0;
    }
    // The kinds found on an interpreted prepared line.
    TIgnoredKinds Scan(std::string_view Line, TLetterSet Letters, const TInterpretedLine& State);
    // The kinds of a prepared line skipped by "/".
    static TIgnoredKinds ScanSkipped(TLetterSet Letters);

private:
    enum class TPlane : std::uint8_t { XY, XZ, YZ };
    struct TWords;

    // Letters and signs that only a word-by-word reading can judge.
    static constexpr TLetterSet Unusual = LetterBit('A') | LetterBit('B') | LetterBit('C') |
                                          LetterBit('U') | LetterBit('V') | LetterBit('W') |
                                          LetterBit('O') | LetterBit('M') | LetterBit('E') |
                                          BracketInLine | HashInLine | LetterRepeated;

    TIgnoredKinds GWordKinds(const TWords& Words, const TInterpretedLine& State);
    TIgnoredKinds ArcKinds(bool R, bool K, const TInterpretedLine& State) const;

    TPlane FPlane = TPlane::XY;
    bool FCycle = false; // a canned cycle in force: lines with coordinates repeat it
};
