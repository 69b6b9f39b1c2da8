#pragma once
// A profile (INI) file: "[Section]" lines open sections, "Key=Value" lines hold values.
// Section and key names compare without regard to ASCII letter case; surrounding blanks of
// names and values are ignored. The file is read anew by every call and rewritten as a whole
// by every write (temporary file and rename), so nothing is cached between calls and a
// failed write leaves the file as it was. Reading accepts LF or CR LF line ends; writing
// ends every line with CR LF. Only a regular file of at most a megabyte is read: anything
// else (a pipe, a device, a huge file) counts as unreadable, which reads as missing.
//
// Writing a key replaces its value where it stands, or appends the key after the last entry
// of its section; a missing section is appended at the end of the file; a missing file is
// created. A file whose permission bits make it read-only is never replaced. Write failures
// raise EFileError naming the file. Several keys written by one call are one rewrite: the file
// holds all of them or, when it fails, none, and a program writing the same file at the same
// moment leaves either their set or its own, never a mixture of both (the later rename wins).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One key and its value, for the writes of several keys at once.
struct TIniEntry {
    std::string Key, Value;
};

class TIniFile {
public:
    // The longest value returned by the reads, in characters.
    static constexpr std::size_t MaxValueLength = 2047;

    explicit TIniFile(std::string AFileName);

    const std::string& FileName() const { return FFileName; }

    // The key's value (at most MaxValueLength characters), or Default when the file, the
    // section or the key is missing or the file cannot be read. A key with an empty value
    // gives the empty text.
    std::string ReadString(std::string_view Section, std::string_view Key,
                           std::string_view Default) const;
    // Decimal, "$1F" or "0x1F"; Default when missing or not an integer.
    std::int32_t ReadInteger(std::string_view Section, std::string_view Key,
                             std::int32_t Default) const;
    bool ReadBool(std::string_view Section, std::string_view Key, bool Default) const;
    // The key names of a section in file order (empty when the section is missing).
    std::vector<std::string> ReadSection(std::string_view Section) const;
    // The section names in file order.
    std::vector<std::string> ReadSections() const;
    bool SectionExists(std::string_view Section) const;
    bool ValueExists(std::string_view Section, std::string_view Key) const;

    // Line breaks inside Value are written as blanks: a value is always one line.
    void WriteString(std::string_view Section, std::string_view Key, std::string_view Value);
    void WriteInteger(std::string_view Section, std::string_view Key, std::int32_t Value);
    void WriteBool(std::string_view Section, std::string_view Key, bool Value);
    // Writes the keys of Entries in one rewrite of the file, each as WriteString does, in order:
    // new keys come after the section's last entry in the order of Entries. Nothing is written
    // when Entries is empty.
    void WriteStrings(std::string_view Section, const std::vector<TIniEntry>& Entries);
    // EraseSection and then WriteStrings in one rewrite of the file: the section holds Entries
    // only, at the end of the file.
    void ReplaceSection(std::string_view Section, const std::vector<TIniEntry>& Entries);
    // Removes the section with all its lines; nothing is written when it is missing.
    void EraseSection(std::string_view Section);
    // Removes the key; nothing is written when it is missing.
    void DeleteKey(std::string_view Section, std::string_view Key);

private:
    std::string FFileName;
};
