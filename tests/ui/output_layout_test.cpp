// The geometry of the exported and printed picture: size rule, unprintable borders, target
// rectangle.
#include "Errors.h"
#include "PrintLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(PrintLayout, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        double Value;
        std::int32_t Expected;
    } Cases[] = {{1562.5, 1562}, {1587.5, 1588}, {0.5, 0},        {1.5, 2},    {2.5, 2},
                 {-0.5, 0},      {-1.5, -2},     {-2.5, -2},      {2.4999, 2}, {2.5001, 3},
                 {-2.6, -3},     {259.84, 260},  {1653.125, 1653}};
    for (const auto& C : Cases)
        EXPECT_EQ(RoundHalfEven(C.Value), C.Expected) << C.Value;
}

TEST(PrintLayout, RoundingOutsideThirtyTwoBitsIsARangeError) {
    for (double V : {3e9, -3e9, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_THROW(RoundHalfEven(V), ERangeError) << V;
    EXPECT_EQ(RoundHalfEven(2147483647.0), 2147483647);
    EXPECT_EQ(RoundHalfEven(-2147483648.0), -2147483647 - 1);
}

TEST(PrintLayout, PictureIsThreePointOneTwoFiveTimesTheView) {
    const struct {
        std::int32_t W, H;
        TPictureSize Expected;
    } Cases[] = {{529, 561, {1653, 1753}},
                 {500, 508, {1562, 1588}},
                 {800, 600, {2500, 1875}},
                 {1, 3, {3, 9}},
                 {4, 2, {12, 6}}};
    for (const auto& C : Cases)
        EXPECT_EQ(PrintPictureSize(C.W, C.H), C.Expected) << C.W << " x " << C.H;
}

namespace {
// A printer as the device reports it: the ten device numbers, the four borders computed.
TPrinterMetrics Printer(std::int32_t DpiX, std::int32_t DpiY, std::int32_t WidthMm,
                        std::int32_t HeightMm, std::int32_t OffsetX, std::int32_t OffsetY,
                        std::int32_t ResX, std::int32_t ResY, std::int32_t PhysWidth,
                        std::int32_t PhysHeight) {
    TPrinterMetrics M{DpiX,    DpiY, WidthMm, HeightMm,  OffsetX,
                      OffsetY, ResX, ResY,    PhysWidth, PhysHeight};
    ComputeUnprintableMargins(M);
    return M;
}

// A4 paper: 4 mm unprintable at 600 dpi, uneven borders at 600 x 1200 dpi, 5 mm at 600 dpi,
// and none at 254 dpi.
const TPrinterMetrics A4At600 = Printer(600, 600, 202, 289, 94, 94, 4773, 6828, 4961, 7016);
const TPrinterMetrics A4At600x1200 =
    Printer(600, 1200, 200, 283, 94, 189, 4725, 13370, 4961, 14031);
const TPrinterMetrics A4Border5mm = Printer(600, 600, 200, 287, 118, 118, 4725, 6780, 4961, 7016);
const TPrinterMetrics A4Borderless = Printer(254, 254, 210, 297, 0, 0, 2100, 2970, 2100, 2970);
} // namespace

TEST(PrintLayout, UnprintableBordersAreWholeMillimetresPerAxis) {
    const struct {
        const char* Name;
        const TPrinterMetrics& M;
        std::int32_t Left, Top, Right, Bottom;
    } Cases[] = {{"600 dpi", A4At600, 4, 4, 4, 4},
                 // 94 / 600 in = 3.98 mm, 189 / 1200 in = 4.00 mm, 142 / 600 in = 6.01 mm,
                 // 472 / 1200 in = 9.99 mm
                 {"600 x 1200 dpi", A4At600x1200, 4, 4, 6, 10},
                 {"5 mm", A4Border5mm, 5, 5, 5, 5},
                 {"borderless", A4Borderless, 0, 0, 0, 0}};
    for (const auto& C : Cases) {
        EXPECT_EQ(C.M.MarginLeft, C.Left) << C.Name;
        EXPECT_EQ(C.M.MarginTop, C.Top) << C.Name;
        EXPECT_EQ(C.M.MarginRight, C.Right) << C.Name;
        EXPECT_EQ(C.M.MarginBottom, C.Bottom) << C.Name;
    }
}

TEST(PrintLayout, MmToDeviceRoundsHalfToEven) {
    const struct {
        std::int32_t Dpi;
        double Mm;
        std::int32_t Expected;
    } Cases[] = {{600, 11, 260}, {600, 0, 0},    {1200, -4, -189}, {127, 0.5, 2},
                 {127, 0.7, 4},  {254, 0.25, 2}, {254, 0.75, 8},   {254, 1.5, 15}};
    for (const auto& C : Cases)
        EXPECT_EQ(MmToDevice(C.Dpi, C.Mm), C.Expected) << C.Dpi << " dpi, " << C.Mm << " mm";
}

TEST(PrintLayout, TargetRectangleCountsMarginsFromThePaperEdge) {
    const struct {
        const char* Name;
        const TPrinterMetrics& M;
        TPageMargins Margins;
        TDeviceRect Expected;
    } Cases[] = {
        // The start margins (15 mm) less 4 mm unprintable: 11 mm at 600 dpi is 260 units.
        {"start margins, 600 dpi", A4At600, {}, {260, 260, 4512, 6567}},
        // Left and right by the horizontal resolution, top and bottom by the vertical one.
        {"600 x 1200 dpi", A4At600x1200, {1000, 2000, 3000, 4000}, {142, 756, 4157, 11953}},
        // A margin inside the unprintable border starts outside the printable area.
        {"margin below the border", A4Border5mm, {200, 0, 1500, 1500}, {-71, -118, 4488, 6543}},
        {"borderless", A4Borderless, {1500, 1500, 1500, 1500}, {150, 150, 1950, 2820}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(PrintTargetRect(C.M, C.Margins), C.Expected) << C.Name;
}

TEST(PrintLayout, StartMarginsAreFifteenMillimetres) {
    EXPECT_EQ(TPageMargins(), (TPageMargins{1500, 1500, 1500, 1500}));
}
