/*
 * Searches a file's raw bytes for the embedded version marker and turns what follows it into four
 * numbers or a display text; a few small helpers stand beside it. FileVersionText relies on
 * ReadFileVersion, which streams the file through FindVersionMarker and lets ParseVersion judge
 * each candidate.
 */
#include "moxUtils.h"

#include "FilePaths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

std::int32_t PosCharFrom(char Ch, std::string_view S, std::int32_t Start) {
    // An empty S ends here too, since no Start of at least 1 fits in it.
    if (Start < 1 || static_cast<std::size_t>(Start) > S.size())
        return 0;
    const auto Pos = S.find(Ch, static_cast<std::size_t>(Start - 1));
    return Pos == std::string_view::npos ? 0 : static_cast<std::int32_t>(Pos + 1);
}

namespace {

// The longest version text after the prefix, its terminator included: four parts of at most
// five digits and three dots.
constexpr std::size_t MaxVersionText = 4 * 5 + 3 + 1;

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

// "Major.Minor.Release.Build" at the start of Text, ended by the end of the text or by any
// character that is neither a digit nor a dot.
bool ParseVersion(std::string_view Text, TFileVersion& Version) {
    std::int32_t Parts[4] = {};
    std::size_t Pos = 0;
    for (int I = 0; I < 4; ++I) {
        if (I > 0 && (Pos >= Text.size() || Text[Pos++] != '.'))
            return false;
        const std::size_t Start = Pos;
        // Stopping after six digits keeps the sum far from overflow: 70000 is read and refused by
        // the range check, while a seventh digit fails the test for a dot or the end.
        while (Pos < Text.size() && IsDigit(Text[Pos]) && Pos - Start < 6)
            Parts[I] = Parts[I] * 10 + (Text[Pos++] - '0');
        if (Pos == Start || Parts[I] > 0xFFFF)
            return false;
    }
    if (Pos < Text.size() && (IsDigit(Text[Pos]) || Text[Pos] == '.'))
        return false;
    Version = {Parts[0], Parts[1], Parts[2], Parts[3]};
    return true;
}

// Scans the stream block by block; a marker may straddle two blocks.
bool FindVersionMarker(std::istream& In, TFileVersion& Version) {
    // 21 characters of prefix and 24 of version text make 45, so after a full first block of 65536
    // bytes Limit is 65491 and the last 45 bytes wait for the next block.
    const std::size_t Keep = FileVersionMarkerPrefix.size() + MaxVersionText;
    std::vector<char> Chunk(1 << 16);
    std::string Buf;
    for (bool Eof = false; !Eof;) {
        In.read(Chunk.data(), static_cast<std::streamsize>(Chunk.size()));
        const auto Got = static_cast<std::size_t>(In.gcount());
        if (In.bad())
            return false;
        Eof = Got < Chunk.size();
        Buf.append(Chunk.data(), Got);
        // Markers starting before Limit lie whole in Buf.
        const std::size_t Limit = Eof ? Buf.size() : Buf.size() - std::min(Keep, Buf.size());
        for (std::size_t Pos = Buf.find(FileVersionMarkerPrefix); Pos < Limit;
             Pos = Buf.find(FileVersionMarkerPrefix, Pos + 1)) {
            const std::string_view After =
                std::string_view(Buf).substr(Pos + FileVersionMarkerPrefix.size(), MaxVersionText);
            // The prefix can also occur without a version after it, so a failed parse moves on to
            // the next occurrence.
            if (ParseVersion(After, Version))
                return true;
        }
        // The unsearched tail stays at the front of Buf, which keeps memory small for a file of
        // any size.
        Buf.erase(0, Limit);
    }
    return false;
}

} // namespace

void ReadFileVersion(const std::string& FileName, TFileVersion& Version) {
    Version = {};
    const std::string Path = FileName.empty() ? ExecutablePath() : FileName;
    std::ifstream In(Path, std::ios::binary);
    if (!In || !FindVersionMarker(In, Version))
        Version = {-1, 0, 0, 0};
}

std::string FileVersionText(const std::string& FileName, std::string_view Default) {
    TFileVersion V;
    ReadFileVersion(FileName, V);
    if (V.Major < 0)
        return std::string(Default);
    return std::to_string(V.Major) + '.' + std::to_string(V.Minor) + '.' +
           std::to_string(V.Release) + '.' + std::to_string(V.Build);
}

std::uint64_t TotalPhysicalMemory() {
    errno = 0;
    const long Pages = sysconf(_SC_PHYS_PAGES);
    const long PageSize = sysconf(_SC_PAGESIZE);
    if (Pages <= 0 || PageSize <= 0) {
        // sysconf can return -1 without setting errno when a value is indeterminate; ENOSYS then
        // gives the exception a nonzero code.
        const int Code = errno != 0 ? errno : ENOSYS;
        throw std::system_error(Code, std::generic_category(),
                                "System Error. Code: " + std::to_string(Code));
    }
    return static_cast<std::uint64_t>(Pages) * static_cast<std::uint64_t>(PageSize);
}
