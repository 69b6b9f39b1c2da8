/*
 * Turns an interpreted program into display text in steps: measuring yields figures,
 * FormatFileInfo makes separate strings of them, and FileInfoReport joins those under translated
 * captions. MeasureProgram measures the reader's points itself, while ProgramFigures accepts a
 * finished measure, so both routes end in the same figures. Nothing is kept between calls.
 */
#include "FileInfo.h"

#include "LocaleFormat.h"
#include "TextTranslation.h"
#include "ToolpathBuilder.h"
#include "gCodeReader.h"

#include <algorithm>

std::string ExtractFileName(std::string_view Path) {
    const auto Slash = Path.find_last_of("/\\");
    // A path that ends in a separator gives an empty name.
    return std::string(Slash == std::string_view::npos ? Path : Path.substr(Slash + 1));
}

namespace {

std::string Unsigned(std::int32_t V) {
    // A negative count prints as "0", never with a minus sign.
    return std::to_string(std::max<std::int32_t>(V, 0));
}

} // namespace

TFileInfoFigures MeasureProgram(const TgCodeReader& AReader) {
    // The scene's objects are counted and measured as the window would build them, without
    // storing their nodes.
    const std::int32_t Count = AReader.Points().Count();
    // An empty list is not measured: with a count of 0 ProgramFigures returns before it looks at
    // the measure.
    return ProgramFigures(AReader.FileName(), Count,
                          Count ? MeasureToolpath(AReader.Points()) : TToolpathMeasure{});
}

TFileInfoFigures ProgramFigures(const std::string& AFileName, std::int32_t AEntriesCount,
                                const TToolpathMeasure& M) {
    TFileInfoFigures F;
    F.FileName = AFileName;
    if (AEntriesCount == 0)
        return F;
    F.PointsCount = M.Result.PointsCount;
    F.PointsPerLine = M.Result.PointsPerLine;
    F.LinesCount = M.LinesCount;
    // Extents are used only when a line object exists to have set them; otherwise Bounds keeps its
    // default.
    if (M.LinesCount > 0)
        F.Bounds = BoundsFromExtents(M.Min, M.Max);
    return F;
}

TFileInfoTexts FormatFileInfo(const TFileInfoFigures& F, char Sep) {
    const TBounds& B = F.Bounds;
    TFileInfoTexts T;
    T.FileName = ExtractFileName(F.FileName);
    T.Points = Unsigned(F.PointsCount);
    T.Lines = Unsigned(F.LinesCount);
    // A line of n points has n - 1 segments, so 100 points give 99; without lines the result is 0,
    // not -1.
    T.MaxNodes = Unsigned(F.LinesCount > 0 ? F.PointsPerLine - 1 : 0);
    T.BoundsWHD = FormatFixed(B.Width, 2, Sep) + " x " + FormatFixed(B.Height, 2, Sep) + " x " +
                  FormatFixed(B.Depth, 2, Sep);
    T.BoundsPosition = FormatFixed(B.Center.X, 2, Sep) + " ; " + FormatFixed(B.Center.Y, 2, Sep) +
                       " ; " + FormatFixed(B.Center.Z, 2, Sep);
    T.BoundsRadius = FormatFixed(B.Radius, 2, Sep);
    return T;
}

std::string FileInfoReport(const TFileInfoTexts& T) {
    std::string R;
    // Appends to R by reference, so the order of the calls below is the order of the report.
    const auto Line = [&R](std::string_view Caption, const std::string& Text) {
        R.append(Caption).append(" ").append(Text).append("\n");
    };
    // The captions of the File and Bounds tabs, as the window shows them.
    Line(Texts::translate("TfrmMain", "Имя:"), T.FileName);
    Line(Texts::translate("TfrmMain", "Точек:"), T.Points);
    Line(Texts::translate("TfrmMain", "Кривых:"), T.Lines);
    Line(Texts::translate("TfrmMain", "Сегментов:"), T.MaxNodes);
    Line(Texts::translate("TfrmMain", "Ш x Г x В:"), T.BoundsWHD);
    Line(Texts::translate("TfrmMain", "Позиция:"), T.BoundsPosition);
    Line(Texts::translate("TfrmMain", "Радиус:"), T.BoundsRadius);
    return R;
}
