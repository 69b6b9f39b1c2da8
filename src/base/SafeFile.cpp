#include "SafeFile.h"

#include "Errors.h"
#include "TempFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void RaiseCreate(const std::string& FileName, int Error) {
    throw EFileError("Cannot create file \"" + FileName + "\". " + std::strerror(Error));
}

bool InGroup(gid_t Gid) {
    if (getegid() == Gid)
        return true;
    int N = getgroups(0, nullptr);
    if (N <= 0)
        return false;
    std::vector<gid_t> Groups(static_cast<std::size_t>(N));
    N = getgroups(N, Groups.data());
    for (int I = 0; I < N; ++I)
        if (Groups[static_cast<std::size_t>(I)] == Gid)
            return true;
    return false;
}

// Whether the permission bits let this process write: the owner, group or other class that
// applies, and for the superuser any write bit at all (an "r--r--r--" file stays read-only).
bool WritableByBits(const struct stat& St) {
    const mode_t Bits = St.st_mode;
    if (geteuid() == 0)
        return (Bits & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (geteuid() == St.st_uid)
        return (Bits & S_IWUSR) != 0;
    if (InGroup(St.st_gid))
        return (Bits & S_IWGRP) != 0;
    return (Bits & S_IWOTH) != 0;
}

bool SearchableByBits(const struct stat& St) {
    const mode_t Bits = St.st_mode;
    if (geteuid() == 0)
        return (Bits & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    if (geteuid() == St.st_uid)
        return (Bits & S_IXUSR) != 0;
    if (InGroup(St.st_gid))
        return (Bits & S_IXGRP) != 0;
    return (Bits & S_IXOTH) != 0;
}

std::string ParentFolder(const std::string& Path) {
    auto Slash = Path.find_last_of('/');
    if (Slash == std::string::npos)
        return ".";
    if (Slash == 0)
        return "/";
    return Path.substr(0, Slash);
}

// The file a write to Path really replaces: a symbolic link is followed to its target.
std::string ResolveTarget(const std::string& Path) {
    struct stat St;
    if (lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode))
        return Path;
    char Buf[PATH_MAX];
    if (realpath(Path.c_str(), Buf))
        return Buf;
    return Path; // a dangling link: written as a plain file in its place
}

// Zero when Target may be written, else the reason as an errno value.
int WriteRefusal(const std::string& Target) {
    if (Target.empty())
        return ENOENT;
    struct stat St;
    if (stat(Target.c_str(), &St) == 0) {
        if (S_ISDIR(St.st_mode))
            return EISDIR;
        if (!S_ISREG(St.st_mode)) // a device or pipe cannot be replaced by a renamed file
            return EINVAL;
        if (!WritableByBits(St))
            return EACCES;
    } else if (errno != ENOENT) {
        return errno;
    }
    struct stat Dir;
    if (stat(ParentFolder(Target).c_str(), &Dir) != 0)
        return errno;
    if (!S_ISDIR(Dir.st_mode))
        return ENOTDIR;
    if (!WritableByBits(Dir) || !SearchableByBits(Dir))
        return EACCES;
    return 0;
}

} // namespace

void CheckFileWritable(const std::string& FileName) {
    if (int Error = WriteRefusal(ResolveTarget(FileName)))
        RaiseCreate(FileName, Error);
}

TSafeFileWriter::TSafeFileWriter(const std::string& FileName)
    : FFileName(FileName), FTargetPath(ResolveTarget(FileName)) {
    if (int Error = WriteRefusal(FTargetPath))
        RaiseCreate(FFileName, Error);
    const auto Slash = FTargetPath.find_last_of('/');
    FFolder = Slash == std::string::npos ? std::string()
              : Slash == 0               ? std::string("/")
                                         : FTargetPath.substr(0, Slash);
    RemoveStaleTempFiles(FFolder);
    // A new file gets the mode of any new file (0666 less the umask, which the system applies
    // as it creates the temporary); a replaced one keeps its own, set on the open descriptor.
    FFd = CreateTempFile(FFolder, 0666, FTempPath);
    if (FFd < 0)
        RaiseCreate(FFileName, errno);
    struct stat Existing;
    if (stat(FTargetPath.c_str(), &Existing) == 0 && fchmod(FFd, Existing.st_mode & 07777) != 0)
        Fail(errno);
}

TSafeFileWriter::~TSafeFileWriter() {
    Discard();
}

void TSafeFileWriter::Discard() noexcept {
    if (!FTempPath.empty()) {
        unlink(FTempPath.c_str()); // while the lock still keeps cleaners off
        FTempPath.clear();
    }
    if (FFd >= 0) {
        close(FFd);
        FFd = -1;
    }
}

void TSafeFileWriter::Fail(int Error) {
    Discard();
    RaiseCreate(FFileName, Error);
}

void TSafeFileWriter::Write(std::string_view Bytes) {
    if (FFd < 0)
        Fail(EBADF);
    while (!Bytes.empty()) {
        ssize_t N = ::write(FFd, Bytes.data(), Bytes.size());
        if (N < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        Bytes.remove_prefix(static_cast<std::size_t>(N));
        FWritten += static_cast<std::uint64_t>(N);
    }
    WriteBehind();
}

// Each new window of the file is handed to the disk as soon as it is complete, and the pages
// of the windows before the last two are dropped from the page cache (those the disk has
// written: the others stay, and are tried once more at the next window). Left alone, the
// kernel would keep the whole file in the page cache until Commit: a file of gigabytes then
// takes as many fresh pages, which costs several times the copying itself on a virtual
// machine, and leaves all of it for fsync. Nothing here waits for the disk, so a failure of the
// disk is still reported to Commit's fsync.
void TSafeFileWriter::WriteBehind() {
    constexpr std::uint64_t Window = 8u << 20;
    if (FWritten - FSubmitted < Window)
        return;
    // Only a hint: file systems that cannot take it (network and FUSE ones, say) write
    // the file all the same, and a failing disk is reported by Commit's fsync.
    (void)sync_file_range(FFd, static_cast<off_t>(FSubmitted),
                          static_cast<off_t>(FWritten - FSubmitted), SYNC_FILE_RANGE_WRITE);
    FSubmitted = FWritten;
    if (FSubmitted < 3 * Window)
        return;
    const std::uint64_t Upto = FSubmitted - 2 * Window;
    const std::uint64_t From = FDropped > Window ? FDropped - Window : 0;
    // advice: a failure of it costs nothing but memory
    posix_fadvise(FFd, static_cast<off_t>(From), static_cast<off_t>(Upto - From),
                  POSIX_FADV_DONTNEED);
    FDropped = Upto;
}

// The file gets its temporary name (when it has none yet) only once it is complete and on the
// disk, and keeps its lock until it has replaced the target. Closing cannot lose data any more
// once fsync has succeeded.
void TSafeFileWriter::Commit() {
    if (FFd < 0)
        Fail(EBADF);
    if (fsync(FFd) != 0)
        Fail(errno);
    if (FTempPath.empty())
        if (int Error = NameTempFile(FFd, FFolder, FTempPath))
            Fail(Error);
    if (rename(FTempPath.c_str(), FTargetPath.c_str()) != 0)
        Fail(errno);
    FTempPath.clear();
    close(FFd);
    FFd = -1;
}

void WriteFileAtomically(const std::string& FileName, std::string_view Bytes) {
    TSafeFileWriter W(FileName);
    W.Write(Bytes);
    W.Commit();
}
