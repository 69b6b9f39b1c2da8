// Colouring the path by a quantity: the classes of the moves, the map, the legend and the runs
// the scene is split into.
#include "ColorBy.h"
#include "ColorMaps.h"
#include "OptionStyles.h"
#include "ToolpathBuilder.h"
#include "VoxtrelOptions.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Takes program text all the way to colour classes in its constructor. The order matters: the text
// is loaded, then recognised, and only then are there points and a motion record for Build to
// class by the chosen quantity.
struct TProgram {
    TgCodeReader Reader;
    TColorClasses Classes;
    explicit TProgram(const std::string& Text, TColorBy By) {
        Reader.LoadFromBytes(Text);
        Reader.Recognize();
        Classes.Build(By, Reader.Points(), Reader.MotionRecord());
    }
};

// Three feeds, a rapid between, spindle speeds and tools changed by machine functions, and
// depths of -1, -2.5 and -4.
constexpr const char* Program = "M3 S1000\n"
                                "G1 X10 Z-1 F100\n"
                                "G1 X20 F200\n"
                                "G0 Z5\n"
                                "M6 T3\n"
                                "M3 S3000\n"
                                "G1 X30 Z-2.5 F300\n"
                                "G1 X40 Z-4\n";

} // namespace

// The feeds run from 100 to 300, so F100 takes the map at 0, F200 at (200 - 100) / (300 - 100) =
// 0.5 and F300 at 1. The last move gives no F word and keeps 300, which is why the end colour is
// expected twice.
TEST(ColorBy, ThreeFeedsGoToTheEndsAndTheMiddleOfTheMap) {
    TProgram P(Program, TColorBy::Feed);
    const TPointsStorage& Points = P.Reader.Points();
    std::vector<TColor> Cutting;
    for (std::int32_t I = 0; I < Points.Count(); ++I) {
        // Rapids and entries without coordinates must answer NoValue, or they would take a colour
        // and stretch the scale.
        if (Points[I].IsCoordinate() && Points[I].Cutting())
            Cutting.push_back(P.Classes.ColorOf(P.Classes.ClassOf(I)));
        else
            EXPECT_EQ(P.Classes.ClassOf(I), TColorClasses::NoValue) << I;
    }
    EXPECT_EQ(Cutting, (std::vector<TColor>{ViridisColor(0), ViridisColor(0.5), ViridisColor(1),
                                            ViridisColor(1)}));
    const TLegend L = LegendOf(P.Classes, '.');
    EXPECT_EQ(L.Title, "Подача, мм/мин");
    ASSERT_EQ(L.Items.size(), 3u);
    EXPECT_EQ(L.Items[0].Text, "100");
    EXPECT_EQ(L.Items[1].Text, "200");
    EXPECT_EQ(L.Items[2].Text, "300");
    EXPECT_EQ(L.Items[2].Color, ViridisColor(1));
}

TEST(ColorBy, LegendsOfEveryMode) {
    const struct {
        TColorBy By;
        const char* Title;
        std::vector<std::string> Texts;
    } Table[] = {
        {TColorBy::Spindle, "Обороты шпинделя, об/мин", {"1000", "2000", "3000"}},
        {TColorBy::Depth, "Глубина Z, мм", {"-4", "-2,5", "-1"}},
        {TColorBy::Tool, "Инструмент", {"T0", "T3"}},
        {TColorBy::Order, "Порядок программы, строка", {"2", "5", "8"}},
        {TColorBy::MoveKind, "", {}},
    };
    for (const auto& C : Table) {
        TProgram P(Program, C.By);
        const TLegend L = LegendOf(P.Classes, ',');
        EXPECT_EQ(L.Title, C.Title);
        std::vector<std::string> Texts;
        for (const auto& I : L.Items)
            Texts.push_back(I.Text);
        EXPECT_EQ(Texts, C.Texts) << C.Title;
        EXPECT_EQ(L.Continuous, C.By != TColorBy::Tool && C.By != TColorBy::MoveKind);
    }
}

TEST(ColorBy, ToolPaletteIsFixedAndMapRunsDarkToLight) {
    EXPECT_EQ(ToolColor(1), RGBColor(0xF2, 0x8E, 0x2B));
    // Tools 1 and 11 share a colour, so the palette repeats and a high tool number still gets one.
    EXPECT_EQ(ToolColor(11), ToolColor(1));
    EXPECT_NE(ToolColor(1), ToolColor(2));
    EXPECT_EQ(ViridisColor(0), RGBColor(0x44, 0x01, 0x54));
    EXPECT_EQ(ViridisColor(1), RGBColor(0xFD, 0xE7, 0x25));
    EXPECT_EQ(ViridisColor(-3), ViridisColor(0));
    EXPECT_EQ(ViridisColor(NAN), ViridisColor(0));
    // A rough brightness with green counted twice; it has to grow at every step of 0.05, so that a
    // larger value always looks lighter.
    const auto Light = [](TColor C) { return RedOf(C) + 2 * GreenOf(C) + BlueOf(C); };
    for (double T = 0; T < 1; T += 0.05)
        EXPECT_LT(Light(ViridisColor(T)), Light(ViridisColor(T + 0.05))) << T;
    EXPECT_EQ(ColorByOf(4), TColorBy::Tool);
    // 6 and -1 name no mode and fall back to colouring by move kind.
    EXPECT_EQ(ColorByOf(6), TColorBy::MoveKind);
    EXPECT_EQ(ColorByOf(-1), TColorBy::MoveKind);
}

TEST(ColorBy, RunsSplitWhereTheColourChanges) {
    TProgram P(Program, TColorBy::Feed);
    TToolpathScene Scene;
    TVoxtrelOptions Options;
    TToolpathStyle Style = ToolpathStyleOf(Options);
    // The style holds the classes through a shared pointer, so it gets its own copy of them. Left
    // unset, as for the plain scene below, the builder splits by move kind alone.
    Style.Classes = std::make_shared<TColorClasses>(P.Classes);
    BuildToolpath(Scene, P.Reader.Points(), Style, false, {}, {});
    // The runs: the cut at F100, the cut at F200, the rapid move, and the cuts from F300 on.
    ASSERT_EQ(Scene.ToolpathLinesCount(), 4);
    // The runs follow ArrowChildren other children of the scene, hence the offset. The cast to a
    // reference throws if the child there is not a run.
    const auto Run = [&](int I) -> const TToolpathRun& {
        return dynamic_cast<const TToolpathRun&>(
            *Scene.scDCMain->Children(TToolpathScene::ArrowChildren + I));
    };
    EXPECT_EQ(Run(0).LineColor(), ViridisColor(0));
    EXPECT_EQ(Run(1).LineColor(), ViridisColor(0.5));
    EXPECT_EQ(Run(2).LineColor(), Options.FeedColor());
    EXPECT_EQ(Run(3).LineColor(), ViridisColor(1));
    // Two moves need three nodes: the point where the rapid ended, then the end of each cut.
    EXPECT_EQ(Run(3).Nodes().Count(), 3);
    // By move kind the runs split only where the move kind changes.
    TToolpathScene Plain;
    BuildToolpath(Plain, P.Reader.Points(), ToolpathStyleOf(Options), false, {}, {});
    EXPECT_EQ(Plain.ToolpathLinesCount(), 3);
}
