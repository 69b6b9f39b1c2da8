/*
 * Keeps a list of recently used files, newest first, and makes the texts that show them. Changes
 * to the list and its settings go through Changed, which marks it unsaved and notifies the owner
 * unless an update is open. Load fills the list from an INI section and Save replaces that section
 * as a whole. Names are compared and shortened as code points decoded from UTF-8, so that case and
 * length also work for Cyrillic letters.
 */
#include "MruList.h"

#include "IniFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// ---- UTF-8 <-> code points (malformed bytes are taken one by one as they stand) ----------

std::u32string Decode(std::string_view S) {
    std::u32string Out;
    Out.reserve(S.size());
    for (std::size_t I = 0; I < S.size();) {
        const auto B = static_cast<unsigned char>(S[I]);
        // The leading bits give the length: 0xD0 shifted right by 5 is 6, so two bytes. A
        // continuation byte in first place gives 0 and counts as malformed.
        const int Len = B < 0x80         ? 1
                        : (B >> 5) == 6  ? 2
                        : (B >> 4) == 14 ? 3
                        : (B >> 3) == 30 ? 4
                                         : 0;
        // A sequence cut off by the end of the text is malformed too; the loop below then reads
        // nothing past the end.
        bool Valid = Len > 0 && I + Len <= S.size();
        char32_t C = Len == 1 ? B : Len == 2 ? (B & 0x1F) : Len == 3 ? (B & 0x0F) : (B & 0x07);
        for (int K = 1; Valid && K < Len; ++K) {
            const auto Next = static_cast<unsigned char>(S[I + K]);
            Valid = (Next >> 6) == 2;
            C = (C << 6) | (Next & 0x3F);
        }
        // A stray byte is kept as a character of its own (U+DC80..U+DCFF) and written back.
        Out.push_back(Valid ? C : char32_t(0xDC00 + B));
        // After a malformed sequence only one byte is passed, so the next one gets its own chance:
        // 0xD0 0x41 gives U+DCD0 and then "A".
        I += Valid ? Len : 1;
    }
    return Out;
}

std::string Encode(std::u32string_view S) {
    std::string Out;
    Out.reserve(S.size());
    for (const char32_t C : S) {
        // Must come first, or the kept stray bytes would be written as three-byte sequences.
        if (C >= 0xDC80 && C <= 0xDCFF) {
            Out.push_back(static_cast<char>(C - 0xDC00));
        } else if (C < 0x80) {
            Out.push_back(static_cast<char>(C));
        } else if (C < 0x800) {
            // U+0416 gives 0xD0 0x96: the upper bits 0x10 go into the lead byte, the lower six,
            // 0x16, into the next.
            Out.push_back(static_cast<char>(0xC0 | (C >> 6)));
            Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
        } else if (C < 0x10000) {
            Out.push_back(static_cast<char>(0xE0 | (C >> 12)));
            Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
            Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
        } else {
            Out.push_back(static_cast<char>(0xF0 | (C >> 18)));
            Out.push_back(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
            Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
            Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
        }
    }
    return Out;
}

// Upper-case Latin (ASCII and Latin-1) and Cyrillic letters become lower case.
char32_t FoldCase(char32_t C) {
    // These capitals lie 0x20 below their small letters, as U+0416 and U+0436 do. 0xD7 is the
    // multiplication sign and has no case.
    if ((C >= U'A' && C <= U'Z') || (C >= 0xC0 && C <= 0xDE && C != 0xD7) ||
        (C >= 0x0410 && C <= 0x042F))
        return C + 0x20;
    // This Cyrillic block lies 0x50 below its small letters: U+0401 becomes U+0451.
    if (C >= 0x0400 && C <= 0x040F)
        return C + 0x50;
    return C;
}

// ---- Parts of a path ------------------------------------------------------------------------

using U32 = std::u32string;

bool IsDelimiter(char32_t C) {
    return C == U'\\' || C == U'/';
}

// Position after the last "\", "/" or ":" (0 when there is none).
std::size_t NameStart(const U32& S) {
    for (std::size_t I = S.size(); I > 0; --I)
        if (IsDelimiter(S[I - 1]) || S[I - 1] == U':')
            return I;
    return 0;
}

// "C:", or "\\server\share" for a network path, else empty.
U32 DrivePart(const U32& S) {
    if (S.size() >= 2 && S[1] == U':')
        return S.substr(0, 2);
    if (S.size() >= 2 && IsDelimiter(S[0]) && IsDelimiter(S[1])) {
        const auto Server = std::find_if(S.begin() + 2, S.end(), IsDelimiter);
        // Server and share must both be non-empty: "\\srv\share\x" gives "\\srv\share", but
        // "\\srv" gives nothing.
        if (Server != S.end() && Server != S.begin() + 2) {
            const auto Share = std::find_if(Server + 1, S.end(), IsDelimiter);
            if (Share != Server + 1)
                return U32(S.begin(), Share);
        }
    }
    return {};
}

// The delimiter the path uses: the first one after the drive part, "\" when it has none.
char32_t DelimiterOf(const U32& S, std::size_t From) {
    const auto It =
        std::find_if(S.begin() + static_cast<std::ptrdiff_t>(From), S.end(), IsDelimiter);
    return It != S.end() ? *It : U'\\';
}

// From the last "." after the last delimiter to the end; empty when there is none.
U32 ExtensionOf(const U32& S) {
    for (std::size_t I = S.size(); I > 0; --I) {
        if (S[I - 1] == U'.')
            return S.substr(I - 1);
        // Stopping here keeps a dot in a folder name from counting: "a.b\c" has no extension.
        if (IsDelimiter(S[I - 1]) || S[I - 1] == U':')
            break;
    }
    return {};
}

// The first Count characters (none when Count <= 0).
U32 Take(const U32& S, long long Count) {
    return Count <= 0 ? U32() : S.substr(0, static_cast<std::size_t>(Count));
}

// Without the trailing characters up to and including the blank.
U32 TrimRight(U32 S) {
    while (!S.empty() && S.back() <= U' ')
        S.pop_back();
    return S;
}

// Signed, so that differences such as N - 1 - Len(Ext) may fall below zero, which Take turns into
// an empty text instead of a huge length.
long long Len(const U32& S) {
    return static_cast<long long>(S.size());
}

// Name shortened to keep its extension after "~".
U32 CutName(const U32& Name, long long Keep, const U32& Ext, bool Trim) {
    // "longname.nc" with Keep 4 gives "long~.nc". With Keep at 0 or below only "~" and the
    // extension remain; without an extension there is no "~" either.
    U32 Out = Take(Name, Keep);
    if (Trim)
        Out = TrimRight(std::move(Out));
    return Ext.empty() ? Out : Out + U'~' + Ext;
}

// The folder cut back to a whole word or folder name of at most Room - 3 - Length(Root)
// characters after the root.
U32 CutFolder(const U32& Dir, const U32& Root, long long Room) {
    // The 3 reserves room for the "..." that Shorten adds. For "C:\work\parts\" and Room 12 six
    // characters remain after the root, "work\p", which go back to "work\". If the part has no
    // delimiter or blank, Cut stays 0 and the part is kept as it was cut.
    const long long Start = Len(Root);
    U32 Part = Start < Len(Dir)
                   ? Take(Dir.substr(static_cast<std::size_t>(Start)), Room - 3 - Start)
                   : U32();
    std::size_t Cut = 0;
    for (std::size_t I = Part.size(); I > 0 && Cut == 0; --I)
        if (IsDelimiter(Part[I - 1]) || Part[I - 1] == U' ')
            Cut = I;
    if (Cut > 0)
        Part.resize(Cut);
    return Root + TrimRight(std::move(Part));
}

// Shortens in the order name, then folder, as the folder gets the room the name leaves.
// "C:\work\parts\bracket.nc" (24 characters) with N = 20: the name with its delimiter exceeds half
// of N and becomes "\brack~.nc" (10), Room is 10, the folder becomes "C:\work", and the result
// "C:\work...\brack~.nc" has exactly 20.
U32 Shorten(const U32& S, long long N) {
    if (N >= Len(S))
        return S;
    const long long Half = N / 2;
    const std::size_t NamePos = NameStart(S);
    U32 Dir = S.substr(0, NamePos);
    U32 Name = S.substr(NamePos);
    const U32 Ext = ExtensionOf(S);
    const U32 Drive = DrivePart(S);
    const U32 Root = Drive + DelimiterOf(S, Drive.size());

    // The whole path is cut as one name here, so the root stays in front: "C:\bracket.nc" with N =
    // 10 gives "C:\bra~.nc".
    if (Len(Dir) == Len(Root) || Dir.empty()) // the file lies in the root, or has no folder
        return CutName(S, N - 1 - Len(Ext), Ext, false);
    // The name takes its delimiter along so that it shows after the dots. In "D:name" a colon
    // precedes the name, so the root's delimiter is used.
    if (!Name.empty())
        Name.insert(Name.begin(),
                    NamePos > 0 && IsDelimiter(S[NamePos - 1]) ? S[NamePos - 1] : Root.back());
    // The 4 stands for "..." and "~", which share N with the root, the extension and what is kept
    // of the name.
    if (Len(Name) > N)
        Name = CutName(Name, N - Len(Root) - 4 - Len(Ext), Ext, false);
    else if (!Name.empty() && Len(Name) + 1 > Half)
        Name = CutName(Name, Half - 1 - Len(Ext), Ext, true);
    const long long Room = N - Len(Name);
    // A folder that fits together with the three dots stays whole.
    if (Room < Len(Dir) + 3)
        Dir = CutFolder(Dir, Root, Room);
    return Dir + U"..." + Name;
}

} // namespace

std::string ShortenPath(std::string_view S, int MaxLen) {
    return Encode(Shorten(Decode(S), MaxLen));
}

std::string MruDisplayText(std::string_view FileName, TmoxPathView PathView, int ShortLen) {
    switch (PathView) {
    case TmoxPathView::pvFull:
        return std::string(FileName);
    case TmoxPathView::pvName: {
        // Searching bytes is enough here: in UTF-8 these ASCII characters do not occur inside a
        // longer sequence.
        const auto Pos = FileName.find_last_of("\\/:");
        return std::string(Pos == std::string_view::npos ? FileName : FileName.substr(Pos + 1));
    }
    case TmoxPathView::pvShort:
        return ShortenPath(FileName, ShortLen);
    }
    return {};
}

std::string EscapeAmpersands(std::string_view Text) {
    std::string Out;
    Out.reserve(Text.size());
    for (const char C : Text) {
        Out.push_back(C);
        // "A&B" becomes "A&&B".
        if (C == '&')
            Out.push_back('&');
    }
    return Out;
}

// Compares spelling only, without asking the disk: "\" and "/" differ, and so do a relative and a
// full path to one file.
bool SameFileName(std::string_view A, std::string_view B) {
    const U32 UA = Decode(A), UB = Decode(B);
    return std::equal(UA.begin(), UA.end(), UB.begin(), UB.end(),
                      [](char32_t X, char32_t Y) { return FoldCase(X) == FoldCase(Y); });
}

std::string ExpandExistingFileName(std::string_view FileName) {
    if (FileName.empty())
        return {};
    const std::filesystem::path Path{std::string(FileName)};
    std::error_code Ec;
    const auto Status = std::filesystem::status(Path, Ec);
    // A missing file, a folder and a failed query all give the empty text, by which ReadSection
    // drops the entry. Both tests use the status already fetched, so the disk is not asked again.
    if (Ec || !std::filesystem::exists(Status) || std::filesystem::is_directory(Status))
        return {};
    const auto Full = std::filesystem::absolute(Path, Ec);
    // Normalizing works on the text alone: "/a/../b" becomes "/b" without following links. If no
    // full path can be made, the name stays as given.
    return Ec ? std::string(FileName) : Full.lexically_normal().string();
}

// ---- TMruList ---------------------------------------------------------------------------------

void TMruList::Changed() {
    // Cleared even while an update is open; only the notification waits.
    FSaved = false;
    if (FUpdateCount == 0 && FOnChange)
        FOnChange();
}

void TMruList::EndUpdate() {
    // With nested updates only the outermost end notifies, whether or not something changed. A
    // surplus call at count 0 does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

int TMruList::IndexOf(std::string_view FileName) const {
    for (std::size_t I = 0; I < FFiles.size(); ++I)
        if (SameFileName(FFiles[I], FileName))
            return static_cast<int>(I);
    return -1;
}

// Drops names from the end, where the oldest stand.
void TMruList::Trim() {
    if (FFiles.size() > static_cast<std::size_t>(FCount))
        FFiles.resize(static_cast<std::size_t>(FCount));
}

void TMruList::Add(std::string_view FileName) {
    if (FileName.empty())
        return;
    // Removing the earlier entry first makes a repeated name move to the front, in its new
    // spelling, instead of appearing twice. The insertion precedes Trim, so the new name survives
    // a full list.
    if (const int Old = IndexOf(FileName); Old >= 0)
        FFiles.erase(FFiles.begin() + Old);
    FFiles.insert(FFiles.begin(), std::string(FileName));
    Trim();
    Changed();
}

std::string TMruList::Select(std::size_t Index) {
    if (Index >= FFiles.size())
        return {};
    // Finds the first entry with the same name, which lies before Index when the list holds
    // duplicates. The entry matches itself, so the result is not -1.
    const auto Pos = static_cast<std::size_t>(IndexOf(FFiles[Index]));
    if (Pos > 0) {
        // Moves one entry to the front and shifts those before it by one: a, b, c with Pos 2
        // becomes c, a, b.
        std::rotate(FFiles.begin(), FFiles.begin() + static_cast<std::ptrdiff_t>(Pos),
                    FFiles.begin() + static_cast<std::ptrdiff_t>(Pos) + 1);
        Changed();
    }
    return FFiles.front();
}

void TMruList::SetCount(int Value) {
    if (Value == FCount)
        return;
    // A lower count shortens the list at once.
    FCount = std::clamp(Value, MinCount, MaxCount);
    Trim();
    Changed();
}

void TMruList::SetPathView(TmoxPathView Value) {
    if (Value == FPathView)
        return;
    FPathView = Value;
    Changed();
}

void TMruList::SetShortLen(int Value) {
    if (Value == FShortLen)
        return;
    FShortLen = std::clamp(Value, MinShortLen, MaxShortLen);
    Changed();
}

std::string TMruList::DisplayText(std::size_t Index) const {
    return Index < FFiles.size() ? MruDisplayText(FFiles[Index], FPathView, FShortLen)
                                 : std::string();
}

void TMruList::SetIniFileName(std::string_view Value) {
    if (Value == FIniFileName)
        return;
    // Stored before Load, which reads from this field. An empty name leaves the present list as it
    // is.
    FIniFileName = Value;
    Load();
}

void TMruList::Load() {
    if (FIniFileName.empty() || FIniSection.empty())
        return;
    // Holds back notifications, so that loading causes a single one.
    BeginUpdate();
    try {
        ReadSection();
    } catch (...) {
        // Closes the update on failure too; otherwise the count would stay raised and later
        // changes would go unannounced.
        EndUpdate();
        throw;
    }
    EndUpdate();
    // Must follow EndUpdate, since Changed clears the flag.
    FSaved = true; // the list is what the file holds
}

void TMruList::ReadSection() {
    const TIniFile Ini(FIniFileName);
    // The stored count only limits how many names are read and does not change FCount. Zero or a
    // negative number reads none.
    const int N = std::min(Ini.ReadInteger(FIniSection, "Count", 0), FCount);
    // Values that the fields cannot hold (a view other than the three, a length beyond a
    // byte) leave the current setting in place.
    const int View = Ini.ReadInteger(FIniSection, "PathView", static_cast<int>(FPathView));
    if (View >= 0 && View <= static_cast<int>(TmoxPathView::pvShort))
        FPathView = static_cast<TmoxPathView>(View);
    const int Short = Ini.ReadInteger(FIniSection, "ShortLen", FShortLen);
    if (Short >= 0 && Short <= 255)
        FShortLen = Short;
    FFiles.clear();
    for (int I = 1; I <= N; ++I) {
        const std::string Name = Ini.ReadString(FIniSection, "File" + std::to_string(I), "");
        // Files that have disappeared are left out and the rest move up, so the next Save numbers
        // them without gaps.
        if (std::string Expanded = ExpandExistingFileName(Name); !Expanded.empty())
            FFiles.push_back(std::move(Expanded));
    }
}

void TMruList::Save() {
    if (FIniFileName.empty() || FIniSection.empty())
        return;
    // One rewrite of the file, so that a window saving its list at the same moment leaves
    // either list whole.
    std::vector<TIniEntry> Entries = {
        {"Count", std::to_string(FCount)},
        {"PathView", std::to_string(static_cast<int>(FPathView))},
        {"ShortLen", std::to_string(FShortLen)},
    };
    // Numbered from 1, as ReadSection expects.
    for (std::size_t I = 0; I < FFiles.size(); ++I)
        Entries.push_back({"File" + std::to_string(I + 1), FFiles[I]});
    // Replacing the section also removes the higher "File" keys of a longer list saved earlier.
    TIniFile(FIniFileName).ReplaceSection(FIniSection, Entries);
    // Not reached when the write raises, so a failed save leaves the flag as it was.
    FSaved = true;
}
