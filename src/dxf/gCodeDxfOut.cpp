#include "gCodeDxfOut.h"

#include "DxfPalette.h"
#include "Errors.h"
#include "SafeFile.h"
#include "VoxtrelOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr std::string_view CCutLayer = "CUT";
constexpr std::string_view CFeedLayer = "FEED";

struct TLineTypeInfo {
    std::string_view Name;
    double PatternLength;
    std::vector<double> Dashes;
};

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

const TVoxtrelOptions& CurrentOptions() {
    static const TVoxtrelOptions Defaults;
    return ViewerOptions ? *ViewerOptions : Defaults;
}

// Room for one LINE of the longest kind, for reserving the document up front.
constexpr std::size_t CBytesPerLine = 160;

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
    return "AC1009";
}

std::string_view LineStyleName(TLineStyle Style) {
    return LineTypeInfo(Style).Name;
}

void TgCodeReader::ExportToDxf(const std::string& AFileName, TBounds ABounds) const {
    TgCodeDxfOut Writer(AFileName, *this, ABounds);
    Writer.MakeDxf();
}

TgCodeDxfOut::TgCodeDxfOut(const std::string& AFileName, const TgCodeReader& AReader,
                           TBounds ABounds)
    : FReader(AReader), FFileName(AFileName), FBounds(ABounds) {}

void TgCodeDxfOut::MakeDxf() {
    FDxf.Clear();
    FDxf.Reserve(4096 + static_cast<std::size_t>(FReader.Points().Count()) * CBytesPerLine);
    WriteDxfHeader();
    WriteDxfTables();
    WriteDxfEntities();
    WriteDxfTrailer();
    WriteFileAtomically(FFileName, FDxf.Text());
}

void TgCodeDxfOut::AddReal(int Code, double Value) {
    if (!std::isfinite(Value))
        throw EFileError("Cannot create file \"" + FFileName +
                         "\". The toolpath holds a coordinate that is not a finite number");
    FDxf.AddReal(Code, Value, FDecimals);
}

void TgCodeDxfOut::AddPoint(int Code, double X, double Y, double Z) {
    AddReal(Code, X);
    AddReal(Code + 10, Y);
    AddReal(Code + 20, Z);
}

void TgCodeDxfOut::SectionStart(std::string_view Name) {
    FDxf.AddText(0, "SECTION");
    FDxf.AddText(2, Name);
}

void TgCodeDxfOut::SectionEnd() {
    FDxf.AddText(0, "ENDSEC");
}

void TgCodeDxfOut::TableStart(std::string_view Name, int Entries) {
    FDxf.AddText(0, "TABLE");
    FDxf.AddText(2, Name);
    FDxf.AddInt(70, Entries);
    FCurTable = Name;
}

void TgCodeDxfOut::TableEnd() {
    FDxf.AddText(0, "ENDTAB");
}

void TgCodeDxfOut::TableEntryStart(std::string_view Name, int Flags) {
    FDxf.AddText(0, FCurTable);
    FDxf.AddText(2, Name);
    FDxf.AddInt(70, Flags);
}

void TgCodeDxfOut::HeaderVariable(std::string_view Name) {
    FDxf.AddText(9, Name);
}

void TgCodeDxfOut::WriteDxfHeader() {
    SectionStart("HEADER");
    HeaderVariable("$ACADVER");
    FDxf.AddText(1, AcadVersionText(FAcadVersion));
    HeaderVariable("$INSBASE");
    AddPoint(10, 0, 0, 0);
    for (const char* Flag : {"$ANGDIR", "$AUNITS", "$BLIPMODE", "$GRIDMODE"}) {
        HeaderVariable(Flag);
        FDxf.AddInt(70, 0);
    }
    HeaderVariable("$ORTHOMODE");
    FDxf.AddInt(70, 1);
    HeaderVariable("$QTEXTMODE");
    FDxf.AddInt(70, 0);
    // The extents run from the origin to (Width, Height), whatever the path's minimum is.
    HeaderVariable("$EXTMIN");
    AddPoint(10, 0, 0, 0);
    HeaderVariable("$EXTMAX");
    AddPoint(10, FBounds.Width, FBounds.Height, 0);
    HeaderVariable("$LIMMIN");
    AddReal(10, 0);
    AddReal(20, 0);
    HeaderVariable("$LIMMAX");
    AddReal(10, FBounds.Width);
    AddReal(20, FBounds.Height);
    HeaderVariable("$LIMCHECK");
    FDxf.AddInt(70, 0);
    HeaderVariable("$TEXTSTYLE");
    FDxf.AddText(7, "STANDARD");
    HeaderVariable("$CECOLOR");
    FDxf.AddInt(62, 256);
    SectionEnd();
}

void TgCodeDxfOut::WriteLineType(TLineStyle Style) {
    const TLineTypeInfo& Info = LineTypeInfo(Style);
    TableEntryStart(Info.Name, 0);
    FDxf.AddText(3, Info.Name);
    FDxf.AddInt(72, 65);
    FDxf.AddInt(73, static_cast<std::int64_t>(Info.Dashes.size()));
    AddReal(40, Info.PatternLength);
    for (double Dash : Info.Dashes)
        AddReal(49, Dash);
}

void TgCodeDxfOut::WriteLayer(std::string_view Name, int ColorNumber) {
    TableEntryStart(LayerName(Name), 64);
    FDxf.AddInt(62, ColorNumber);
    FDxf.AddText(6, LineStyleName(TLineStyle::lsSolid));
}

void TgCodeDxfOut::WriteDxfTables() {
    const TVoxtrelOptions& Options = CurrentOptions();
    SectionStart("TABLES");
    TableStart("LTYPE", 5);
    for (TLineStyle Style : {TLineStyle::lsSolid, TLineStyle::lsDashed, TLineStyle::lsDotted,
                             TLineStyle::lsDashDot, TLineStyle::lsDashDotDot})
        WriteLineType(Style);
    TableEnd();
    TableStart("LAYER", 2);
    WriteLayer(CCutLayer, DxfColorNumber(Options.CutColor()));
    // A negative colour number switches the layer off.
    const int FeedColor = DxfColorNumber(Options.FeedColor());
    WriteLayer(CFeedLayer, Options.ShowFeed() ? FeedColor : -FeedColor);
    TableEnd();
    SectionEnd();
}

bool TgCodeDxfOut::HasLineWeight() const {
    return FAcadVersion == TAcadVersion::acVer2000 || FAcadVersion == TAcadVersion::acVer2004;
}

void TgCodeDxfOut::WriteDxfEntities() {
    const std::string CutLayer = LayerName(CCutLayer);
    const std::string FeedLayer = LayerName(CFeedLayer);
    const std::string_view Dashed = LineStyleName(TLineStyle::lsDashed);
    const bool LineWeight = HasLineWeight();
    SectionStart("ENTITIES");
    double PrevX = 0, PrevY = 0, PrevZ = 0; // the path starts at the origin
    for (const TgCodePoint& P : FReader.Points()) {
        if (P.MCode() >= 0)
            continue;
        const bool Cutting = P.Cutting();
        const double X = P.X(), Y = P.Y(), Z = P.Z();
        FDxf.AddText(0, "LINE");
        FDxf.AddText(8, Cutting ? CutLayer : FeedLayer);
        AddPoint(10, PrevX, PrevY, PrevZ);
        AddPoint(11, X, Y, Z);
        if (LineWeight)
            FDxf.AddInt(370, 100);
        if (!Cutting) {
            FDxf.AddText(6, Dashed);
            AddReal(48, 1.0);
        }
        PrevX = X;
        PrevY = Y;
        PrevZ = Z;
    }
    SectionEnd();
}

void TgCodeDxfOut::WriteDxfTrailer() {
    FDxf.AddText(0, "EOF");
}
