#include "IniFile.h"

#include "Errors.h"
#include "IniNumbers.h"
#include "SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view CUtf8Bom = "\xEF\xBB\xBF";

using TLines = std::vector<std::string>;

// Larger than any options file: such a file is not read (an endless stream, a wrong name).
constexpr std::size_t MaxIniBytes = 1u << 20;

// Zero and the whole file in Out, or the errno of the failure. Only a regular file of at most
// MaxIniBytes is read: a pipe or a device (which could keep the caller waiting or feed it for
// ever) gives EINVAL, a larger file EFBIG.
int ReadWholeFile(const std::string& FileName, std::string& Out) {
    const int Fd = open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Fd < 0)
        return errno;
    struct stat St;
    int Error = fstat(Fd, &St) != 0 ? errno : 0;
    if (!Error && !S_ISREG(St.st_mode))
        Error = S_ISDIR(St.st_mode) ? EISDIR : EINVAL;
    char Buf[16384];
    while (!Error) {
        const ssize_t N = read(Fd, Buf, sizeof Buf);
        if (N > 0) {
            Out.append(Buf, static_cast<std::size_t>(N));
            if (Out.size() > MaxIniBytes)
                Error = EFBIG;
        } else if (N == 0) {
            break;
        } else if (errno != EINTR) {
            Error = errno;
        }
    }
    close(Fd);
    return Error;
}

TLines SplitLines(std::string_view Text) {
    TLines Lines;
    while (!Text.empty()) {
        const auto Lf = Text.find('\n');
        std::string_view Line = Text.substr(0, Lf);
        Text.remove_prefix(Lf == std::string_view::npos ? Text.size() : Lf + 1);
        if (!Line.empty() && Line.back() == '\r')
            Line.remove_suffix(1);
        Lines.emplace_back(Line);
    }
    return Lines;
}

// The lines of the file; a missing file has none. Reading failures give nullopt (Error set).
std::optional<TLines> LoadLines(const std::string& FileName, int& Error) {
    std::string Text;
    Error = ReadWholeFile(FileName, Text);
    if (Error == ENOENT)
        return TLines{};
    if (Error != 0)
        return std::nullopt;
    return SplitLines(Text);
}

// For reading: a file that cannot be read counts as empty.
TLines LinesForRead(const std::string& FileName) {
    int Error = 0;
    auto Lines = LoadLines(FileName, Error);
    return Lines ? std::move(*Lines) : TLines{};
}

// For writing: a file that exists but cannot be read is never replaced.
TLines LinesForWrite(const std::string& FileName) {
    int Error = 0;
    auto Lines = LoadLines(FileName, Error);
    if (!Lines)
        throw EFileError("Cannot open file \"" + FileName + "\". " + std::strerror(Error));
    return std::move(*Lines);
}

void SaveLines(const std::string& FileName, const TLines& Lines) {
    std::size_t Size = 0;
    for (const auto& L : Lines)
        Size += L.size() + 2;
    std::string Text;
    Text.reserve(Size);
    for (const auto& L : Lines) {
        Text += L;
        Text += "\r\n";
    }
    WriteFileAtomically(FileName, Text);
}

char LowerAscii(char C) {
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

bool SameName(std::string_view A, std::string_view B) {
    A = TrimIniBlanks(A);
    B = TrimIniBlanks(B);
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (LowerAscii(A[I]) != LowerAscii(B[I]))
            return false;
    return true;
}

// The text of line Index as it is interpreted: without a byte-order mark, trimmed.
std::string_view LineText(const TLines& Lines, std::size_t Index) {
    std::string_view L = Lines[Index];
    if (Index == 0 && L.starts_with(CUtf8Bom))
        L.remove_prefix(CUtf8Bom.size());
    return TrimIniBlanks(L);
}

// The section name when the line opens a section.
std::optional<std::string_view> SectionName(std::string_view Text) {
    if (Text.empty() || Text.front() != '[')
        return std::nullopt;
    Text.remove_prefix(1);
    return TrimIniBlanks(Text.substr(0, Text.find(']')));
}

struct TEntry {
    std::string_view Key, Value;
};

// The key and value when the line holds one.
std::optional<TEntry> EntryOf(std::string_view Text) {
    const auto Eq = Text.find('=');
    if (Eq == std::string_view::npos || Text.front() == '[')
        return std::nullopt;
    return TEntry{TrimIniBlanks(Text.substr(0, Eq)), TrimIniBlanks(Text.substr(Eq + 1))};
}

// Lines [Header + 1, End) belong to the section opened at line Header.
struct TSectionRange {
    std::size_t Header, End;
};

std::optional<TSectionRange> FindSection(const TLines& Lines, std::string_view Section) {
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        const auto Name = SectionName(LineText(Lines, I));
        if (!Name || !SameName(*Name, Section))
            continue;
        std::size_t End = I + 1;
        while (End < Lines.size() && !SectionName(LineText(Lines, End)))
            ++End;
        return TSectionRange{I, End};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const TLines& Lines, TSectionRange Range, std::string_view Key) {
    for (std::size_t I = Range.Header + 1; I < Range.End; ++I) {
        const auto Entry = EntryOf(LineText(Lines, I));
        if (Entry && SameName(Entry->Key, Key))
            return I;
    }
    return std::nullopt;
}

// Value cut to MaxValueLength characters (UTF-8 sequences are never split).
std::string LimitLength(std::string_view Value) {
    std::size_t Chars = 0;
    for (std::size_t I = 0; I < Value.size(); ++I) {
        const bool Continuation = (static_cast<unsigned char>(Value[I]) & 0xC0) == 0x80;
        if (!Continuation && ++Chars > TIniFile::MaxValueLength)
            return std::string(Value.substr(0, I));
    }
    return std::string(Value);
}

std::string OneLine(std::string_view Value) {
    std::string S(Value);
    for (char& C : S)
        if (C == '\r' || C == '\n')
            C = ' ';
    return S;
}

// Sets Key of Section in Lines: replaced where it stands, after the last entry of its section,
// or in a new section at the end.
void PutEntry(TLines& Lines, std::string_view Section, std::string_view Key,
              std::string_view Value) {
    std::string Line = std::string(TrimIniBlanks(Key)) + "=" + OneLine(Value);
    const auto Range = FindSection(Lines, Section);
    if (!Range) {
        std::string Header = "[";
        Header.append(TrimIniBlanks(Section)).append("]");
        Lines.push_back(std::move(Header));
        Lines.push_back(std::move(Line));
    } else if (const auto Index = FindKey(Lines, *Range, Key)) {
        Lines[*Index] = std::move(Line);
    } else {
        // After the last non-blank line of the section, so blank lines between sections stay.
        std::size_t At = Range->End;
        while (At > Range->Header + 1 && LineText(Lines, At - 1).empty())
            --At;
        Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(At), std::move(Line));
    }
}

// Removes the section with all its lines from Lines; false when it is missing.
bool EraseSectionLines(TLines& Lines, std::string_view Section) {
    const auto Range = FindSection(Lines, Section);
    if (!Range)
        return false;
    Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(Range->Header),
                Lines.begin() + static_cast<std::ptrdiff_t>(Range->End));
    return true;
}

} // namespace

TIniFile::TIniFile(std::string AFileName) : FFileName(std::move(AFileName)) {}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Key,
                                 std::string_view Default) const {
    const TLines Lines = LinesForRead(FFileName);
    const auto Range = FindSection(Lines, Section);
    if (!Range)
        return std::string(Default);
    const auto Index = FindKey(Lines, *Range, Key);
    if (!Index)
        return std::string(Default);
    return LimitLength(EntryOf(LineText(Lines, *Index))->Value);
}

std::int32_t TIniFile::ReadInteger(std::string_view Section, std::string_view Key,
                                   std::int32_t Default) const {
    return IniTextToInt(ReadString(Section, Key, "")).value_or(Default);
}

bool TIniFile::ReadBool(std::string_view Section, std::string_view Key, bool Default) const {
    return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view Section) const {
    const TLines Lines = LinesForRead(FFileName);
    std::vector<std::string> Keys;
    if (const auto Range = FindSection(Lines, Section))
        for (std::size_t I = Range->Header + 1; I < Range->End; ++I)
            if (const auto Entry = EntryOf(LineText(Lines, I)))
                Keys.emplace_back(Entry->Key);
    return Keys;
}

std::vector<std::string> TIniFile::ReadSections() const {
    const TLines Lines = LinesForRead(FFileName);
    std::vector<std::string> Sections;
    for (std::size_t I = 0; I < Lines.size(); ++I)
        if (const auto Name = SectionName(LineText(Lines, I)))
            Sections.emplace_back(*Name);
    return Sections;
}

bool TIniFile::SectionExists(std::string_view Section) const {
    return FindSection(LinesForRead(FFileName), Section).has_value();
}

bool TIniFile::ValueExists(std::string_view Section, std::string_view Key) const {
    const TLines Lines = LinesForRead(FFileName);
    const auto Range = FindSection(Lines, Section);
    return Range && FindKey(Lines, *Range, Key);
}

void TIniFile::WriteString(std::string_view Section, std::string_view Key, std::string_view Value) {
    TLines Lines = LinesForWrite(FFileName);
    PutEntry(Lines, Section, Key, Value);
    SaveLines(FFileName, Lines);
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Key, std::int32_t Value) {
    WriteString(Section, Key, std::to_string(Value));
}

void TIniFile::WriteBool(std::string_view Section, std::string_view Key, bool Value) {
    WriteString(Section, Key, Value ? "1" : "0");
}

void TIniFile::WriteStrings(std::string_view Section, const std::vector<TIniEntry>& Entries) {
    if (Entries.empty())
        return;
    TLines Lines = LinesForWrite(FFileName);
    for (const TIniEntry& E : Entries)
        PutEntry(Lines, Section, E.Key, E.Value);
    SaveLines(FFileName, Lines);
}

void TIniFile::ReplaceSection(std::string_view Section, const std::vector<TIniEntry>& Entries) {
    TLines Lines = LinesForWrite(FFileName);
    const bool Erased = EraseSectionLines(Lines, Section);
    if (!Erased && Entries.empty())
        return;
    for (const TIniEntry& E : Entries)
        PutEntry(Lines, Section, E.Key, E.Value);
    SaveLines(FFileName, Lines);
}

void TIniFile::EraseSection(std::string_view Section) {
    TLines Lines = LinesForWrite(FFileName);
    if (EraseSectionLines(Lines, Section))
        SaveLines(FFileName, Lines);
}

void TIniFile::DeleteKey(std::string_view Section, std::string_view Key) {
    TLines Lines = LinesForWrite(FFileName);
    const auto Range = FindSection(Lines, Section);
    const auto Index = Range ? FindKey(Lines, *Range, Key) : std::nullopt;
    if (!Index)
        return;
    Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(*Index));
    SaveLines(FFileName, Lines);
}
