// The writers behind PosixFileSystem::create, for each kind of target.

#include "platform/file_writers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "kit/test_directory.h"
#include "platform/posix_file_system.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory. Names given to files_ are relative to it, while path() gives
// the full name that the direct system calls need.
class FileWritersTest : public testing::Test {
  protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    struct stat statusOf(const std::string& name) const {
        struct stat st {};
        // lstat does not follow a link, so the type and mode reported belong to the entry `name`
        // itself.
        EXPECT_EQ(::lstat(path(name).c_str(), &st), 0) << name;
        return st;
    }

    // The temporary files in the directory `name`.
    std::vector<std::string> temporaryFiles(const std::string& name = ".") const {
        std::vector<std::string> found;
        // The search does not go into subdirectories: a temporary file in "sub" is missing from
        // the result for ".". The tests rely on this to tell where a file was written.
        for (const auto& entry : fs::directory_iterator(dir_ / name)) {
            const std::string file = entry.path().filename().string();
            if (file.starts_with(".zorvin-")) found.push_back(file);
        }
        return found;
    }

    // Writes `data` in two steps to `name` and commits.
    Status save(const std::string& name, const std::string& data) {
        std::unique_ptr<FileWriter> writer;
        Status status = files_.create(name, writer);
        // The first failure skips the later steps and is what the caller gets. The data need at
        // least two characters, since substr(2) throws on a shorter string.
        if (status.ok()) status = writer->write(data.substr(0, 2));
        if (status.ok()) status = writer->write(data.substr(2));
        if (status.ok()) status = writer->commit();
        return status;
    }

    // Must stay ahead of files_, which is built from its path: members are initialised in the
    // order of their declaration.
    testkit::TestDirectory dir_;
    PosixFileSystem files_{dir_.path().string()};
};

// Reads what has arrived at the FIFO or pipe `fd` without waiting.
std::string available(int fd) {
    // The descriptor must be non-blocking. The loop then ends both when the pipe is empty but
    // still has a writer (-1) and when no writer is left (0).
    std::string data;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) data.append(buffer, n);
    return data;
}

TEST_F(FileWritersTest, TheFileAtTheEndOfALinkIsReplacedInItsOwnDirectory) {
    fs::create_directory(dir_ / "sub");
    // A relative link, a link to that link and an absolute link must all lead to sub/REAL.DAT.
    fs::create_symlink("sub/REAL.DAT", dir_ / "direct.DAT");
    fs::create_symlink("direct.DAT", dir_ / "chain.DAT");
    fs::create_symlink(path("sub/REAL.DAT"), dir_ / "absolute.DAT");
    for (const char* link : {"direct.DAT", "chain.DAT", "absolute.DAT"}) {
        // Written afresh for each link, because the round before left "new" in it. Under a umask
        // of 022 a new file would get 0644, so 0640 afterwards shows that the mode was carried
        // over.
        dir_.write("sub/REAL.DAT", "old");
        ASSERT_EQ(::chmod(path("sub/REAL.DAT").c_str(), 0640), 0);
        const std::string text = fs::read_symlink(dir_ / link).string();

        std::unique_ptr<FileWriter> writer;
        ASSERT_TRUE(files_.create(link, writer).ok()) << link;
        // Checked between create and commit, the only time at which the temporary file exists
        // under its own name.
        EXPECT_EQ(temporaryFiles("sub").size(), 1u) << link << ": written beside the target";
        EXPECT_TRUE(temporaryFiles().empty()) << link;
        ASSERT_TRUE(writer->write("new").ok());
        ASSERT_TRUE(writer->commit().ok()) << link;

        EXPECT_EQ(fs::read_symlink(dir_ / link).string(), text) << link << ": the link stays";
        EXPECT_EQ(dir_.contents("sub/REAL.DAT"), "new") << link;
        EXPECT_EQ(statusOf("sub/REAL.DAT").st_mode & 07777, 0640u) << link;
        EXPECT_TRUE(temporaryFiles("sub").empty()) << link;
    }
}

TEST_F(FileWritersTest, ADanglingLinkGetsTheNewFileItNames) {
    // A fixed umask makes the expected mode certain: 0666 without 022 is 0644. It belongs to the
    // whole process, so the checks up to its restoring are EXPECTs, which do not leave the test
    // early.
    const mode_t mask = ::umask(022);
    fs::create_directory(dir_ / "sub");
    fs::create_symlink("sub/NEW.DAT", dir_ / "link.DAT");
    EXPECT_TRUE(save("link.DAT", "new data").ok());
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.DAT"));
    EXPECT_EQ(dir_.contents("sub/NEW.DAT"), "new data");
    EXPECT_EQ(statusOf("sub/NEW.DAT").st_mode & 07777, 0644u) << "0666 less the umask";
    ::umask(mask);
}

TEST_F(FileWritersTest, AReplacedFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file away";
    dir_.write("OLD.DAT", "old");
    ASSERT_EQ(::chown(path("OLD.DAT").c_str(), 4321, 4322), 0);
    // Set after the chown, which may clear the set-id bits. The user and group numbers differ from
    // each other, so a mix-up of the two would show.
    ASSERT_EQ(::chmod(path("OLD.DAT").c_str(), 06754), 0);
    EXPECT_TRUE(save("OLD.DAT", "new").ok());
    const struct stat st = statusOf("OLD.DAT");
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 06754u) << "the set-id bits survive the change of owner";
}

TEST_F(FileWritersTest, AFifoIsWrittenInPlaceAndOnlyByTheCommit) {
    ASSERT_EQ(::mkfifo(path("PIPE.DAT").c_str(), 0600), 0);
    fs::create_symlink("PIPE.DAT", dir_ / "link.DAT");
    // The last case abandons the write, after which the reader must find nothing.
    const struct {
        const char* name;
        bool commit;
    } cases[] = {{"PIPE.DAT", true}, {"link.DAT", true}, {"PIPE.DAT", false}};
    for (const auto& c : cases) {
        // The reader is there first, so that the writer's open does not wait.
        const int reader = ::open(path("PIPE.DAT").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        std::unique_ptr<FileWriter> writer;
        ASSERT_TRUE(files_.create(c.name, writer).ok()) << c.name;
        ASSERT_TRUE(writer->write("ZORVINA\r\n").ok());
        EXPECT_EQ(available(reader), "") << c.name << ": nothing before the commit";
        if (c.commit) {
            EXPECT_TRUE(writer->commit().ok()) << c.name;
        } else {
            writer->abort();
        }
        // Bytes already in the FIFO stay readable after the writer has closed it, as long as this
        // reader is open.
        EXPECT_EQ(available(reader), c.commit ? "ZORVINA\r\n" : "") << c.name;
        ::close(reader);
        // Renaming a temporary file over the name would have left a regular file here.
        EXPECT_TRUE(S_ISFIFO(statusOf("PIPE.DAT").st_mode)) << c.name;
        EXPECT_TRUE(fs::is_symlink(dir_ / "link.DAT")) << c.name;
        EXPECT_TRUE(temporaryFiles().empty()) << c.name;
    }
}

TEST_F(FileWritersTest, AnOpenFileOfTheSystemIsWrittenInPlace) {
    // As /dev/stdout leads to /proc/self/fd/1.
    int ends[2];
    // Both ends are non-blocking, because the write end stays open in this test and available()
    // would otherwise wait for more data.
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
    // Opening this link reaches the pipe itself. The pipe has no directory entry that a temporary
    // file could be renamed over.
    fs::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), dir_ / "OUT.DAT");
    EXPECT_TRUE(save("OUT.DAT", "image bytes").ok());
    EXPECT_EQ(available(ends[0]), "image bytes");
    EXPECT_TRUE(fs::is_symlink(dir_ / "OUT.DAT"));
    EXPECT_TRUE(temporaryFiles().empty());
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST_F(FileWritersTest, AStreamWithoutReaderFailsWithoutASignal) {
    ASSERT_EQ(::mkfifo(path("PIPE.DAT").c_str(), 0600), 0);
    const int reader = ::open(path("PIPE.DAT").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::unique_ptr<FileWriter> writer;
    // The reader has to be open up to this point, or opening the FIFO for writing would wait.
    // Closing it next leaves the commit with nobody to write to.
    ASSERT_TRUE(files_.create("PIPE.DAT", writer).ok());
    ::close(reader);
    // Succeeds even without a reader, since the data are only collected; the failure appears at
    // the commit.
    ASSERT_TRUE(writer->write("data").ok());
    const Status status = writer->commit();  // SIGPIPE would end this test program
    EXPECT_EQ(status.reason, "Broken pipe");
    EXPECT_EQ(status.subject, "PIPE.DAT");
    sigset_t pending;
    ASSERT_EQ(::sigpending(&pending), 0);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "the signal of the write is taken";
    // Given no new set, the call below only reads the thread's mask.
    sigset_t mask;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    EXPECT_FALSE(sigismember(&mask, SIGPIPE)) << "and no longer blocked";
}

}  // namespace
}  // namespace platform
