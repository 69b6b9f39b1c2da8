#include "TextLines.h"

#include "Errors.h"
#include "TextDecoding.h"

#include <cerrno>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t MaxTextBytes = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void RaiseOpen(const std::string& FileName, int Error) {
    throw EFileError("Cannot open file \"" + FileName + "\". " + std::strerror(Error));
}

class TFd {
public:
    explicit TFd(int Fd) : FFd(Fd) {}
    ~TFd() {
        if (FFd >= 0)
            close(FFd);
    }
    int Get() const { return FFd; }

private:
    int FFd;
};

// The text of a file ends at its first NUL character: a zero byte, or in a UTF-16 file (byte-order
// mark FF FE or FE FF) a zero 16-bit unit. Finds it in the bytes read so far, scanning on from
// where the last call stopped.
class TNulFinder {
public:
    // The length of the text when its end is among Bytes, else npos.
    std::size_t Find(std::string_view Bytes, bool AtEnd) {
        if (!FDecided) {
            if (Bytes.size() < 2 && !AtEnd)
                return std::string_view::npos;
            FWide = Bytes.starts_with("\xFF\xFE") || Bytes.starts_with("\xFE\xFF");
            FDecided = true;
        }
        if (!FWide) {
            const void* Nul = std::memchr(Bytes.data() + FScanned, 0, Bytes.size() - FScanned);
            FScanned = Bytes.size();
            return Nul ? static_cast<std::size_t>(static_cast<const char*>(Nul) - Bytes.data())
                       : std::string_view::npos;
        }
        for (; FScanned + 2 <= Bytes.size(); FScanned += 2)
            if (Bytes[FScanned] == 0 && Bytes[FScanned + 1] == 0)
                return FScanned;
        return std::string_view::npos;
    }

private:
    bool FDecided = false;
    bool FWide = false;
    std::size_t FScanned = 0;
};

// Reads the file into Out up to the end of its text (see TNulFinder) in blocks of a megabyte;
// returns 0 or the errno of the failure. The array grows in place, so the size the file claims
// is only a first reservation. ATick is called after every TTextLines::TickBytes.
int ReadText(int Fd, std::size_t SizeHint, TBigArray<char>& Out,
             const std::function<void()>& ATick) {
    constexpr std::size_t Block = 1u << 20;
    constexpr std::size_t FirstReservation = 256u << 20;
    Out.Clear();
    Out.Reserve(std::min(SizeHint, FirstReservation) + 1);
    TNulFinder Nul;
    std::size_t Have = 0;
    for (;;) {
        if (Have > MaxTextBytes * 2)
            return EFBIG;
        Out.ResizeUninitialized(Have + Block);
        const ssize_t N = ::read(Fd, Out.Data() + Have, Block);
        if (N < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (ATick &&
            Have / TTextLines::TickBytes != (Have + std::size_t(N)) / TTextLines::TickBytes)
            ATick();
        Have += static_cast<std::size_t>(N);
        const std::size_t End = Nul.Find(std::string_view(Out.Data(), Have), N == 0);
        if (End != std::string_view::npos) {
            Have = End;
            break;
        }
        if (N == 0)
            break;
    }
    Out.ResizeUninitialized(Have);
    return 0;
}

// Appends the start offset of every line of Text: CR LF, LF and a lone CR end a line. A line
// ends where the next one starts, less its line break. One pass; with SSE2, 16 bytes at a
// time find the breaks.
void SplitLines(std::string_view Text, TBigArray<std::uint32_t>& Starts) {
    Starts.Clear();
    if (Text.empty())
        return;
    Starts.Reserve(Text.size() / 24 + 16);
    const char* T = Text.data();
    const std::size_t N = Text.size();
    std::size_t LineStart = 0;
    // A break at J ends the line that started at LineStart; the LF of a CR LF is passed over.
    auto Break = [&](std::size_t J) {
        if (J < LineStart)
            return;
        Starts.PushBack(static_cast<std::uint32_t>(LineStart));
        LineStart = (T[J] == '\r' && J + 1 < N && T[J + 1] == '\n') ? J + 2 : J + 1;
    };
    std::size_t I = 0;
#ifdef __SSE2__
    const __m128i Lf = _mm_set1_epi8('\n');
    const __m128i Cr = _mm_set1_epi8('\r');
    for (; I + 16 <= N; I += 16) {
        const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(T + I));
        auto Mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(V, Lf), _mm_cmpeq_epi8(V, Cr))));
        while (Mask) {
            Break(I + static_cast<std::size_t>(__builtin_ctz(Mask)));
            Mask &= Mask - 1;
        }
    }
#endif
    for (; I < N; ++I)
        if (T[I] == '\n' || T[I] == '\r')
            Break(I);
    if (LineStart < N)
        Starts.PushBack(static_cast<std::uint32_t>(LineStart));
}

} // namespace

bool TTextLines::Adopt(const std::function<void()>& ATick) {
    std::size_t Bom = 0;
    const std::string_view Raw(FRaw.Data(), FRaw.Size());
    std::size_t Length = Raw.size();
    const TTextEncoding Encoding = DetectEncoding(Raw, Bom, &Length);
    if (Encoding == TTextEncoding::Utf8) {
        // The common case: the file's own bytes are the text, up to a NUL.
        FRaw.ResizeUninitialized(Length);
        FNewText.Swap(FRaw);
    } else {
        FNewText.Clear();
        DecodeToUtf8(Raw.substr(Bom), Encoding, FNewText);
    }
    if (FNewText.Size() > MaxTextBytes) {
        ReleaseScratch();
        return false;
    }
    if (ATick)
        ATick();
    const std::string_view Text(FNewText.Data(), FNewText.Size());
    SplitLines(Text, FNewStarts);
    if (FNewStarts.Size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        ReleaseScratch();
        return false;
    }
    FText.Swap(FNewText);
    FStarts.Swap(FNewStarts);
    ReleaseScratch(); // the previous text is not needed any more
    return true;
}

void TTextLines::LoadFromFile(const std::string& AFileName, TFileKinds Kinds,
                              const std::function<void()>& ATick) {
    // Opening a pipe without a writer waits for one, unless it is opened without waiting.
    const int NoWait = Kinds == TFileKinds::RegularOnly ? O_NONBLOCK : 0;
    TFd Fd(::open(AFileName.c_str(), O_RDONLY | O_CLOEXEC | NoWait));
    if (Fd.Get() < 0)
        RaiseOpen(AFileName, errno);
    struct stat St;
    if (fstat(Fd.Get(), &St) != 0)
        RaiseOpen(AFileName, errno);
    if (S_ISDIR(St.st_mode))
        RaiseOpen(AFileName, EISDIR);
    if (Kinds == TFileKinds::RegularOnly && !S_ISREG(St.st_mode))
        throw EFileError("Cannot open file \"" + AFileName + "\". Not a regular file");
    const std::size_t Size = St.st_size > 0 ? static_cast<std::size_t>(St.st_size) : 0;
    bool Adopted = false;
    try {
        if (int Error = ReadText(Fd.Get(), Size, FRaw, ATick)) {
            ReleaseScratch();
            RaiseOpen(AFileName, Error);
        }
        if (ATick)
            ATick();
        Adopted = Adopt(ATick);
    } catch (const std::bad_alloc&) {
        ReleaseScratch();
        throw EOutOfMemory();
    }
    if (!Adopted)
        RaiseOpen(AFileName, EFBIG);
}

void TTextLines::SetBytes(std::string_view Bytes) {
    bool Adopted = false;
    try {
        FRaw.ResizeUninitialized(Bytes.size());
        if (!Bytes.empty())
            std::memcpy(FRaw.Data(), Bytes.data(), Bytes.size());
        Adopted = Adopt();
    } catch (const std::bad_alloc&) {
        ReleaseScratch();
        throw EOutOfMemory();
    }
    if (!Adopted)
        throw std::length_error("Text too large");
}

void TTextLines::ReleaseScratch() {
    FRaw.Release();
    FNewText.Release();
    FNewStarts.Release();
}

void TTextLines::Clear() {
    FText.Release();
    FStarts.Release();
}

std::string_view TTextLines::operator[](std::int32_t Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    const auto I = static_cast<std::size_t>(Index);
    const std::size_t Start = FStarts[I];
    std::size_t End = I + 1 < FStarts.Size() ? FStarts[I + 1] : FText.Size();
    // without the line break: LF, CR LF or a lone CR (none after the last line, perhaps)
    if (End > Start && FText[End - 1] == '\n') {
        --End;
        if (End > Start && FText[End - 1] == '\r')
            --End;
    } else if (End > Start && FText[End - 1] == '\r') {
        --End;
    }
    return std::string_view(FText.Data() + Start, End - Start);
}
