#pragma once
// The character cells of a program line as the text list shows it: one cell per UTF-16 code
// unit of its UTF-8 text (a character outside the Basic Multilingual Plane takes two). A row
// shows a window of cells; what lies in that window is found by reading the line up to the
// window's end only, so a line of hundreds of megabytes costs no more than what is shown.
#include <cstddef>
#include <string_view>
#include <vector>

// The cells of the whole line (a pass over all of it: for loading, not for drawing).
std::size_t CellCount(std::string_view Line);

// What a window of cells shows of a line, in bytes of the line.
struct TCellSlice {
    std::size_t Begin = 0; // the first character shown
    std::size_t End = 0;   // one past the last
    // The cells before Begin inside the window: a character of two cells cut by the window's
    // left edge is left out, and the cell it leaves is blank.
    std::size_t Lead = 0;
    // The part of [Begin, End) in the line's first comment: from its "(" to its matching ")",
    // nested pairs included, or to the end of the line when it stays open. Empty when none of
    // the comment is shown.
    std::size_t CommentBegin = 0;
    std::size_t CommentEnd = 0;
};

// A place in a line: a byte at the start of a character and the cells before it.
struct TCellPlace {
    std::size_t Byte = 0;
    std::size_t Cells = 0;
};

// The characters of Line that the cells First .. First + Count - 1 show (a character of two
// cells that the window's right edge cuts is shown). Reads the line up to the window's end,
// counting cells from From on, a place at or before cell First (TCellMarks).
TCellSlice SliceCells(std::string_view Line, std::size_t First, std::size_t Count,
                      TCellPlace From = {});

// The places of every CellStep-th cell of one line, found as far as they are asked for: once a
// window far into a line of megabytes has been found, a window anywhere before it is found
// again by counting at most CellStep cells.
class TCellMarks {
public:
    static constexpr std::size_t CellStep = std::size_t(1) << 20;
    // A place of Line at or before cell First. Line is the same line at every call.
    TCellPlace Before(std::string_view Line, std::size_t First);

private:
    std::vector<TCellPlace> FMarks; // [K]: the first character at or after cell (K + 1) CellStep
};
