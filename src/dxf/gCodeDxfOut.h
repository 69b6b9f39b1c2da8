#pragma once
// Writes the interpreted toolpath as an ASCII DXF drawing: header with the extents, a line
// type table, a layer table, one LINE per path segment (cutting segments on layer "CUT",
// feed segments on layer "FEED"), then "EOF". The layer colours and whether the FEED layer
// is on are given as TDxfLayers.
#include "Colors.h"
#include "DxfText.h"
#include "gCodeReader.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class TAcadVersion { acVer10, acVer11, acVer12, acVer13, acVer14, acVer2000, acVer2004 };

// The line types of the LTYPE table.
enum class TLineStyle { lsSolid, lsDashed, lsDotted, lsDashDot, lsDashDotDot };

// The $ACADVER text of a release ("AC1009" for release 12).
std::string_view AcadVersionText(TAcadVersion Version);
// The DXF name of a line type ("CONTINUOUS", "DASHED", "DOT", "DASHDOT", "DIVIDE").
std::string_view LineStyleName(TLineStyle Style);

// The layers' colours, and whether the FEED layer is on (feed moves shown). The caller fills
// them from its options; a default value holds the viewer's default colours.
struct TDxfLayers {
    TColor CutColor = 0x0080FFFF;
    TColor FeedColor = 0x00FFFF00;
    bool FeedOn = true;
};

class TgCodeDxfOut {
public:
    // Keeps the reader (not owned) and copies of the bounds and layers; release 12, 4
    // decimals.
    TgCodeDxfOut(const std::string& AFileName, const TgCodeReader& AReader, TBounds ABounds,
                 const TDxfLayers& ALayers = TDxfLayers{});

    // Streams the document to the file through a temporary file beside it that replaces the
    // file only once it is complete: a failure leaves no partial file and an existing file
    // untouched. Raises EFileError "Cannot create file "%s". %s".
    void MakeDxf();

    // Writes the whole document to Sink in blocks of about a megabyte: header, tables,
    // entities, trailer. Raises EFileError for a coordinate that is not a finite number.
    void WriteDocument(const TDxfSink& Sink);

    TAcadVersion AcadVersion() const { return FAcadVersion; }
    void SetAcadVersion(TAcadVersion V) { FAcadVersion = V; }
    std::uint8_t Decimals() const { return FDecimals; }
    void SetDecimals(std::uint8_t V) { FDecimals = V; }

private:
    void WriteDxfHeader(TDxfText& Dxf);
    void WriteDxfTables(TDxfText& Dxf);
    void WriteDxfEntities(TDxfText& Dxf);
    // Raises EFileError for a value that is not a finite number (it has no DXF form).
    void CheckFinite(double Value) const;
    void AddReal(TDxfText& Dxf, int Code, double Value);
    void AddPoint(TDxfText& Dxf, int Code, double X, double Y, double Z);
    void TableStart(TDxfText& Dxf, std::string_view Name, int Entries);
    void TableEntryStart(TDxfText& Dxf, std::string_view Name, int Flags);
    void WriteLineType(TDxfText& Dxf, TLineStyle Style);
    void WriteLayer(TDxfText& Dxf, std::string_view Name, int ColorNumber);
    bool HasLineWeight() const;

    TAcadVersion FAcadVersion = TAcadVersion::acVer12;
    const TgCodeReader& FReader;
    std::string FFileName;
    std::uint8_t FDecimals = 4;
    std::string FCurTable;
    TBounds FBounds;
    TDxfLayers FLayers;
};

// Writes AReader's path as a DXF drawing to AFileName (TgCodeDxfOut::MakeDxf).
void ExportToDxf(const TgCodeReader& AReader, const std::string& AFileName, TBounds ABounds,
                 const TDxfLayers& ALayers = TDxfLayers{});
