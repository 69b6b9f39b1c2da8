// The selection highlight without a window: the gradient, the length of a chain of nodes,
// and the lookups from a program line to its entries and from an entry to its node.
#include "LineEntries.h"
#include "Selection.h"
#include "ToolpathBuilder.h"
#include "OptionStyles.h"
#include "VoxtrelOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A point list from (line, x, y, z, cutting) rows; a row with MCode >= 0 is an M entry.
struct TRow {
    std::int32_t Line;
    double X, Y, Z;
    bool Cutting;
    std::int8_t MCode = -1;
};

void Fill(TPointsStorage& APoints, const std::vector<TRow>& ARows) {
    for (const TRow& R : ARows) {
        if (R.MCode >= 0)
            APoints.Add(TgCodePoint(R.MCode, 1000, 0, R.Line));
        else
            APoints.Add(TgCodePoint(R.X, R.Y, R.Z, R.Cutting, R.Line));
    }
}

std::vector<TVector3f> Positions(const TGLLines& L) {
    std::vector<TVector3f> Result;
    for (std::int32_t I = 0; I < L.Nodes().Count(); ++I)
        Result.push_back(L.Nodes().Position(I));
    return Result;
}

std::vector<std::int32_t> Tags(const TGLLines& L) {
    std::vector<std::int32_t> Result;
    for (std::int32_t I = 0; I < L.Nodes().Count(); ++I)
        Result.push_back(L.Nodes().Tag(I));
    return Result;
}

} // namespace

TEST(Selection, GradientStepsEachByteWithTruncatingDivision) {
    struct TCase {
        TColor From, To;
        std::int32_t I, N;
        TColor Expected;
    };
    const TColor From = 0x0080FF80, To = 0x000000FF; // the default selection colours
    const TCase Cases[] = {
        {From, To, 0, 2, From},
        {From, To, 1, 2, To},
        // Red 0x80 -> 0xFF: 128 + 127 div 2 = 191; green 255 -> 0: 255 - 255 div 2 = 128
        // (toward zero, not 127); blue 0x80 -> 0: 128 - 64 = 64.
        {From, To, 1, 3, RGBColor(191, 128, 64)},
        {From, To, 23, 24, To},
        {From, To, 1, 24, RGBColor(128 + 127 / 23, 255 - 255 / 23, 128 - 128 / 23)},
        {0x00123456, 0x00123456, 5, 9, 0x00123456},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(GradientColor(C.From, C.To, C.I, C.N), C.Expected) << C.I << " of " << C.N;
}

TEST(Selection, ColorGradientRunsFromTheFirstNodeToTheLast) {
    TGLLines Lines;
    for (int I = 0; I < 4; ++I)
        Lines.Nodes().Add({float(I), 0, 0}, I);
    ColorGradient(Lines, 0x000000FF, 0x00FF0000);
    EXPECT_EQ(Lines.Nodes().Color(0), 0x000000FF);
    EXPECT_EQ(Lines.Nodes().Color(1), RGBColor(255 - 255 / 3, 0, 255 / 3));
    EXPECT_EQ(Lines.Nodes().Color(3), 0x00FF0000);
    // A system colour is resolved to plain RGB first.
    ColorGradient(Lines, static_cast<TColor>(0xFF000005), 0x00FF0000);
    EXPECT_EQ(Lines.Nodes().Color(0), ColorToRGB(static_cast<TColor>(0xFF000005)));
}

TEST(Selection, GetLinesLengthSumsTheChain) {
    TGLLines Lines;
    EXPECT_EQ(GetLinesLength(Lines), 0);
    Lines.Nodes().Add({0, 0, 0});
    EXPECT_EQ(GetLinesLength(Lines), 0);
    Lines.Nodes().Add({3, 4, 0});
    Lines.Nodes().Add({3, 4, 12});
    Lines.Nodes().Add({3, 4, 12});
    EXPECT_DOUBLE_EQ(GetLinesLength(Lines), 17);
    // Drawn as separate segments, (0,0,0)-(3,4,0) and (3,4,12)-(3,4,12): the gap between
    // them is no part of the length.
    Lines.SetOptions(Lines.Options() | loSegmentPairs);
    EXPECT_DOUBLE_EQ(GetLinesLength(Lines), 5);
}

TEST(Selection, LineEntriesFindEveryStretchOfALine) {
    using TStretches = std::vector<std::int32_t>;
    struct TCase {
        std::int32_t Line;
        TStretches Stretches;
    };
    {
        TPointsStorage Points; // in program order: one stretch a line, found by binary search
        Fill(Points, {{0, 1, 0, 0, false},
                      {0, 0, 0, 0, false, 3},
                      {1, 2, 0, 0, true},
                      {3, 3, 0, 0, true},
                      {3, 4, 0, 0, true},
                      {3, 5, 0, 0, true},
                      {7, 6, 0, 0, true}});
        const TLineEntries Index(Points, 10);
        EXPECT_TRUE(Index.InOrder());
        const TCase Cases[] = {{0, {0}}, {1, {2}}, {2, {}}, {3, {3}},
                               {4, {}},  {7, {6}}, {8, {}}, {-1, {}}};
        for (const TCase& C : Cases)
            EXPECT_EQ(Index.StretchesOf(C.Line), C.Stretches) << "line " << C.Line;
    }
    {
        // Lines 1 and 2 of a loop run three times between line 0 and line 5; line 9 is a
        // subroutine called from line 5 and line 6.
        TPointsStorage Points;
        Fill(Points, {{0, 1, 0, 0, false},
                      {1, 1, 1, 0, true},
                      {2, 2, 2, 0, true},
                      {2, 3, 2, 0, true},
                      {1, 1, 1, 0, true},
                      {2, 2, 2, 0, true},
                      {1, 1, 1, 0, true},
                      {2, 2, 2, 0, true},
                      {9, 0, 0, 5, false},
                      {5, 0, 0, 0, false, 5},
                      {9, 0, 0, 6, false},
                      {6, 1, 0, 0, true}});
        const TLineEntries Index(Points, 10);
        EXPECT_FALSE(Index.InOrder());
        const TCase Cases[] = {{0, {0}},     {1, {1, 4, 6}}, {2, {2, 5, 7}}, {3, {}},
                               {9, {8, 10}}, {5, {9}},       {6, {11}},      {-1, {}}};
        for (const TCase& C : Cases)
            EXPECT_EQ(Index.StretchesOf(C.Line), C.Stretches) << "line " << C.Line;
    }
    EXPECT_EQ(TLineEntries(TPointsStorage(), 1).StretchesOf(0), TStretches{});
    EXPECT_EQ(TLineEntries().StretchesOf(0), TStretches{});
}

TEST(Selection, FindEntryNodeFindsTheFirstNodeCarryingTheEntry) {
    // M3 on line 0; a feed move, two cuts, an M5 and a feed move.
    TPointsStorage Points;
    Fill(Points, {{0, 0, 0, 0, false, 3},
                  {1, 10, 0, 5, false},
                  {2, 10, 0, -1, true},
                  {3, 20, 0, -1, true},
                  {4, 0, 0, 0, false, 5},
                  {4, 20, 0, 5, false}});
    TToolpathScene Scene;
    TVoxtrelOptions Options;
    BuildToolpath(Scene, Points, ToolpathStyleOf(Options), false, {}, {});
    ASSERT_EQ(Scene.ToolpathLinesCount(), 3);
    auto Child = [&](std::int32_t I) {
        return static_cast<TGLLines*>(Scene.scDCMain->Children(TToolpathScene::ArrowChildren + I));
    };
    struct TCase {
        std::int32_t Entry;
        TGLLines* Lines;
        std::int32_t Node;
    };
    const TCase Cases[] = {
        {0, nullptr, -1}, // the M3 entry is no node
        {1, Child(0), 0}, // opens the first object: node 0 carries it as well as node 1
        {2, Child(1), 0}, {3, Child(1), 2}, {4, nullptr, -1}, {5, Child(2), 0}, {6, nullptr, -1},
    };
    for (const TCase& C : Cases) {
        const TNodeRef Ref = FindEntryNode(*Scene.scDCMain, C.Entry);
        EXPECT_EQ(Ref.Lines, C.Lines) << "entry " << C.Entry;
        EXPECT_EQ(Ref.Node, C.Node) << "entry " << C.Entry;
    }
}

TEST(Selection, AddLineSegmentsGivesEachSegmentItsOwnPairOfNodes) {
    // Line 0 is the first move; line 1 an M word; line 2 an arc of three segments; line 3
    // an M word with a move after it.
    TPointsStorage Points;
    Fill(Points, {{0, 10, 0, 0, false},
                  {1, 0, 0, 0, false, 3},
                  {2, 10, 1, 0, true},
                  {2, 11, 2, 0, true},
                  {2, 12, 2, 0, true},
                  {3, 0, 0, 0, false, 5},
                  {3, 12, 2, 9, false}});
    {
        TGLLines S;
        EXPECT_EQ(AddLineSegments(Points, 2, 2, S), 3);
        EXPECT_EQ(Positions(S),
                  (std::vector<TVector3f>{
                      {10, 0, 0}, {10, 1, 0}, {10, 1, 0}, {11, 2, 0}, {11, 2, 0}, {12, 2, 0}}));
        EXPECT_EQ(Tags(S), (std::vector<std::int32_t>{2, 2, 3, 3, 4, 4}));
    }
    {
        TGLLines S; // the program's first move starts at the origin
        EXPECT_EQ(AddLineSegments(Points, 0, 0, S), 1);
        EXPECT_EQ(Positions(S), (std::vector<TVector3f>{{0, 0, 0}, {10, 0, 0}}));
        EXPECT_EQ(Tags(S), (std::vector<std::int32_t>{0, 0}));
    }
    {
        TGLLines S; // the move after an M word starts at the coordinate entry before the M
        EXPECT_EQ(AddLineSegments(Points, 6, 3, S), 1);
        EXPECT_EQ(Positions(S), (std::vector<TVector3f>{{12, 2, 0}, {12, 2, 9}}));
    }
}

TEST(Selection, AnArcAsTheFirstMoveKeepsItsSegmentFromTheOrigin) {
    TPointsStorage Points;
    Fill(Points, {{0, 1, 0, 0, true}, {0, 2, 1, 0, true}, {0, 2, 2, 0, true}, {1, 5, 5, 0, false}});
    TGLLines S;
    EXPECT_EQ(AddLineSegments(Points, 0, 0, S), 3);
    EXPECT_EQ(S.Nodes().Position(0), (TVector3f{0, 0, 0}));
    EXPECT_EQ(S.Nodes().Position(5), (TVector3f{2, 2, 0}));
}

TEST(Selection, SelectionWidthBelowOnePixelIsDrawnOnePixelWide) {
    const struct {
        float Asked, Drawn;
    } Cases[] = {{8.0f, 8.0f}, {1.0f, 1.0f},  {2.5f, 2.5f},         {0.5f, 1.0f},
                 {0.0f, 1.0f}, {-3.0f, 1.0f}, {std::nanf(""), 1.0f}};
    for (const auto& C : Cases) {
        TGLLines Lines;
        StyleSelection(Lines, C.Asked);
        EXPECT_EQ(Lines.LineWidth(), C.Drawn) << C.Asked;
    }
}
