#pragma once
// An ASCII DXF document under construction: one buffer of groups, each group its code line
// and its value line, every line ended by CR LF. Numbers never follow the locale: reals are
// fixed-point with "." and a set number of decimals.
#include <cstdint>
#include <string>
#include <string_view>

class TDxfText {
public:
    void Reserve(std::size_t Bytes) { FText.reserve(Bytes); }
    void Clear() { FText.clear(); }
    const std::string& Text() const { return FText; }

    void AddText(int Code, std::string_view Value);
    void AddInt(int Code, std::int64_t Value);
    // Fixed-point with exactly Decimals digits after "."; a value that rounds to zero is
    // written without a minus sign.
    void AddReal(int Code, double Value, int Decimals);

private:
    void AddCode(int Code);
    std::string FText;
};
