#pragma once
// The character cells of a program line as the text list shows it: one cell per UTF-16 code
// unit of its UTF-8 text (a character outside the Basic Multilingual Plane takes two). A row
// shows a window of cells; what lies in that window is found by reading the line up to the
// window's end only, so a line of hundreds of megabytes costs no more than what is shown.
#include <cstddef>
#include <string_view>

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

// The characters of Line that the cells First .. First + Count - 1 show (a character of two
// cells that the window's right edge cuts is shown). Reads the line up to the window's end.
TCellSlice SliceCells(std::string_view Line, std::size_t First, std::size_t Count);
