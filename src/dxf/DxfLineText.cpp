#include "DxfLineText.h"

#include "LocaleFormat.h"

#include <cstring>

namespace {

// The groups that open a LINE on Layer.
std::string LineStart(std::string_view Layer) {
    return "0\r\nLINE\r\n8\r\n" + std::string(Layer) + "\r\n";
}

// The groups that end a feed LINE: its line type, at scale 1.
std::string FeedLineEnd(std::string_view LineType, int Decimals) {
    std::string S = "6\r\n" + std::string(LineType) + "\r\n48\r\n";
    AppendFixed(S, 1.0, Decimals, '.');
    return S + "\r\n";
}

} // namespace

TDxfLineText::TDxfLineText(std::string_view CutLayer, std::string_view FeedLayer,
                           std::string_view FeedLineType, int Decimals, bool LineWeight)
    : FCutStart(LineStart(CutLayer)), FFeedStart(LineStart(FeedLayer)),
      FLineWeight(LineWeight ? "370\r\n100\r\n" : ""),
      FFeedEnd(FeedLineEnd(FeedLineType, Decimals)), FDecimals(Decimals) {
    const double Origin[3] = {0, 0, 0};
    AppendEndPointGroups(FKept, Origin, Decimals, FPrevDigits);
    FPrevSize = FKept.size();
    FKept.append(CChunk, '\0');
}

void TDxfLineText::Write(TDxfText& Dxf, double X, double Y, double Z, bool Cutting) {
    const double Values[3] = {X, Y, Z};
    const TChunkedText& Start = Cutting ? FCutStart : FFeedStart;
    const std::size_t After = FLineWeight.Size() + (Cutting ? 0 : FFeedEnd.Size()) + CChunk;
    char* O = Dxf.Room(Start.Size() + FPrevSize + CPointGroupsMax + After);
    O = Start.CopyTo(O);
    O = CopyPrevAsStart(Dxf, O);
    const auto At = static_cast<std::size_t>(O - Dxf.Data());
    char* End = WriteEndPointGroups(O, Values, FDecimals, FPrevDigits);
    if (!End)
        End = WriteLongPoint(Dxf, At, Values, After);
    FPrevInBlock = true;
    FPrevAt = At;
    FPrevSize = static_cast<std::size_t>(End - (Dxf.Data() + At));
    End = FLineWeight.CopyTo(End);
    if (!Cutting)
        End = FFeedEnd.CopyTo(End);
    Dxf.Advance(End);
    if (Dxf.Full()) {
        KeepPrev(Dxf);
        Dxf.Flush();
    }
}

// The previous point's groups with the start point's codes. The copy reads a chunk past the
// groups, which the block and FKept hold, and never writes over them: it lands after them.
char* TDxfLineText::CopyPrevAsStart(const TDxfText& Dxf, char* To) const {
    const char* From = FPrevInBlock ? Dxf.Data() + FPrevAt : FKept.data();
    char* End = CopyChunked(To, From, FPrevSize);
    for (std::size_t Digit : FPrevDigits)
        To[Digit] = '0';
    return End;
}

// Writes the point's groups at offset At of the block the plain way, with room for After
// bytes behind them, and returns their end.
char* TDxfLineText::WriteLongPoint(TDxfText& Dxf, std::size_t At, const double (&Values)[3],
                                   std::size_t After) {
    FLong.clear();
    AppendEndPointGroups(FLong, Values, FDecimals, FPrevDigits);
    const std::size_t Ahead = At - Dxf.Used(); // this LINE's bytes so far
    char* O = Dxf.Room(Ahead + FLong.size() + After) + Ahead;
    std::memcpy(O, FLong.data(), FLong.size());
    return O + FLong.size();
}

void TDxfLineText::KeepPrev(const TDxfText& Dxf) {
    FKept.assign(Dxf.Data() + FPrevAt, FPrevSize);
    FKept.append(CChunk, '\0');
    FPrevInBlock = false;
}
