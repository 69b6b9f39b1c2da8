#include "DxfText.h"

#include "LocaleFormat.h"

#include <charconv>

namespace {
constexpr std::string_view CLineEnd = "\r\n";
}

void TDxfText::AddCode(int Code) {
    char Buf[16];
    auto Res = std::to_chars(Buf, Buf + sizeof Buf, Code);
    FText.append(Buf, Res.ptr);
    FText.append(CLineEnd);
}

void TDxfText::AddText(int Code, std::string_view Value) {
    AddCode(Code);
    FText.append(Value);
    FText.append(CLineEnd);
}

void TDxfText::AddInt(int Code, std::int64_t Value) {
    AddCode(Code);
    char Buf[24];
    auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value);
    FText.append(Buf, Res.ptr);
    FText.append(CLineEnd);
}

void TDxfText::AddReal(int Code, double Value, int Decimals) {
    AddCode(Code);
    AppendFixed(FText, Value, Decimals, '.');
    FText.append(CLineEnd);
}
