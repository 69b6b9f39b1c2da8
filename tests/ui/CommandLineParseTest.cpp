// The command line's parsing, the default options file and the measured bounds, in-process.
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Each row gives the arguments and the fields expected from them. A second program name is dropped
// in window mode, "--" makes the next word a file name even if it starts with dashes, and values
// may follow a flag as a separate word or after "=".
TEST(CommandLineParseTest, FormsOfTheCommandLine) {
    const auto Formats = StandardExportFormats();
    struct Case {
        std::vector<std::string> Args;
        TCliCommand Command;
        std::string Input, Output, Ini;
        std::optional<double> Size;
        std::optional<bool> Smooth;
    } Cases[] = {
        {{}, TCliCommand::Gui, "", "", "", {}, {}},
        {{"part.nc"}, TCliCommand::Gui, "part.nc", "", "", {}, {}},
        {{"one.nc", "two.nc"}, TCliCommand::Gui, "one.nc", "", "", {}, {}},
        {{"--ini", "a.ini", "part.nc"}, TCliCommand::Gui, "part.nc", "", "a.ini", {}, {}},
        {{"--", "--odd.nc"}, TCliCommand::Gui, "--odd.nc", "", "", {}, {}},
        {{"--export", "o.DXF", "i.nc"}, TCliCommand::Export, "i.nc", "o.DXF", "", {}, {}},
        {{"i.nc", "--export=o.cor", "--ini=b.ini", "--arc-segment-size", "0.25"},
         TCliCommand::Export,
         "i.nc",
         "o.cor",
         "b.ini",
         0.25,
         {}},
        {{"--info", "i.nc", "--smooth-small-arcs"}, TCliCommand::Info, "i.nc", "", "", {}, true},
        {{"--info", "i.nc", "--no-smooth-small-arcs", "--arc-segment-size=2"},
         TCliCommand::Info,
         "i.nc",
         "",
         "",
         2.0,
         false},
        {{"--info", "i.nc", "--help"}, TCliCommand::Help, "", "", "", {}, {}},
        {{"--version"}, TCliCommand::Version, "", "", "", {}, {}},
    };
    for (const auto& C : Cases) {
        const TCommandLine L = ParseCommandLine(C.Args, Formats);
        const std::string What = C.Args.empty() ? "(none)" : C.Args.front();
        EXPECT_EQ(L.Command, C.Command) << What;
        // Help wins even after --info i.nc, and what the other fields hold then is left open, so
        // they are not compared.
        if (C.Command == TCliCommand::Help || C.Command == TCliCommand::Version)
            continue;
        EXPECT_EQ(L.Input, C.Input) << What;
        EXPECT_EQ(L.Output, C.Output) << What;
        EXPECT_EQ(L.IniFile, C.Ini) << What;
        // The optionals tell a flag that was not given from one given with a value: an empty Size
        // matches only an absent flag.
        EXPECT_EQ(L.ArcSegmentSize, C.Size) << What;
        EXPECT_EQ(L.SmoothSmallArcs, C.Smooth) << What;
    }
    EXPECT_EQ(ParseCommandLine({"--info", "i.nc", "--dialect", "extended"}, Formats).Dialect,
              TDialect::Extended);
    // Checks that the optional is empty, not that it holds a particular dialect.
    EXPECT_FALSE(ParseCommandLine({"--info", "i.nc"}, Formats).Dialect);
    // A format added by the application extends what --export accepts.
    auto More = Formats;
    More.push_back({".bmp", nullptr});
    // The same extension is refused with the standard list and accepted with the extended one,
    // here in capitals although it was registered in small letters.
    EXPECT_THROW(ParseCommandLine({"--export", "p.bmp", "i.nc"}, Formats), EUsageError);
    EXPECT_EQ(ParseCommandLine({"--export", "p.BMP", "i.nc"}, More).Output, "p.BMP");
}

// Grows one path step by step, reading the bounds after each addition.
TEST(CommandLineParseTest, BoundsRunFromTheOriginOverCoordinateEntries) {
    TgCodeReader Reader;
    TPointsStorage& Points = Reader.Points();
    EXPECT_EQ(DxfBounds(Reader).Radius, 0.0f);
    Points.Add(TgCodePoint(std::int8_t{3}, 1000, 1, 0)); // a machine function counts nothing
    const TBounds None = DxfBounds(Reader);
    EXPECT_EQ(None.Width + None.Height + None.Depth + None.Radius, 0.0f);

    Points.Add(TgCodePoint(10, 20, 30, false, 1));
    // The box runs from 0 to 10, 20 and 30, so its centre is 5, 10, 15. The radius is half the
    // longest side, 30 / 2 = 15, not half the diagonal.
    const TBounds Positive = DxfBounds(Reader); // the origin is part of the path
    EXPECT_EQ(Positive.Width, 10.0f);
    EXPECT_EQ(Positive.Height, 20.0f);
    EXPECT_EQ(Positive.Depth, 30.0f);
    EXPECT_EQ(Positive.Center, (TVector3f{5, 10, 15}));
    EXPECT_EQ(Positive.Radius, 15.0f);

    Points.Add(TgCodePoint(-5, 0.1, -2, true, 2));
    // X now spans -5 to 10, giving width 15 and centre 2.5, and Z spans -2 to 30, giving depth 32,
    // centre 14 and radius 16. Y 0.1 lies inside 0 to 20 and changes nothing.
    const TBounds B = DxfBounds(Reader);
    EXPECT_EQ(B.Width, 15.0f);
    EXPECT_EQ(B.Height, 20.0f);
    EXPECT_EQ(B.Depth, 32.0f);
    EXPECT_EQ(B.Center, (TVector3f{2.5f, 10, 14}));
    EXPECT_EQ(B.Radius, 16.0f);
}

} // namespace
