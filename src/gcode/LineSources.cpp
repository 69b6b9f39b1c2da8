/*
 * Streams a file's lines as views into one sliding buffer. Next looks for a break in the unread
 * bytes and calls Fill when there is no complete line; Fill moves the unread rest to the front,
 * which ends the life of the view handed out before. Bytes pass Check before a line made of them
 * is returned. Whatever cannot be streamed raises ENotStreamed, even after many lines have been
 * handed out.
 */
#include "LineSources.h"

#include "TextDecoding.h"

#include <cerrno>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t ChunkBytes = 1u << 20;
// The largest text and line count TTextLines takes.
constexpr std::uint64_t MaxTextBytes = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t MaxLines = std::numeric_limits<std::int32_t>::max();

const char* FindBreak(const char* P, const char* End) {
#ifdef __SSE2__
    // Sixteen bytes are compared at once, and only while that many remain, so no load passes End.
    // The lowest set bit of the mask is the first break.
    const __m128i Lf = _mm_set1_epi8('\n');
    const __m128i Cr = _mm_set1_epi8('\r');
    for (; End - P >= 16; P += 16) {
        const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
        if (const int Mask =
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(V, Lf), _mm_cmpeq_epi8(V, Cr))))
            return P + __builtin_ctz(static_cast<unsigned>(Mask));
    }
#endif
    for (; P < End; ++P)
        if (*P == '\n' || *P == '\r')
            return P;
    return nullptr;
}

} // namespace

TFileLineSource::TFileLineSource(const std::string& FileName) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang before fstat could reject
    // it.
    FFd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat St;
    if (FFd < 0 || fstat(FFd, &St) != 0 || !S_ISREG(St.st_mode)) {
        if (FFd >= 0)
            ::close(FFd);
        throw ENotStreamed();
    }
    FCapacity = ChunkBytes;
    // The extra 16 bytes keep the promise of Padded even for a line that ends at the buffer's
    // capacity.
    FBuffer = std::make_unique<char[]>(FCapacity + 16);
    // A read may return fewer bytes than asked, and the byte-order mark needs three.
    while (FHave < 3 && !FEnd)
        Fill();
    if (std::string_view(FBuffer.get(), FHave).starts_with("\xEF\xBB\xBF"))
        throw ENotStreamed(); // decoded, not taken as it is
}

TFileLineSource::~TFileLineSource() {
    ::close(FFd);
}

void TFileLineSource::Fill() {
    const std::size_t Rest = FHave - FPos;
    if (FPos > 0) {
        std::memmove(FBuffer.get(), FBuffer.get() + FPos, Rest);
        FChecked -= FPos;
        FPos = 0;
        FHave = Rest;
    }
    // With 600000 unread bytes of 1048576, less than half a chunk is free and the capacity
    // doubles. A full buffer would otherwise request 0 bytes, and the result 0 would pass for the
    // end of the file.
    if (FCapacity - FHave < ChunkBytes / 2) { // a very long line
        auto Bigger = std::make_unique<char[]>(2 * FCapacity + 16);
        std::memcpy(Bigger.get(), FBuffer.get(), FHave);
        FBuffer = std::move(Bigger);
        FCapacity *= 2;
    }
    ssize_t N;
    do
        N = ::read(FFd, FBuffer.get() + FHave, FCapacity - FHave);
    while (N < 0 && errno == EINTR);
    if (N < 0)
        throw ENotStreamed();
    FHave += static_cast<std::size_t>(N);
    FRead += static_cast<std::uint64_t>(N);
    if (FRead > MaxTextBytes)
        throw ENotStreamed();
    FEnd = N == 0;
}

void TFileLineSource::Check(std::size_t End) {
    if (End <= FChecked)
        return;
    bool Valid;
    const std::string_view Bytes(FBuffer.get() + FChecked, End - FChecked);
    // A line break is never part of a sequence, so the text is valid exactly when every run
    // between breaks is.
    if (Utf8TextLength(Bytes, Valid) != Bytes.size() || !Valid)
        throw ENotStreamed();
    FChecked = End;
}

bool TFileLineSource::Next(std::string_view& Line) {
    for (;;) {
        const char* Start = FBuffer.get() + FPos;
        const char* End = FBuffer.get() + FHave;
        const char* Break = FindBreak(Start, End);
        // A CR at the end of the bytes read may be the first half of a CR LF.
        if (Break && (FEnd || Break + 1 < End || *Break == '\n')) {
            std::size_t After = static_cast<std::size_t>(Break - FBuffer.get()) + 1;
            if (*Break == '\r' && After < FHave && FBuffer[After] == '\n')
                ++After;
            // With "G0\nG1\nX" in the buffer, the first call checks 6 bytes, so "G1" needs no
            // check. The tail waits, as it may stop inside a UTF-8 sequence.
            if (After > FChecked) {
                // everything up to the last break read at once
                std::size_t Last = FHave;
                while (Last > After && FBuffer[Last - 1] != '\n' && FBuffer[Last - 1] != '\r')
                    --Last;
                Check(Last);
            }
            Line = std::string_view(Start, static_cast<std::size_t>(Break - Start));
            FPos = After;
            return Counted();
        }
        if (FEnd) {
            // A break at the very end adds no empty line: "G0\n" gives one line and an empty file
            // none.
            if (FPos == FHave)
                return false;
            Check(FHave); // the last line, without a break
            Line = std::string_view(Start, FHave - FPos);
            FPos = FHave;
            return Counted();
        }
        Fill();
    }
}

bool TFileLineSource::Counted() {
    // FCount has 64 bits, so it can step past the limit without overflowing.
    if (++FCount > MaxLines)
        throw ENotStreamed();
    return true;
}
