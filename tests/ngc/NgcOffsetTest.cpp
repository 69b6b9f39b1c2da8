// Work offsets, G92, G52, machine coordinates and the home positions of the extended dialect.
#include "NgcTestSupport.h"

namespace {

struct TOffsetCase {
    const char* Name;
    const char* Program;
    TNgcExpected Last; // the last entry (a rapid move)
};

TEST(NgcOffset, ProgramCoordinatesAreShiftedIntoTheMachinesFrame) {
    const TOffsetCase Cases[] = {
        {"G10 L2 sets a system, G55 selects it",
         "G10 L2 P2 X10 Y20 Z-5\nG55 G0 X1 Y1 Z1\n",
         {11, 21, -4, false}},
        {"G54 is in force when the program starts", "G10 L2 P1 X10\nG0 X1\n", {11, 0, 0, false}},
        {"G59.3, the ninth", "G10 L2 P9 X7\nG59.3 G0 X0\n", {7, 0, 0, false}},
        {"P0: the system in use", "G56\nG10 L2 P0 Y3\nG0 Y0\n", {0, 3, 0, false}},
        {"G10 L20: the current point gets the coordinates",
         "G0 X5\nG10 L20 P1 X0\nG0 X1\n",
         {6, 0, 0, false}},
        {"G92 likewise, on top of the system",
         "G10 L2 P1 X100\nG0 X5 Y5\nG92 X0\nG0 X1\n",
         {106, 5, 0, false}},
        {"G92.1 clears it", "G0 X5\nG92 X0\nG92.1\nG0 X1\n", {1, 0, 0, false}},
        {"G92.2 suspends it and G92.3 restores it",
         "G0 X5\nG92 X0\nG92.2\nG92.3\nG0 X1\n",
         {6, 0, 0, false}},
        {"G92.2 alone", "G0 X5\nG92 X0\nG92.2\nG0 X1\n", {1, 0, 0, false}},
        {"G52 shifts by its words", "G52 X10 Y-1\nG0 X1 Y1\n", {11, 0, 0, false}},
        {"G53 is one line in machine coordinates", "G10 L2 P1 X100\nG53 G0 X1\n", {1, 0, 0, false}},
        {"G91 moves by increments whatever the offsets",
         "G10 L2 P1 X100\nG91 G0 X1\n",
         {1, 0, 0, false}},
        {"G20: offsets set in inches", "G20 G10 L2 P1 X1\nG21 G0 X1\n", {26.4, 0, 0, false}},
        {"a system's offsets read as parameters", "G10 L2 P1 X3\nG0 Y#5221\n", {0, 3, 0, false}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TgCodeReader R;
        RunExtended(R, C.Program);
        const auto E = CoordinateEntries(R);
        ASSERT_FALSE(E.empty());
        EXPECT_NEAR(E.back().X, C.Last.X, 1e-9);
        EXPECT_NEAR(E.back().Y, C.Last.Y, 1e-9);
        EXPECT_NEAR(E.back().Z, C.Last.Z, 1e-9);
        EXPECT_EQ(E.back().Cutting, C.Last.Cutting);
    }
}

TEST(NgcOffset, G28AndG30GoThroughTheirPointToTheStoredHome) {
    TgCodeReader R;
    RunExtended(R, "G0 X3 Y4 Z5\nG28.1\nG0 X0 Y0 Z0\nG28 Z2\nG30 X1\nG28\n");
    ExpectPath(R, {{3, 4, 5, false},
                   {0, 0, 0, false},
                   {0, 0, 2, false}, // through Z2
                   {0, 0, 5, false}, // Z alone to the home stored by G28.1
                   {1, 0, 5, false}, // G30's home was never set: the machine's zero
                   {0, 0, 5, false},
                   {3, 4, 5, false}}); // without axis words every axis goes home
    // Under G91 the point is relative to the tool; the home is in the machine's frame.
    RunExtended(R, "G10 L2 P1 Z100\nG0 X1\nG28 G91 Z1\n");
    ExpectPath(R, {{1, 0, 0, false}, {1, 0, 1, false}, {1, 0, 0, false}});
    EXPECT_EQ(ErrorOf("G10 L2 P10 X1\n"), "1: G10: номер системы координат P вне 0..9");
}

} // namespace
