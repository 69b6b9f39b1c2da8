#pragma once
// Copying the short pieces of text a LINE is made of. memcpy of a size known only at run time
// is a call each time; copying in fixed chunks is a few vector moves instead, at the price of
// reading and writing up to a chunk past the end, which the buffers here leave room for.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

inline constexpr std::size_t CChunk = 16;

// Copies Size bytes from From to To in whole chunks: From is read and To written up to
// CChunk - 1 bytes past Size. Returns the end of the copy.
inline char* CopyChunked(char* To, const char* From, std::size_t Size) {
    for (std::size_t I = 0; I < Size; I += CChunk)
        std::memcpy(To + I, From + I, CChunk);
    return To + Size;
}

// A fixed text followed by a chunk of room, so that CopyChunked may read it.
class TChunkedText {
public:
    explicit TChunkedText(std::string_view Text) : FBytes(Text), FSize(Text.size()) {
        FBytes.append(CChunk, '\0');
    }
    char* CopyTo(char* To) const { return CopyChunked(To, FBytes.data(), FSize); }
    std::size_t Size() const { return FSize; }

private:
    std::string FBytes;
    std::size_t FSize;
};
