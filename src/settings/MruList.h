#pragma once
// The recent-files list without its menus: the file names (most recent first, compared
// without regard to letter case), the capacity and caption settings with their ranges, the
// captions, and the INI section that keeps them:
//   Count=<capacity>  PathView=<0|1|2>  ShortLen=<n>  File1=<most recent> ... FileN=<oldest>
// Paths use "\" and "/" as delimiters; a path without drive or server starts at the root "/".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How a file name is shown in a caption (stored as the ordinal).
enum class TmoxPathView : std::uint8_t { pvFull = 0, pvName = 1, pvShort = 2 };

// S shortened to about MaxLen characters: the folder is cut back to a whole word or folder
// name and replaced by "..." from there on; a long file name keeps its extension after "~".
// A name of at most MaxLen characters comes back unchanged. Lengths count characters of the
// UTF-8 text, not bytes.
std::string ShortenPath(std::string_view S, int MaxLen);

// The caption text of FileName before "&" is escaped: the whole path, its name part or
// ShortenPath(FileName, ShortLen).
std::string MruDisplayText(std::string_view FileName, TmoxPathView PathView, int ShortLen);

// Every "&" doubled, so that a menu shows it instead of taking it as a mnemonic mark.
std::string EscapeAmpersands(std::string_view Text);

// True when A and B are the same text apart from letter case (Latin and Cyrillic letters).
bool SameFileName(std::string_view A, std::string_view B);

// The full path of an existing file with the folder and name as the file system stores them;
// empty when no such file exists.
std::string ExpandExistingFileName(std::string_view FileName);

class TMruList {
public:
    static constexpr int DefaultCount = 4, MinCount = 4, MaxCount = 20;
    static constexpr int DefaultShortLen = 48, MinShortLen = 20, MaxShortLen = 80;

    // Called after each change of the entries or of a caption setting; changes made between
    // BeginUpdate and EndUpdate are announced once, by EndUpdate.
    using TChangeEvent = std::function<void()>;
    void SetOnChange(TChangeEvent OnChange) { FOnChange = std::move(OnChange); }
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    const std::vector<std::string>& Files() const { return FFiles; }
    // The first position of FileName (letter case ignored), or -1.
    int IndexOf(std::string_view FileName) const;

    // Puts FileName at the top, removing an earlier entry of it, and drops the oldest entries
    // beyond Count. An empty name does nothing. The name is kept as given.
    void Add(std::string_view FileName);
    // The click on the entry at Index: moves that entry to the top and returns it; an empty
    // text when Index lies outside the list.
    std::string Select(std::size_t Index);

    int Count() const { return FCount; }
    // Clamped to MinCount..MaxCount; drops the oldest entries beyond it.
    void SetCount(int Value);
    TmoxPathView PathView() const { return FPathView; }
    void SetPathView(TmoxPathView Value);
    int ShortLen() const { return FShortLen; }
    // Clamped to MinShortLen..MaxShortLen.
    void SetShortLen(int Value);

    // The caption text of entry Index (before "&" is escaped).
    std::string DisplayText(std::size_t Index) const;

    const std::string& IniFileName() const { return FIniFileName; }
    // A different name is stored and the list is loaded from it.
    void SetIniFileName(std::string_view Value);
    const std::string& IniSection() const { return FIniSection; }
    void SetIniSection(std::string_view Value) { FIniSection = Value; }

    // Reads the section (both names set): the capacity limits how many files are read, the
    // caption settings are taken as stored when they lie within what the fields hold, and only
    // files that exist are listed, each in its expanded form. Reading never fails.
    void Load();
    // Replaces the section (both names set) with the current settings and files, in one
    // rewrite of the file. A write failure raises EFileError naming the file and leaves the
    // section as it was.
    void Save();
    // True after a successful Load or Save until the next change.
    bool Saved() const { return FSaved; }

private:
    void Changed();
    void ReadSection();
    void Trim();

    std::vector<std::string> FFiles;
    int FCount = DefaultCount;
    TmoxPathView FPathView = TmoxPathView::pvFull;
    int FShortLen = DefaultShortLen;
    std::string FIniFileName;
    std::string FIniSection;
    TChangeEvent FOnChange;
    int FUpdateCount = 0;
    bool FSaved = false;
};
