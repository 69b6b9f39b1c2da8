#pragma once
// Geometry of the rendered picture and of the printed page. No window system here: the
// printer's numbers come in as a TPrinterMetrics record that the caller measured.
#include <cstdint>

// Rounds to the nearest integer, a half to the even neighbour (1562.5 -> 1562, 1587.5 -> 1588).
// Raises ERangeError when the result does not fit 32 bits (also for NaN and infinities).
std::int32_t RoundHalfEven(double Value);

// The picture for export, page setup and printing is rendered at 300 dots per inch against
// the screen's 96: 3.125 picture pixels per view pixel in each direction.
inline constexpr double PrintScaleFactor = 3.125;
inline constexpr std::int32_t PrintResolution = 300;

struct TPictureSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const TPictureSize&, const TPictureSize&) = default;
};

// Round(view size x 3.125) in each direction; a 529 x 561 view gives 1653 x 1753.
TPictureSize PrintPictureSize(std::int32_t ViewWidth, std::int32_t ViewHeight);

// What is measured on the current printer. The first ten fields are the device's own numbers,
// the last four the unprintable border on each side in whole millimetres.
struct TPrinterMetrics {
    std::int32_t DpiX = 0, DpiY = 0;            // dots per inch
    std::int32_t WidthMm = 0, HeightMm = 0;     // printable area, millimetres
    std::int32_t OffsetX = 0, OffsetY = 0;      // printable area from the paper's left/top edge
    std::int32_t ResX = 0, ResY = 0;            // printable area, device units
    std::int32_t PhysWidth = 0, PhysHeight = 0; // paper, device units
    std::int32_t MarginLeft = 0, MarginTop = 0; // unprintable borders, millimetres
    std::int32_t MarginRight = 0, MarginBottom = 0;
};

// Fills MarginLeft .. MarginBottom from the device numbers, each rounded half to even.
void ComputeUnprintableMargins(TPrinterMetrics& M);

// Round(Resolution / 25.4 x Length): a length in millimetres in device units.
std::int32_t MmToDevice(std::int32_t Resolution, double Length);

// Page margins as the page setup keeps them: hundredths of a millimetre from the paper's edge.
struct TPageMargins {
    std::int32_t Left = 1500, Top = 1500, Right = 1500, Bottom = 1500;
    friend bool operator==(const TPageMargins&, const TPageMargins&) = default;
};

// A rectangle in printer device units; Right and Bottom are the far edges.
struct TDeviceRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TDeviceRect&, const TDeviceRect&) = default;
};

// Where the picture goes on the page, measured from the top-left corner of the printable
// area: each margin counts from the paper's edge, less the border the printer cannot print.
// Horizontal lengths use DpiX, vertical ones DpiY.
TDeviceRect PrintTargetRect(const TPrinterMetrics& M, const TPageMargins& Margins);
