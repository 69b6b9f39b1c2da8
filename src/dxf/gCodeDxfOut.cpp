/*
 * Builds the whole DXF document as one forward stream: header, tables, entities, then the EOF
 * group, with no step going back over earlier output. MakeDxf joins WriteDocument to a file
 * writer, and WriteDocument can feed another sink just as well. A single TDxfText passes through
 * the section writers and gathers their groups into blocks. Reals pass a finite-number check
 * before they are written, so an overflowed coordinate ends the export with an exception. The
 * release and the decimals are read while writing, so they must be set before the document is
 * started.
 */
#include "gCodeDxfOut.h"

#include "DxfLineText.h"
#include "DxfPalette.h"
#include "FiniteCoordinates.h"
#include "SafeFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr std::string_view CCutLayer = "CUT";
constexpr std::string_view CFeedLayer = "FEED";

// A pattern in drawing units: a positive dash is drawn, a negative one is a gap and 0.0 is a dot.
// PatternLength must equal the sum of the absolute values, as for DASHDOT: 0.25 + 0.125 + 0 +
// 0.125 = 0.5.
struct TLineTypeInfo {
    std::string_view Name;
    double PatternLength;
    std::vector<double> Dashes;
};

// The enum value is the index, so the rows must stay in the order of TLineStyle. The table is
// built once, which keeps the returned reference and the names viewed through it good for the rest
// of the run.
const TLineTypeInfo& LineTypeInfo(TLineStyle Style) {
    static const std::array<TLineTypeInfo, 5> Infos = {{
        {"CONTINUOUS", 0.0, {}},
        {"DASHED", 0.75, {0.5, -0.25}},
        {"DOT", 0.25, {0.0, -0.25}},
        {"DASHDOT", 0.5, {0.25, -0.125, 0.0, -0.125}},
        {"DIVIDE", 1.25, {0.5, -0.25, 0.0, -0.25, 0.0, -0.25}},
    }};
    return Infos[static_cast<std::size_t>(Style)];
}

// Layer names carry no spaces: each becomes "_".
std::string LayerName(std::string_view Name) {
    std::string S(Name);
    std::replace(S.begin(), S.end(), ' ', '_');
    return S;
}

void SectionStart(TDxfText& Dxf, std::string_view Name) {
    Dxf.AddText(0, "SECTION");
    Dxf.AddText(2, Name);
}

void SectionEnd(TDxfText& Dxf) {
    Dxf.AddText(0, "ENDSEC");
}

void TableEnd(TDxfText& Dxf) {
    Dxf.AddText(0, "ENDTAB");
}

void HeaderVariable(TDxfText& Dxf, std::string_view Name) {
    Dxf.AddText(9, Name);
}

} // namespace

std::string_view AcadVersionText(TAcadVersion Version) {
    switch (Version) {
    case TAcadVersion::acVer10:
        return "AC1006";
    case TAcadVersion::acVer11:
    case TAcadVersion::acVer12:
        return "AC1009";
    case TAcadVersion::acVer13:
        return "AC1012";
    case TAcadVersion::acVer14:
        return "AC1014";
    case TAcadVersion::acVer2000:
        return "AC1015";
    case TAcadVersion::acVer2004:
        return "AC1018";
    }
    // Reached only by a value that is none of the enumerators; it is then written as release 12.
    return "AC1009";
}

std::string_view LineStyleName(TLineStyle Style) {
    return LineTypeInfo(Style).Name;
}

void ExportToDxf(const TgCodeReader& AReader, const std::string& AFileName, TBounds ABounds,
                 const TDxfLayers& ALayers) {
    TgCodeDxfOut Writer(AFileName, AReader, ABounds, ALayers);
    Writer.MakeDxf();
}

// The reader is held by reference, so it must outlive this object.
TgCodeDxfOut::TgCodeDxfOut(const std::string& AFileName, const TgCodeReader& AReader,
                           TBounds ABounds, const TDxfLayers& ALayers)
    : FReader(AReader), FFileName(AFileName), FBounds(ABounds), FLayers(ALayers) {}

void TgCodeDxfOut::MakeDxf() {
    TSafeFileWriter Writer(FFileName);
    WriteDocument([&Writer](std::string_view Block) { Writer.Write(Block); });
    // An exception from WriteDocument leaves before this call, so the target is replaced only by a
    // document that reached its EOF.
    Writer.Commit();
}

void TgCodeDxfOut::WriteDocument(const TDxfSink& Sink) {
    TDxfText Dxf(Sink);
    WriteDxfHeader(Dxf);
    WriteDxfTables(Dxf);
    WriteDxfEntities(Dxf);
    Dxf.AddText(0, "EOF");
    Dxf.Flush();
}

void TgCodeDxfOut::CheckFinite(double Value) const {
    CheckFiniteCoordinate(Value, FFileName);
}

void TgCodeDxfOut::AddReal(TDxfText& Dxf, int Code, double Value) {
    CheckFinite(Value);
    Dxf.AddReal(Code, Value, FDecimals);
}

// A point's coordinates use codes ten apart: Code 10 puts X in group 10, Y in 20 and Z in 30.
void TgCodeDxfOut::AddPoint(TDxfText& Dxf, int Code, double X, double Y, double Z) {
    AddReal(Dxf, Code, X);
    AddReal(Dxf, Code + 10, Y);
    AddReal(Dxf, Code + 20, Z);
}

// Entries is written ahead of the entries themselves, so the caller must know their number
// beforehand.
void TgCodeDxfOut::TableStart(TDxfText& Dxf, std::string_view Name, int Entries) {
    Dxf.AddText(0, "TABLE");
    Dxf.AddText(2, Name);
    Dxf.AddInt(70, Entries);
    // Each entry of a table repeats the table's name as its type; TableEntryStart takes it from
    // here, so TableStart must come first.
    FCurTable = Name;
}

void TgCodeDxfOut::TableEntryStart(TDxfText& Dxf, std::string_view Name, int Flags) {
    Dxf.AddText(0, FCurTable);
    Dxf.AddText(2, Name);
    Dxf.AddInt(70, Flags);
}

void TgCodeDxfOut::WriteDxfHeader(TDxfText& Dxf) {
    SectionStart(Dxf, "HEADER");
    HeaderVariable(Dxf, "$ACADVER");
    Dxf.AddText(1, AcadVersionText(FAcadVersion));
    HeaderVariable(Dxf, "$INSBASE");
    AddPoint(Dxf, 10, 0, 0, 0);
    for (const char* Flag : {"$ANGDIR", "$AUNITS", "$BLIPMODE", "$GRIDMODE"}) {
        HeaderVariable(Dxf, Flag);
        Dxf.AddInt(70, 0);
    }
    HeaderVariable(Dxf, "$ORTHOMODE");
    Dxf.AddInt(70, 1);
    HeaderVariable(Dxf, "$QTEXTMODE");
    Dxf.AddInt(70, 0);
    // The extents run from the origin to (Width, Height), whatever the path's minimum is.
    HeaderVariable(Dxf, "$EXTMIN");
    AddPoint(Dxf, 10, 0, 0, 0);
    HeaderVariable(Dxf, "$EXTMAX");
    AddPoint(Dxf, 10, FBounds.Width, FBounds.Height, 0);
    HeaderVariable(Dxf, "$LIMMIN");
    // The limits are two-dimensional, so they have no group 30 and do not go through AddPoint.
    AddReal(Dxf, 10, 0);
    AddReal(Dxf, 20, 0);
    HeaderVariable(Dxf, "$LIMMAX");
    AddReal(Dxf, 10, FBounds.Width);
    AddReal(Dxf, 20, FBounds.Height);
    HeaderVariable(Dxf, "$LIMCHECK");
    Dxf.AddInt(70, 0);
    HeaderVariable(Dxf, "$TEXTSTYLE");
    Dxf.AddText(7, "STANDARD");
    HeaderVariable(Dxf, "$CECOLOR");
    Dxf.AddInt(62, 256);
    SectionEnd(Dxf);
}

void TgCodeDxfOut::WriteLineType(TDxfText& Dxf, TLineStyle Style) {
    const TLineTypeInfo& Info = LineTypeInfo(Style);
    TableEntryStart(Dxf, Info.Name, 0);
    Dxf.AddText(3, Info.Name);
    Dxf.AddInt(72, 65);
    // This count must match the group 49 values that follow; the solid type writes 0 and none of
    // them.
    Dxf.AddInt(73, static_cast<std::int64_t>(Info.Dashes.size()));
    AddReal(Dxf, 40, Info.PatternLength);
    for (double Dash : Info.Dashes)
        AddReal(Dxf, 49, Dash);
}

void TgCodeDxfOut::WriteLayer(TDxfText& Dxf, std::string_view Name, int ColorNumber) {
    // The name goes through LayerName just as in WriteDxfEntities, so that the entities refer to
    // the layer declared here.
    TableEntryStart(Dxf, LayerName(Name), 64);
    Dxf.AddInt(62, ColorNumber);
    Dxf.AddText(6, LineStyleName(TLineStyle::lsSolid));
}

void TgCodeDxfOut::WriteDxfTables(TDxfText& Dxf) {
    SectionStart(Dxf, "TABLES");
    // The count must agree with the styles listed in the loop below.
    TableStart(Dxf, "LTYPE", 5);
    for (TLineStyle Style : {TLineStyle::lsSolid, TLineStyle::lsDashed, TLineStyle::lsDotted,
                             TLineStyle::lsDashDot, TLineStyle::lsDashDotDot})
        WriteLineType(Dxf, Style);
    TableEnd(Dxf);
    TableStart(Dxf, "LAYER", 2);
    WriteLayer(Dxf, CCutLayer, DxfColorNumber(FLayers.CutColor));
    // A negative colour number switches the layer off.
    const int FeedColor = DxfColorNumber(FLayers.FeedColor);
    WriteLayer(Dxf, CFeedLayer, FLayers.FeedOn ? FeedColor : -FeedColor);
    TableEnd(Dxf);
    SectionEnd(Dxf);
}

// A release added to TAcadVersion gets no line weight unless it is named here.
bool TgCodeDxfOut::HasLineWeight() const {
    return FAcadVersion == TAcadVersion::acVer2000 || FAcadVersion == TAcadVersion::acVer2004;
}

void TgCodeDxfOut::WriteDxfEntities(TDxfText& Dxf) {
    TDxfLineText Lines(LayerName(CCutLayer), LayerName(CFeedLayer),
                       LineStyleName(TLineStyle::lsDashed), FDecimals, HasLineWeight());
    SectionStart(Dxf, "ENTITIES");
    for (const TgCodePoint& P : FReader.Points()) {
        // Points that are not coordinates carry no position to draw to.
        if (!P.IsCoordinate())
            continue;
        const double X = P.X(), Y = P.Y(), Z = P.Z();
        // The coordinates go straight to Lines, not through AddReal, so they are checked here,
        // before any part of the line is written.
        CheckFinite(X);
        CheckFinite(Y);
        CheckFinite(Z);
        Lines.Write(Dxf, X, Y, Z, P.Cutting());
    }
    SectionEnd(Dxf);
}
