/*
 * Checks on real files that a log adds whole lines at the end, keeps what was there, and reports
 * the system's reason when it cannot write. Files are made in a test directory, and contents()
 * reads them back for comparison. Writing without room is tried in two ways: a device that takes
 * nothing, and a size limit that lets part of a line through.
 */
#include "platform/append_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kit/test_directory.h"

namespace platform {
namespace {

// Returns an empty string for a file that cannot be opened as well as for an empty one, so a test
// that must tell them apart asks exists().
std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AppendLogTest, AnExistingFileIsKeptAndAppendedToAndOneThatCannotBeWrittenSaysWhy) {
    testkit::TestDirectory directory;
    const std::string path = (directory.path() / "old.txt").string();
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the log opens it.
    std::ofstream(path) << "an earlier run\n";
    std::unique_ptr<AppendLog> log;
    ASSERT_TRUE(AppendLog::open(path, log).ok());
    EXPECT_EQ(contents(path), "an earlier run\n") << "nothing is emptied";
    EXPECT_TRUE(log->append("a\n").ok());
    EXPECT_TRUE(log->append("b\n").ok());
    // The log is still open here; append() writes straight to the descriptor, so its lines can be
    // read at once.
    EXPECT_EQ(contents(path), "an earlier run\na\nb\n");

    std::unique_ptr<AppendLog> none;
    const std::string missing = (directory.path() / "no" / "t.txt").string();
    const Status status = AppendLog::open(missing, none);
    EXPECT_EQ(status.condition, Condition::NotFound);
    EXPECT_EQ(status.reason, "Cannot write " + missing + ": No such file or directory");
    EXPECT_EQ(none, nullptr);
}

TEST(AppendLogTest, ADiscardedLogRemovesOnlyAFileItMade) {
    testkit::TestDirectory directory;
    const std::string made = (directory.path() / "new.txt").string();
    const std::string existing = (directory.path() / "old.txt").string();
    const std::string link = (directory.path() / "link.txt").string();
    std::ofstream(existing) << "kept\n";
    // The target is relative to the link's own directory. Opening the log through the link creates
    // sub-new.txt, which therefore counts as made by the log.
    std::filesystem::create_symlink("sub-new.txt", link);  // leads nowhere yet
    for (const std::string& path : {made, existing, link}) {
        std::unique_ptr<AppendLog> log;
        ASSERT_TRUE(AppendLog::open(path, log).ok());
        const std::optional<FileIdentity> identity = log->identity();
        const std::optional<FileIdentity> named = identityAt(path);
        ASSERT_TRUE(identity && named);
        EXPECT_TRUE(sameFileOrDevice(*identity, *named));
        log->discard();
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_EQ(contents(existing), "kept\n");
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "sub-new.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays as it was";
}

// The first write fails with nothing taken, so there is no partial line to cut off.
TEST(AppendLogTest, AFullDeviceFailsTheLineWithTheSystemsReason) {
    std::unique_ptr<AppendLog> log;
    ASSERT_TRUE(AppendLog::open("/dev/full", log).ok());
    const Status status = log->append("a line\n");
    EXPECT_EQ(status.condition, Condition::DiskFull);
    EXPECT_EQ(status.subject, "/dev/full");
    EXPECT_EQ(status.reason, "No space left on device");
}

TEST(AppendLogTest, ALineThatDoesNotFitIsCutOffAgainSoThatTheFileEndsWithAWholeLine) {
    testkit::TestDirectory directory;
    const std::string path = (directory.path() / "trace.txt").string();
    // The file size limit makes the system take a line only in part, as a
    // full file system does; in a child, since the limit is the process's.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20, 20};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        std::unique_ptr<AppendLog> log;
        if (!AppendLog::open(path, log).ok()) ::_exit(11);
        if (!log->append("0123456789\n").ok()) ::_exit(12);
        // The first line takes 11 of the 20 bytes allowed. The next write takes 9, the one for the
        // rest fails, and the file is cut from 20 back to 11.
        const Status status = log->append("abcdefghijklmn\n");  // 9 of 15 bytes fit
        if (status.ok()) ::_exit(13);
        if (status.reason != "File too large") ::_exit(14);
        ::_exit(0);
    }
    int raw = 0;
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(contents(path), "0123456789\n");
}

}  // namespace
}  // namespace platform
