#include "DxfText.h"

#include "LocaleFormat.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace {
// Room past a full block for the entry that fills it, so that the block seldom grows.
constexpr std::size_t CBlockRoom = TDxfText::CBlockBytes + 4096;
} // namespace

TDxfText::TDxfText(TDxfSink Sink) : FBlock(CBlockRoom, '\0'), FSink(std::move(Sink)) {}

char* TDxfText::Room(std::size_t Bytes) {
    if (FBlock.size() - FUsed < Bytes)
        FBlock.resize(FUsed + Bytes);
    return FBlock.data() + FUsed;
}

void TDxfText::Flush() {
    if (FUsed == 0)
        return;
    FSink(std::string_view(FBlock.data(), FUsed));
    FUsed = 0;
}

void TDxfText::AddText(int Code, std::string_view Value) {
    char* O = Room(12 + Value.size() + 2);
    O = std::to_chars(O, O + 12, Code).ptr;
    std::memcpy(O, "\r\n", 2);
    O += 2;
    if (!Value.empty()) // an empty view may have no bytes behind it
        std::memcpy(O, Value.data(), Value.size());
    O += Value.size();
    std::memcpy(O, "\r\n", 2);
    Advance(O + 2);
    if (Full())
        Flush();
}

void TDxfText::AddInt(int Code, std::int64_t Value) {
    char Buf[24];
    auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value);
    AddText(Code, std::string_view(Buf, static_cast<std::size_t>(Res.ptr - Buf)));
}

void TDxfText::AddReal(int Code, double Value, int Decimals) {
    std::string Text;
    AppendFixed(Text, Value, Decimals, '.');
    AddText(Code, Text);
}
