#pragma once
// The control flow of the extended dialect: O-word subroutines (sub, endsub, call, return),
// conditions (if, elseif, else, endif), loops (while, endwhile, do, repeat, endrepeat, break,
// continue) and Fanuc-style subprograms (O1234 ... M99 called by M98 P1234 L3). The program's
// O-word lines are paired before it runs; running them moves the line counter. Standard
// library only.
#include "NgcExpression.h"
#include "NgcParameters.h"
#include "TextLines.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class TOKeyword : std::uint8_t {
    None, // a bare program number: "O1234"
    Sub,
    EndSub,
    Call,
    Return,
    If,
    ElseIf,
    Else,
    EndIf,
    While,
    EndWhile,
    Do,
    Repeat,
    EndRepeat,
    Break,
    Continue,
};

// An O word at the start of a prepared line: its label ("100" or a name) and keyword; Rest is
// where the words after the keyword begin.
struct TNgcOWord {
    std::string Label;
    TOKeyword Keyword = TOKeyword::None;
    std::size_t Rest = 0;
};

// Whether the prepared line starts with an O word (after an optional "/" and N word); reads it
// into Word. Raises EgCodeError naming Line for a keyword that the dialect does not know.
bool NgcReadOWord(std::string_view Prepared, std::int32_t Line, TNgcOWord& Word);

class TNgcFlow {
public:
    // The deepest nesting of calls.
    static constexpr std::size_t MaxDepth = 1000;

    // Finds and pairs the O-word lines of the program. Raises EgCodeError naming the line of
    // a block that does not close or a closing word without its block.
    void Map(const TTextLines& Lines);

    bool IsOLine(std::int32_t Line) const { return !FLines.empty() && FLines.count(Line) != 0; }
    // Runs the O-word line Line (already read into Word, its prepared text in C) and returns
    // the line to run next.
    std::int32_t Run(std::int32_t Line, const TNgcOWord& Word, TNgcCursor& C, TNgcParameters& P);
    // M98 P<Program> L<Times> on line Line: the line to run next.
    std::int32_t CallProgram(std::int32_t Line, std::int32_t Program, std::int32_t Times);
    // M99 on line Line: the line to run next; -1 when no subprogram was called (the end).
    std::int32_t ReturnFromProgram(std::int32_t Line, TNgcParameters& P);

private:
    struct TBlock {
        TOKeyword Kind;
        std::int32_t Start;
        std::int32_t End = -1;
        std::vector<std::int32_t> Branches; // elseif and else lines of an if
    };
    struct TFrame {
        std::int32_t Return;      // the line after the call
        std::int32_t Start = 0;   // a Fanuc subprogram's first line, for its repeats
        std::int32_t Repeats = 0; // the runs of a Fanuc subprogram still to come
        bool Fanuc = false;
    };

    std::int32_t Jump(std::int32_t Line, const TNgcOWord& Word, TNgcCursor& C, TNgcParameters& P);
    std::int32_t Call(std::int32_t Line, const TNgcOWord& Word, TNgcCursor& C, TNgcParameters& P);
    std::int32_t Return(std::int32_t Line, TNgcCursor& C, TNgcParameters& P);
    const TBlock& BlockOf(std::int32_t Line) const;
    void Push(const TFrame& Frame, std::int32_t Line);

    std::unordered_map<std::int32_t, std::int32_t> FLines; // O-word line -> its block
    std::vector<TBlock> FBlocks;
    std::unordered_map<std::string, std::int32_t> FSubs;      // label -> block of its sub
    std::unordered_map<std::int32_t, std::int32_t> FPrograms; // O number -> its line
    std::unordered_map<std::int32_t, std::int32_t> FRepeats;  // repeat line -> runs left
    std::vector<TFrame> FFrames;
    bool FTesting = false; // an if's condition failed: the next elseif or else is tested
};
