/*
 * Creates a writer's temporary files, names them and clears out abandoned ones. CreateTempFile
 * prefers an unnamed file and falls back to CreateNamed; NameTempFile later links the unnamed one
 * into the folder. RemoveStaleTempFiles picks entries by name and lets RemoveIfStale unlink those
 * whose lock it can take. Writers and cleaners may run at the same time in different processes, so
 * both look at the file again once they hold its lock.
 */
#include "TempFiles.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view Prefix = ".voxtrel-";
constexpr std::string_view Suffix = ".tmp";
constexpr std::size_t RandomChars = 6;

bool IsNameChar(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9');
}

std::string RandomName() {
    static constexpr char Chars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937 Random{std::random_device{}()};
    // sizeof Chars counts the closing NUL, so the last of the 62 characters has index 63 - 2 = 61.
    std::uniform_int_distribution<std::size_t> Pick(0, sizeof Chars - 2);
    std::string Name(Prefix);
    for (std::size_t I = 0; I < RandomChars; ++I)
        Name += Chars[Pick(Random)];
    return Name.append(Suffix);
}

std::string InFolder(const std::string& Folder, const std::string& Name) {
    return Folder.empty() ? Name : Folder + "/" + Name;
}

std::string OpenableFolder(const std::string& Folder) {
    return Folder.empty() ? std::string(".") : Folder;
}

// Creates a named temporary and locks it. A cleaner may have taken the fresh file for a stale
// one between its creation and the lock: then it is gone from the folder, and another is made.
int CreateNamed(const std::string& Folder, unsigned Mode, std::string& Path) {
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        const std::string Candidate = InFolder(Folder, RandomName());
        // O_EXCL makes the call fail with EEXIST when the name is taken, and the loop then draws
        // another name.
        const int Fd = open(Candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
        if (Fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat St;
        if (flock(Fd, LOCK_EX) == 0 && fstat(Fd, &St) == 0 && St.st_nlink > 0) {
            Path = Candidate;
            return Fd;
        }
        close(Fd);
    }
    errno = EEXIST;
    return -1;
}

// Whether the entry Name of the folder Dir is still the file Fd refers to.
bool SameFile(int Dir, const char* Name, int Fd) {
    struct stat Entry, Open;
    return fstatat(Dir, Name, &Entry, AT_SYMLINK_NOFOLLOW) == 0 && fstat(Fd, &Open) == 0 &&
           Entry.st_dev == Open.st_dev && Entry.st_ino == Open.st_ino;
}

// The lock is kept until after the unlink. A writer that has just created this file waits in its
// blocking flock meanwhile, then finds a link count of zero and starts again.
void RemoveIfStale(int Dir, const char* Name) {
    // O_NONBLOCK keeps the open from hanging on a pipe that bears such a name; O_NOFOLLOW refuses
    // a symbolic link.
    const int Fd = openat(Dir, Name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0)
        return;
    struct stat St;
    // Only our own regular files, and only while no writer holds them.
    if (fstat(Fd, &St) == 0 && S_ISREG(St.st_mode) && St.st_uid == geteuid() &&
        flock(Fd, LOCK_EX | LOCK_NB) == 0 && SameFile(Dir, Name, Fd))
        unlinkat(Dir, Name, 0);
    close(Fd);
}

} // namespace

bool IsTempFileName(const std::string& Name) {
    const std::string_view N(Name);
    // 9 + 6 + 4 = 19 characters; with the length fixed, the middle part checked below is exactly
    // the random one.
    if (N.size() != Prefix.size() + RandomChars + Suffix.size() || !N.starts_with(Prefix) ||
        !N.ends_with(Suffix))
        return false;
    for (char C : N.substr(Prefix.size(), RandomChars))
        if (!IsNameChar(C))
            return false;
    return true;
}

int CreateTempFile(const std::string& Folder, unsigned Mode, std::string& Path) {
    Path.clear();
    // Any failure here leads to the named form, whose own errno is what the caller sees.
    const int Fd = open(OpenableFolder(Folder).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, Mode);
    if (Fd >= 0) {
        flock(Fd, LOCK_EX); // nobody else can reach the file yet
        return Fd;
    }
    return CreateNamed(Folder, Mode, Path);
}

int NameTempFile(int Fd, const std::string& Folder, std::string& Path) {
    const std::string Self = "/proc/self/fd/" + std::to_string(Fd);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        const std::string Candidate = InFolder(Folder, RandomName());
        // The /proc entry is a symbolic link to the open file, so it has to be followed for the
        // file itself to be linked. linkat does not replace an existing name but fails with
        // EEXIST.
        if (linkat(AT_FDCWD, Self.c_str(), AT_FDCWD, Candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            Path = Candidate;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

void RemoveStaleTempFiles(const std::string& Folder) {
    DIR* D = opendir(OpenableFolder(Folder).c_str());
    if (!D)
        return;
    while (const dirent* E = readdir(D))
        if (IsTempFileName(E->d_name))
            RemoveIfStale(dirfd(D), E->d_name);
    closedir(D);
}
