// Writing whole files safely: a failure leaves nothing half-written.
#include "SafeFile.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky bits,
// so the result compares directly with an octal mode such as 0640.
mode_t ModeOf(const std::string& Path) {
    struct stat St;
    stat(Path.c_str(), &St);
    return St.st_mode & 07777;
}

TEST(SafeFile, WritesAndReplaces) {
    TTempDir Dir;
    const std::string F = Dir.File("out.cor");
    WriteFileAtomically(F, "first\r\n");
    EXPECT_EQ(ReadBytes(F), "first\r\n");
    // 0640 differs from the 0644 a new file gets under the common umask 022, so the mode check
    // after the second write can tell a kept mode from a fresh one.
    chmod(F.c_str(), 0640);
    WriteFileAtomically(F, "second");
    EXPECT_EQ(ReadBytes(F), "second");
    EXPECT_EQ(ModeOf(F), 0640u); // the replaced file's permissions stay
    WriteFileAtomically(F, "");
    EXPECT_EQ(ReadBytes(F), "");
    EXPECT_EQ(FilesIn(Dir.Path()), 1u); // no temporary file left behind
}

// A new file takes 0666 less the umask, a replaced file keeps its mode whatever the umask, and
// the umask is the same after the writing.
TEST(SafeFile, NewFilesFollowTheUmaskAndReplacedOnesKeepTheirMode) {
    TTempDir Dir;
    const struct {
        mode_t Umask;
        mode_t Existing; // 0: the file is new
        // For a new file this is 0666 & ~Umask: 022 gives 0644, 077 gives 0600. For a replaced
        // file it equals Existing, even 0604 under 077.
        mode_t Expected;
    } Cases[] = {
        {022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {077, 0604, 0604}, {0, 0640, 0640}};
    // The umask belongs to the whole process and can be read only by setting it, so the old value
    // is saved here and put back after the loop.
    const mode_t Saved = umask(0);
    for (const auto& C : Cases) {
        const std::string F = Dir.File("mode.cor");
        // The cases share one file name. Without the removal a "new file" case would meet the file
        // of the case before and inherit its mode.
        std::filesystem::remove(F);
        if (C.Existing) {
            WriteBytes(F, "old");
            // chmod is not subject to the umask, unlike the creation of the file, so the old file
            // has exactly this mode.
            chmod(F.c_str(), C.Existing);
        }
        umask(C.Umask);
        WriteFileAtomically(F, "new");
        // umask returns the mask it replaces, so setting the same value again reads it without
        // changing it.
        EXPECT_EQ(umask(C.Umask), C.Umask);
        EXPECT_EQ(ModeOf(F), C.Expected) << std::oct << C.Umask << ' ' << C.Existing;
    }
    umask(Saved);
}

TEST(SafeFile, WritesThroughASymbolicLink) {
    TTempDir Dir;
    const std::string Real = Dir.File("real.cor");
    const std::string Link = Dir.File("link.cor");
    WriteBytes(Real, "old");
    ASSERT_EQ(symlink(Real.c_str(), Link.c_str()), 0);
    WriteFileAtomically(Link, "new");
    EXPECT_EQ(ReadBytes(Real), "new");
    // Putting a new file in place of the link itself would leave "old" in the real file and a
    // regular file here.
    EXPECT_TRUE(std::filesystem::is_symlink(Link));
}

TEST(SafeFile, RefusesWhatCannotBeWritten) {
    TTempDir Dir;
    const std::string ReadOnly = Dir.File("ro.cor");
    WriteBytes(ReadOnly, "keep me");
    chmod(ReadOnly.c_str(), 0444);
    const std::string Folder = Dir.File("sub");
    std::filesystem::create_directory(Folder);
    const std::string LockedFolder = Dir.File("locked");
    std::filesystem::create_directory(LockedFolder);
    chmod(LockedFolder.c_str(), 0555);
    struct Case {
        std::string Name;
        std::string Reason;
    } Cases[] = {
        {ReadOnly, "Permission denied"},
        {Folder, "Is a directory"},
        {Dir.File("missing/x.cor"), "No such file or directory"},
        {LockedFolder + "/x.cor", "Permission denied"},
        {ReadOnly + "/x.cor", "Not a directory"},
        {"/dev/null", "Invalid argument"},
        {"", "No such file or directory"},
    };
    for (const auto& C : Cases) {
        try {
            WriteFileAtomically(C.Name, "data");
            ADD_FAILURE() << C.Name;
        } catch (const EFileError& E) {
            EXPECT_EQ(E.what(), "Cannot create file \"" + C.Name + "\". " + C.Reason);
        }
        // The check made ahead of writing must refuse the same names as the writer does.
        EXPECT_THROW(CheckFileWritable(C.Name), EFileError);
    }
    EXPECT_EQ(ReadBytes(ReadOnly), "keep me");
    // Renaming a finished file over the device would turn it into a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_EQ(FilesIn(LockedFolder), 0u);
    // The three entries are ro.cor, sub and locked, so no refused write left a file beside them.
    EXPECT_EQ(FilesIn(Dir.Path()), 3u);
    EXPECT_NO_THROW(CheckFileWritable(Dir.File("new.cor")));
}

TEST(SafeFile, AbandonedWriterLeavesTheTargetAlone) {
    TTempDir Dir;
    const std::string F = Dir.File("a.cor");
    WriteBytes(F, "original");
    {
        // The inner block ends the writer's life before the checks, so they see the folder after
        // its destructor has run.
        TSafeFileWriter W(F);
        W.Write("partial");
        // no Commit: as when building the content fails half-way
    }
    EXPECT_EQ(ReadBytes(F), "original");
    EXPECT_EQ(FilesIn(Dir.Path()), 1u);
}

} // namespace
