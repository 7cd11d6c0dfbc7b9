#include "platform/posix_file_system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "kit/test_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PosixFileSystemTest : public testing::Test {
  protected:
    // Permission checks do not apply to the superuser.
    static bool isRoot() { return ::geteuid() == 0; }

    // The mask drops the file type and keeps the permission, set-id and sticky bits. If stat
    // fails, the zeroed struct makes the result 0 and the expectation records the failure.
    mode_t modeOf(const std::string& name) {
        struct stat st {};
        EXPECT_EQ(::stat((dir_ / name).c_str(), &st), 0) << name;
        return st.st_mode & 07777;
    }

    testkit::TestDirectory dir_;
    // Must stay declared after dir_, because members are initialised in declaration order and this
    // one takes its path from dir_.
    PosixFileSystem files_{dir_.path().string()};
};

TEST(PosixPathTest, APathIsItsDirectoryAndTheNameInIt) {
    const struct {
        const char* path;
        const char* directory;
        const char* name;
    } cases[] =
        {
            {"X.DAT", ".", "X.DAT"},         {"data/X.DAT", "data", "X.DAT"},
            {"/X.DAT", "/", "X.DAT"},        {"/a/b/X.DAT", "/a/b", "X.DAT"},
            {"C:\\X.DAT", ".", "C:\\X.DAT"},  // a backslash is part of a name here
        };
    // A bare name yields "." and a file in the root yields "/", so the directory part is never
    // empty in these cases.
    for (const auto& c : cases) {
        const PathInDirectory split = splitPath(c.path);
        EXPECT_EQ(split.directory, c.directory) << c.path;
        EXPECT_EQ(split.name, c.name) << c.path;
    }
}

TEST_F(PosixFileSystemTest, ListsNoDirectories) {
    fs::create_directory(dir_ / "SUB.DAT");
    // The link's target is relative and so resolves beside the link. LINK.DAT therefore leads to a
    // directory and must be left out, while ALIAS.DAT leads to a regular file and must be listed.
    fs::create_directory_symlink("SUB.DAT", dir_ / "LINK.DAT");
    dir_.write("REAL.DAT", "x");
    fs::create_symlink("REAL.DAT", dir_ / "ALIAS.DAT");
    std::vector<std::string> names;
    ASSERT_TRUE(files_.list("*.dat", names).ok());
    // Directory order is unspecified, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ALIAS.DAT", "REAL.DAT"}));
}

TEST_F(PosixFileSystemTest, ListingAMissingDirectoryIsNotFound) {
    PosixFileSystem missing{(dir_ / "gone").string()};
    std::vector<std::string> names;
    const Status status = missing.list("*.dat", names);
    EXPECT_EQ(status.condition, Condition::NotFound);
    EXPECT_NE(status.subject.find("gone"), std::string::npos) << status.subject;
    EXPECT_TRUE(names.empty());
}

TEST_F(PosixFileSystemTest, ReadRefusesWhatIsNotARegularFileWithoutBlocking) {
    // Nobody opens the writing end, so a plain blocking open for reading would hang here instead
    // of failing.
    ASSERT_EQ(::mkfifo((dir_ / "PIPE.DAT").c_str(), 0600), 0);
    fs::create_directory(dir_ / "SUB.DAT");
    for (const char* name : {"PIPE.DAT", "SUB.DAT"}) {
        std::string contents;
        const Status status = files_.read(name, contents);
        EXPECT_EQ(status.condition, Condition::Other) << name;
        EXPECT_EQ(contents, "");
    }
    // Saving over a directory is refused before anything is written.
    std::unique_ptr<FileWriter> writer;
    EXPECT_EQ(files_.create("SUB.DAT", writer).condition, Condition::Other);
    EXPECT_FALSE(writer);
    EXPECT_TRUE(fs::is_directory(dir_ / "SUB.DAT"));
}

TEST_F(PosixFileSystemTest, NewFileTakesTheUmaskAndReplacementKeepsTheOlderMode) {
    // The mask belongs to the whole process, so the old one is put back at the end. With 022, a
    // file asked for as 0666 comes out as 0644.
    const mode_t mask = ::umask(022);
    std::unique_ptr<FileWriter> writer;
    ASSERT_TRUE(files_.create("NEW.DAT", writer).ok());
    ASSERT_TRUE(writer->commit().ok());
    EXPECT_EQ(modeOf("NEW.DAT"), 0644u);

    dir_.write("OLD.DAT", "old");
    // 0620 has the group write bit that the mask clears: creation under 022 would give 0600.
    // Finding 0620 afterwards shows that the mode was carried over from the older file.
    ASSERT_EQ(::chmod((dir_ / "OLD.DAT").c_str(), 0620), 0);
    ASSERT_TRUE(files_.create("OLD.DAT", writer).ok());
    ASSERT_TRUE(writer->write("new").ok());
    ASSERT_TRUE(writer->commit().ok());
    EXPECT_EQ(modeOf("OLD.DAT"), 0620u);
    EXPECT_EQ(dir_.contents("OLD.DAT"), "new");
    ::umask(mask);
}

// Limits the size of files this process writes, so that a write fails for
// real (with EFBIG rather than a signal).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit drops, since the default action of SIGXFSZ ends the process.
        savedAction_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowering just the soft limit lets an unprivileged process raise it again later.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores in the order of the constructor, limit first, so the signal never has its old
    // action while the low limit is in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, savedAction_);
    }

  private:
    rlimit saved_{};
    sighandler_t savedAction_;
};

TEST_F(PosixFileSystemTest, FailedWriteKeepsTheOlderFileAndLeavesNoPartialFile) {
    dir_.write("OLD.DAT", "old contents");
    std::unique_ptr<FileWriter> writer;
    ASSERT_TRUE(files_.create("OLD.DAT", writer).ok());
    Status failed;
    {
        // The first line is 9 bytes and fits into 16; another 100 would make 109, so the second
        // write fails. The scope ends before the checks, so the later failures of write and commit
        // come from the writer remembering its fault, not from the limit.
        FileSizeLimit limit{16};
        ASSERT_TRUE(writer->write("ZORVINA\r\n").ok());
        failed = writer->write(std::string(100, 'x'));
    }
    EXPECT_EQ(failed.condition, Condition::Other);
    EXPECT_EQ(failed.subject, "OLD.DAT");
    // Checked while the writer still exists and before commit: the failed write itself has to
    // remove the temporary file.
    EXPECT_EQ(dir_.entries(), std::vector<std::string>{"OLD.DAT"}) << "no temporary file is left";
    EXPECT_EQ(writer->write("more").condition, Condition::Other);
    EXPECT_EQ(writer->commit().condition, Condition::Other) << "a failed file is never put";
    EXPECT_EQ(dir_.contents("OLD.DAT"), "old contents");
}

TEST_F(PosixFileSystemTest, FailedCommitLeavesNoPartialFile) {
    std::unique_ptr<FileWriter> writer;
    ASSERT_TRUE(files_.create("X.DAT", writer).ok());
    ASSERT_TRUE(writer->write("data").ok());
    // Something else takes the name meanwhile: a directory cannot be replaced.
    fs::create_directory(dir_ / "X.DAT");
    // A file inside makes it visible whether the directory was left untouched. The name was free
    // at create, so the conflict first shows at commit.
    dir_.write("X.DAT/inside", "kept");
    EXPECT_FALSE(writer->commit().ok());
    EXPECT_EQ(dir_.entries(), std::vector<std::string>{"X.DAT"});
    EXPECT_EQ(dir_.contents("X.DAT/inside"), "kept");
}

TEST_F(PosixFileSystemTest, WriteProtectionIsAccessDenied) {
    if (isRoot()) GTEST_SKIP() << "running as root, which permissions do not restrict";
    dir_.write("LOCKED.DAT", "locked");
    // The directory is still writable, so a rename over this file would succeed. The refusal has
    // to come from the file's own mode.
    ASSERT_EQ(::chmod((dir_ / "LOCKED.DAT").c_str(), 0444), 0);
    std::unique_ptr<FileWriter> writer;
    EXPECT_EQ(files_.create("LOCKED.DAT", writer).condition, Condition::AccessDenied)
        << "a read-only file is not replaced";
    EXPECT_FALSE(writer);

    dir_.write("OLD.DAT", "old");
    // Without write permission on the directory no entry can be added or removed, which stops even
    // OLD.DAT, itself writable, from being replaced or deleted.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0555), 0);
    EXPECT_EQ(files_.create("NEW.DAT", writer).condition, Condition::AccessDenied);
    EXPECT_EQ(files_.create("OLD.DAT", writer).condition, Condition::AccessDenied);
    EXPECT_EQ(files_.remove("OLD.DAT").condition, Condition::AccessDenied);
    EXPECT_EQ(dir_.contents("OLD.DAT"), "old");
    EXPECT_EQ(dir_.contents("LOCKED.DAT"), "locked");
}

TEST_F(PosixFileSystemTest, UnreadableFileIsAccessDenied) {
    if (isRoot()) GTEST_SKIP() << "running as root, which permissions do not restrict";
    dir_.write("SECRET.DAT", "secret");
    // Write permission alone: the file exists, yet probe must refuse it as read does, so finding
    // the name is not enough.
    ASSERT_EQ(::chmod((dir_ / "SECRET.DAT").c_str(), 0200), 0);
    std::string contents;
    EXPECT_EQ(files_.read("SECRET.DAT", contents).condition, Condition::AccessDenied);
    EXPECT_EQ(files_.probe("SECRET.DAT").condition, Condition::AccessDenied);
}

}  // namespace
}  // namespace platform
