#pragma once
// The LINE entities of the toolpath, one per move, each from the previous point (the origin at
// first) to the move's end: layer, start point, end point, the line weight in the releases
// that have it, and for a feed move the dashed line type at scale 1. They are written in place
// into the document's block, and each point is formatted once: its groups are copied from its
// own LINE to the start of the next one.
#include "ChunkedCopy.h"
#include "DxfPointText.h"
#include "DxfText.h"

#include <string>
#include <string_view>

class TDxfLineText {
public:
    // Layer names as they are written; reals with Decimals digits; LineWeight adds the line
    // weight group (370).
    TDxfLineText(std::string_view CutLayer, std::string_view FeedLayer,
                 std::string_view FeedLineType, int Decimals, bool LineWeight);

    // Writes the LINE to (X, Y, Z), finite values, and flushes the block when it is full.
    // Nothing else may be written to Dxf between the LINEs.
    void Write(TDxfText& Dxf, double X, double Y, double Z, bool Cutting);

private:
    char* CopyPrevAsStart(const TDxfText& Dxf, char* To) const;
    char* WriteLongPoint(TDxfText& Dxf, std::size_t At, const double (&Values)[3],
                         std::size_t After);
    void KeepPrev(const TDxfText& Dxf);

    TChunkedText FCutStart, FFeedStart, FLineWeight, FFeedEnd;
    int FDecimals;
    // The previous point's groups: in the block at FPrevAt, or else in FKept (with a chunk of
    // room after them) once the block is gone.
    bool FPrevInBlock = false;
    std::size_t FPrevAt = 0;
    std::size_t FPrevSize = 0;
    TCodeDigits FPrevDigits{};
    std::string FKept;
    std::string FLong; // a point beyond the short form
};
