// Where the subcommands' -o writes, run as the real binary: links, FIFOs,
// open files of the system and directories, and how names with control
// bytes appear in their messages.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/test_directory.h"
#include "radio/data_file.h"
#include "radio/programming_check.h"
#include "radio/radio_image.h"

namespace {

namespace fs = std::filesystem;

using testkit::RunResult;
using Arguments = std::vector<std::string>;

// Each test gets a new directory holding a.dat, a data set with only channel 1 given a frequency,
// and runs the binary with that directory so that files can be named relative to it.
class OutputTargetsCliTest : public testing::Test {
  protected:
    OutputTargetsCliTest() {
        radio::RadioData data;
        radio::SessionState session;
        radio::resetRadioData(data, session);
        data.channel(1).rxFrequency = data.channel(1).txFrequency = 450.0;
        dir_.write("a.dat", radio::dataFileText(data));
        // The data file above is written before this value is set and the expected image is built
        // after it, so the command has to reach the same bytes from the file alone.
        data.referenceFrequency = radio::checkProgrammingData(data).referenceFrequency;
        const radio::RadioImage bytes = radio::buildRadioImage(data);
        image_.assign(bytes.begin(), bytes.end());
    }

    RunResult zorvin(const Arguments& args) { return testkit::runZorvin(args, dir_.path()); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    testkit::TestDirectory dir_;
    std::string image_;  // what "zorvin image a.dat -o OUT" writes
};

TEST_F(OutputTargetsCliTest, ALinkIsKeptAndTheFileAtItsEndReplaced) {
    fs::create_directory(dir_ / "sub");
    dir_.write("sub/real.bin", "old");
    // Under the common umask of 022 a newly created file would come out as 0644, so finding 0640
    // afterwards shows that the old mode was kept.
    ASSERT_EQ(::chmod(path("sub/real.bin").c_str(), 0640), 0);
    fs::create_symlink("sub/real.bin", dir_ / "link.bin");
    const RunResult run = zorvin({"image", "a.dat", "-o", "link.bin"});
    EXPECT_EQ(run.status, 0) << run.err;
    // If the output had replaced the link itself, link.bin would be a regular file and
    // read_symlink would throw.
    EXPECT_EQ(fs::read_symlink(dir_ / "link.bin"), "sub/real.bin");
    EXPECT_EQ(dir_.contents("sub/real.bin"), image_);
    struct stat st {};
    ASSERT_EQ(::stat(path("sub/real.bin").c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(OutputTargetsCliTest, AFifoIsWrittenInPlace) {
    ASSERT_EQ(::mkfifo(path("out.fifo").c_str(), 0600), 0);
    // Open before the program starts, so that its open does not wait.
    const int reader = ::open(path("out.fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const RunResult run = zorvin({"image", "a.dat", "-o", "out.fifo"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Larger than the 256 bytes of an image, so that surplus output would also show in the
    // comparison.
    std::string received(1024, '\0');
    const ssize_t n = ::read(reader, received.data(), received.size());
    // read gives -1 on an error and 0 on an empty FIFO; both become an empty string that fails the
    // comparison, where resizing to -1 would ask for a huge size.
    received.resize(n > 0 ? n : 0);
    ::close(reader);
    EXPECT_EQ(received, image_);
    // An output renamed into place would have left a regular file under this name.
    EXPECT_TRUE(fs::is_fifo(dir_ / "out.fifo"));
}

TEST_F(OutputTargetsCliTest, StandardOutputThroughItsLinkIsWrittenInPlace) {
    // As /dev/stdout leads to /proc/self/fd/1, without touching /dev.
    fs::create_symlink("/proc/self/fd/1", dir_ / "stdout.bin");
    // The process that opens /proc/self resolves it, so the link leads to the binary's own
    // standard output and not to the test's.
    const RunResult toPipe = zorvin({"image", "a.dat", "-o", "stdout.bin"});
    EXPECT_EQ(toPipe.status, 0) << toPipe.err;
    EXPECT_EQ(toPipe.out, image_);

    // Standard output redirected to a file, after what is there already.
    const RunResult toFile = testkit::runBinary(
        "/bin/sh",
        {"-c", "{ echo before; \"$0\" image a.dat -o stdout.bin; } > out.bin", ZORVIN_BINARY},
        dir_.path());
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    // The shell's echo has already moved the file offset. Truncating the file or writing from its
    // start would lose the "before" line.
    EXPECT_EQ(dir_.contents("out.bin"), "before\n" + image_);
    EXPECT_TRUE(fs::is_symlink(dir_ / "stdout.bin"));
}

TEST_F(OutputTargetsCliTest, ADirectoryIsRefused) {
    fs::create_directory(dir_ / "somedir");
    const RunResult run = zorvin({"image", "a.dat", "-o", "somedir"});
    EXPECT_EQ(run.status, 1);
    // The whole error text is compared, so nothing may follow this line.
    EXPECT_EQ(run.err, "zorvin image: somedir: Is a directory\n");
    EXPECT_TRUE(fs::is_directory(dir_ / "somedir"));
    // A temporary file left behind in the directory would show here.
    EXPECT_TRUE(fs::is_empty(dir_ / "somedir"));
}

TEST_F(OutputTargetsCliTest, ControlBytesOfNamesAreShownEscaped) {
    // Names holding control bytes are expected in quotes with the bytes escaped, while a plain
    // name such as somedir above stands bare. Only the first line is compared, which leaves room
    // for further text after it.
    const struct {
        Arguments args;
        const char* firstLine;
    } cases[] = {
        {{"report", "\x1b]0;T\a"}, "zorvin report: '\\e]0;T\\a': No such file or directory"},
        {{"image", "a.dat", "-o", "x\x1b/y"}, "zorvin image: 'x\\e/y': No such file or directory"},
        {{"decode", "--image", "\t.bin", "-o", "b.dat"},
         "zorvin decode: '\\t.bin': a radio image is 256 bytes, this file has 255"},
        {{"image", "empty\x1b.dat"},
         "zorvin image: 'empty\\e.dat': At least one channel must be programmed"},
        {{"image", "a.dat", "\x1b[2J"}, "zorvin image: unexpected argument '\\e[2J'"},
        {{"report", "a.dat", "--\x9b"}, "zorvin report: unknown option '--\\x9b'"},
        {{"program", "a.dat", "--port", "/none/tty\x1b"},
         "zorvin program: '/none/tty\\e' does not exist"},
        {{"read", "--port", "/none/tty\a", "-o", "x.dat"},
         "zorvin read: '/none/tty\\a' does not exist"},
    };
    // One byte short of an image, so the file opens and the complaint about its size has to name
    // it.
    dir_.write("\t.bin", std::string(255, '\0'));
    radio::RadioData empty;
    radio::SessionState session;
    radio::resetRadioData(empty, session);
    // This file can be read but has no channel programmed, so the message comes from checking the
    // data and must still escape the name.
    dir_.write("empty\x1b.dat", radio::dataFileText(empty));
    for (const auto& c : cases) {
        const RunResult run = zorvin(c.args);
        EXPECT_NE(run.status, 0) << c.firstLine;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
        // The byte 0x9b is the eight-bit form of Esc [, which some terminals obey. Newline is not
        // in the list because the messages themselves end with one.
        for (const char control : {'\x1b', '\a', '\t', '\x9b'})
            EXPECT_EQ(run.err.find(control), std::string::npos) << c.firstLine;
    }
}

}  // namespace
