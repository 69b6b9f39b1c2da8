#pragma once
// Safe writing of a whole file: the bytes go to a temporary file beside the target, which is
// then renamed over the target. A failure leaves no partial file and an existing target as it
// was. The temporary has no name until it is complete where the file system allows (so even a
// writer that is killed leaves nothing behind), else a short one of its own (TempFiles.h); a
// writer removes the temporaries that dead writers left in its folder. A target that exists and is
// read-only, a target that is a folder or no regular file (a device, a pipe), and a target in a
// missing or read-only folder are refused up front; read-only is judged on the permission bits, so
// that the refusal holds for the superuser too. Every failure raises EFileError "Cannot create file
// "%s". %s" with the system's reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Streams a file to its temporary sibling; Commit renames it over the target. Destroying a
// writer that was not committed removes the temporary file. A large file is passed on to the
// disk while it is written and its pages are dropped from the page cache behind the writer, so
// that it holds only a few megabytes of the system's memory and Commit has little left to flush.
class TSafeFileWriter {
public:
    explicit TSafeFileWriter(const std::string& FileName);
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    void Write(std::string_view Bytes);
    void Commit();

private:
    [[noreturn]] void Fail(int Error);
    void Discard() noexcept;
    void WriteBehind();

    std::string FFileName;   // the name the caller gave, for messages
    std::string FTargetPath; // the file that is replaced (a symbolic link is followed)
    std::string FFolder;     // the target's folder, "" for the current one
    std::string FTempPath;   // empty while the temporary has no name
    int FFd = -1;
    std::uint64_t FWritten = 0;   // bytes written so far
    std::uint64_t FSubmitted = 0; // bytes whose writing to the disk has been started
    std::uint64_t FDropped = 0;   // bytes advised out of the page cache
};

// Writes Bytes as the whole content of FileName (see TSafeFileWriter).
void WriteFileAtomically(const std::string& FileName, std::string_view Bytes);

// Raises EFileError "Cannot create file "%s". %s" when FileName cannot be written: an existing
// read-only file or folder, or a missing or read-only parent folder.
void CheckFileWritable(const std::string& FileName);
