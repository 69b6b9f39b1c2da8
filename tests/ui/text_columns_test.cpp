// The character cells of a program line and the part of it a window of cells shows: whole
// characters of one or two cells, the first comment begun or ended outside the window.
#include "TextColumns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextColumns, CellsAreUtf16Units) {
    const std::pair<std::string, std::size_t> Cases[] = {
        {"", 0},
        {"G1 X10", 6},
        {"(тест)", 6},                          // two bytes, one cell each
        {"X€1", 3},                             // three bytes, one cell
        {"A😀B", 4},                             // four bytes, two cells
        {std::string(1000, 'X') + "жж😀", 1004}, // counted eight bytes at a time, then the rest
        {"ж😀ж😀ж😀ж😀ж😀ж😀ж😀ж😀", 24},               // characters across the eight-byte steps
    };
    for (const auto& [Line, Cells] : Cases)
        EXPECT_EQ(CellCount(Line), Cells) << Line;
}

TEST(TextColumns, AWindowShowsWholeCharactersAndTheFirstCommentWithinIt) {
    struct TCase {
        std::string Line;
        std::size_t First, Count;
        std::string Shown, Comment;
        std::size_t Lead = 0;
    };
    const std::string Nested = "G01 X10 (CUT (DEEP) NOW) Y5";
    const TCase Cases[] = {
        {Nested, 0, 100, Nested, "(CUT (DEEP) NOW)"},
        {Nested, 12, 5, " (DEE", " (DEE"},          // inside the comment on both sides
        {Nested, 20, 10, "NOW) Y5", "NOW)"},        // the comment's end
        {Nested, 24, 3, " Y5", ""},                 // after it
        {Nested, 0, 8, "G01 X10 ", ""},             // before it
        {"X1 (OPEN", 5, 2, "PE", "PE"},             // an open comment runs to the end
        {"X1 ) Y2 (A) (B)", 9, 10, "A) (B)", "A)"}, // only the first comment is one
        {"тест (к)", 2, 4, "ст (", "("},
        {"A😀B", 0, 2, "A😀", ""},   // a character of two cells cut by the right edge is shown
        {"A😀B", 2, 2, "B", "", 1}, // one cut by the left edge is not: a blank cell before B
        {"G1 X1", 10, 5, "", ""},  // beyond the end
        {"(A", 0, 0, "", ""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Line + " from " + std::to_string(C.First));
        const TCellSlice S = SliceCells(C.Line, C.First, C.Count);
        EXPECT_EQ(C.Line.substr(S.Begin, S.End - S.Begin), C.Shown);
        EXPECT_EQ(C.Line.substr(S.CommentBegin, S.CommentEnd - S.CommentBegin), C.Comment);
        EXPECT_GE(S.CommentBegin, S.Begin);
        EXPECT_LE(S.CommentEnd, S.End);
        EXPECT_EQ(S.Lead, C.Lead);
    }
}

TEST(TextColumns, AWindowOnALineOfMegabytesShowsItsCells) {
    std::string Line(16 << 20, 'X');
    Line.replace(Line.size() - 6, 6, "(END)Y");
    const TCellSlice Start = SliceCells(Line, 0, 80);
    EXPECT_EQ(Start.End - Start.Begin, 80u);
    EXPECT_EQ(Start.CommentBegin, Start.End) << "no comment shown";
    const TCellSlice End = SliceCells(Line, Line.size() - 8, 80);
    EXPECT_EQ(Line.substr(End.Begin), "XX(END)Y");
    EXPECT_EQ(Line.substr(End.CommentBegin, End.CommentEnd - End.CommentBegin), "(END)");
}

TEST(TextColumns, MarksFindTheSameWindowsFartherInALongLine) {
    // Some five steps of cells of one, two, three and four bytes (the last of two cells), with
    // comments across the marks, asked for far first, then nearer.
    std::string Line;
    while (Line.size() < 7 * TCellMarks::CellStep)
        Line += "X1 ж€😀 (A ж) Y2 ";
    TCellMarks Marks;
    const std::size_t Step = TCellMarks::CellStep;
    for (const std::size_t First :
         {3 * Step + 5, Step - 1, Step, Step + 1, 2 * Step + 3, std::size_t{7}, std::size_t{0}}) {
        SCOPED_TRACE(First);
        const TCellPlace From = Marks.Before(Line, First);
        EXPECT_LE(From.Cells, First);
        EXPECT_LE(First - From.Cells, Step + 1);
        const TCellSlice Plain = SliceCells(Line, First, 40);
        const TCellSlice Marked = SliceCells(Line, First, 40, From);
        EXPECT_EQ(Marked.Begin, Plain.Begin);
        EXPECT_EQ(Marked.End, Plain.End);
        EXPECT_EQ(Marked.Lead, Plain.Lead);
        EXPECT_EQ(Marked.CommentBegin, Plain.CommentBegin);
        EXPECT_EQ(Marked.CommentEnd, Plain.CommentEnd);
    }
}

} // namespace
