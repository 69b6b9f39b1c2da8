/*
 * Converts between millimetres, printer dots and picture pixels, with each stored result rounded
 * by RoundHalfEven, so oversized values raise ERangeError. PrintTargetRect reads the borders that
 * ComputeUnprintableMargins fills, so that one has to run first.
 */
#include "PrintLayout.h"

#include "Errors.h"

#include <cmath>
#include <limits>

std::int32_t RoundHalfEven(double Value) {
    double Whole = std::floor(Value);
    const double Fraction = Value - Whole;
    if (Fraction > 0.5 || (Fraction == 0.5 && std::fmod(Whole, 2.0) != 0.0))
        Whole += 1.0;
    // Written as a negation so that NaN, which fails both comparisons, is refused as well.
    if (!(Whole >= std::numeric_limits<std::int32_t>::min() &&
          Whole <= std::numeric_limits<std::int32_t>::max()))
        throw ERangeError();
    return static_cast<std::int32_t>(Whole);
}

TPictureSize PrintPictureSize(std::int32_t ViewWidth, std::int32_t ViewHeight) {
    return {RoundHalfEven(ViewWidth * PrintScaleFactor),
            RoundHalfEven(ViewHeight * PrintScaleFactor)};
}

namespace {
// Device units at Dpi dots per inch in millimetres.
double DeviceToMm(double Units, std::int32_t Dpi) {
    return Units / Dpi * 25.4;
}
} // namespace

void ComputeUnprintableMargins(TPrinterMetrics& M) {
    M.MarginLeft = RoundHalfEven(DeviceToMm(M.OffsetX, M.DpiX));
    M.MarginTop = RoundHalfEven(DeviceToMm(M.OffsetY, M.DpiY));
    // The paper left over after the offset and the printable area; double keeps the subtraction
    // from overflowing.
    M.MarginRight = RoundHalfEven(DeviceToMm(double(M.PhysWidth) - M.ResX - M.OffsetX, M.DpiX));
    M.MarginBottom = RoundHalfEven(DeviceToMm(double(M.PhysHeight) - M.ResY - M.OffsetY, M.DpiY));
}

std::int32_t MmToDevice(std::int32_t Resolution, double Length) {
    return RoundHalfEven(Resolution / 25.4 * Length);
}

TDeviceRect PrintTargetRect(const TPrinterMetrics& M, const TPageMargins& Margins) {
    // With a margin of 1500, a border of 4 mm and 600 dpi, Left is 11 mm or 260 dots. A margin
    // smaller than the border gives a negative coordinate.
    return {MmToDevice(M.DpiX, Margins.Left / 100.0 - M.MarginLeft),
            MmToDevice(M.DpiY, Margins.Top / 100.0 - M.MarginTop),
            MmToDevice(M.DpiX, M.WidthMm - Margins.Right / 100.0 + M.MarginRight),
            MmToDevice(M.DpiY, M.HeightMm - Margins.Bottom / 100.0 + M.MarginBottom)};
}
