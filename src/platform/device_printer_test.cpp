/*
 * Sends small print jobs through SystemPrinter to ordinary files, named pipes and /dev/full, and
 * checks the bytes that arrive and the condition reported for each fault. Every test works in its
 * own temporary directory, made before it and deleted after it. A pipe plays the printer port: the
 * test holds the reading end, so it decides whether data are taken, left to pile up or lose their
 * reader.
 */
#include "platform/device_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system_printer.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DevicePrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zorvin-printer-XXXXXX").string();
        // mkdtemp() writes the final name over the X characters, so it needs a writable string,
        // and dir_ can be set only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // reader_ is -1 when the test opened no pipe or has closed the reading end itself; closing
        // again could hit a reused descriptor.
        if (reader_ >= 0) close(reader_);
        fs::remove_all(dir_);
    }

    std::string read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A pipe standing in for a printer port, with its reading end open.
    std::string openFifo() {
        const std::string path = (dir_ / "lp0").string();
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        // Without O_NONBLOCK this open would wait for a writer, and drainFifo() would hang on an
        // empty pipe. The reader must exist before startJob(), whose own non-blocking open fails
        // on a pipe without one.
        reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(reader_, 0);
        return path;
    }

    std::string drainFifo() const {
        std::string text;
        char buffer[4096];
        // Ends on -1 when the pipe is empty but the job still has it open, and on 0 once the job
        // has closed it, so it works both during and after a job.
        for (ssize_t n; (n = ::read(reader_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        return text;
    }

    fs::path dir_;
    int reader_ = -1;
};

TEST_F(DevicePrinterTest, FileDestinationGetsTheLinesWithLineFeeds) {
    const fs::path out = dir_ / "report.txt";
    // The longer old text would show through after the new lines if the job did not empty the
    // file. The unnamed stream closes at the end of the statement, so the text is on file before
    // the job starts.
    std::ofstream(out) << "an older report that is longer than the new one\n";
    SystemPrinter printer(300ms);
    ASSERT_TRUE(printer.startJob("file:" + out.string()).ok());
    EXPECT_TRUE(printer.writeLine("    ").ok());
    EXPECT_TRUE(printer.writeLine("     Channel 1 :").ok());
    EXPECT_TRUE(printer.writeLine("").ok());
    ASSERT_TRUE(printer.finishJob().ok());
    EXPECT_EQ(read(out), "    \n     Channel 1 :\n\n");
}

TEST_F(DevicePrinterTest, DeviceFileGetsCarriageReturnsAndLineFeeds) {
    const fs::path device = dir_ / "lp0";
    // Creates the empty file first, because a destination without "file:" is opened without
    // O_CREAT.
    std::ofstream{device};
    SystemPrinter printer(300ms);
    ASSERT_TRUE(printer.startJob(device.string()).ok());
    EXPECT_TRUE(printer.writeLine("    ").ok());
    EXPECT_TRUE(printer.writeLine("     Time Out Timer      : OFF").ok());
    ASSERT_TRUE(printer.finishJob().ok());
    EXPECT_EQ(read(device), "    \r\n     Time Out Timer      : OFF\r\n");
}

TEST_F(DevicePrinterTest, PrinterPortStreamsTheLines) {
    const std::string port = openFifo();
    SystemPrinter printer(300ms);
    ASSERT_TRUE(printer.startJob(port).ok());
    EXPECT_TRUE(printer.writeLine("    ").ok());
    // Draining before finishJob() shows that a line goes out with its writeLine() and is not held
    // back until the end of the job.
    EXPECT_EQ(drainFifo(), "    \r\n");
    EXPECT_TRUE(printer.writeLine("line 2").ok());
    ASSERT_TRUE(printer.finishJob().ok());
    EXPECT_EQ(drainFifo(), "line 2\r\n");
}

TEST_F(DevicePrinterTest, DestinationThatIsNotThereFailsAtTheStart) {
    const std::string unread = (dir_ / "unread").string();
    ASSERT_EQ(mkfifo(unread.c_str(), 0600), 0);
    const struct {
        std::string destination;
        std::string reason;  // the system's
    } cases[] = {
        {(dir_ / "missing/lp0").string(), "No such file or directory"},
        {"file:" + (dir_ / "missing/out.txt").string(), "No such file or directory"},
        {unread, "No such device or address"},  // a pipe that nobody reads
    };
    // The fault of startJob() has to stick: a later writeLine() has no open device and must give
    // the same condition again, not a general input/output error.
    for (const auto& c : cases) {
        SystemPrinter printer(300ms);
        const Status fault = printer.startJob(c.destination);
        EXPECT_EQ(fault.condition, Condition::TimedOut) << c.destination;
        EXPECT_EQ(fault.reason, c.reason) << c.destination;
        EXPECT_EQ(printer.writeLine("    ").condition, Condition::TimedOut) << c.destination;
    }
}

TEST_F(DevicePrinterTest, PrinterThatStopsTakingDataTimesOut) {
    const std::string port = openFifo();  // read by nobody: the pipe fills up
    SystemPrinter printer(300ms);
    ASSERT_TRUE(printer.startJob(port).ok());
    Status written;
    // Each line is 72 bytes with CR LF, so 2000 lines make 144000 bytes, more than the 65536 a
    // Linux pipe holds by default. The loop stops at the first failure, which keeps that status
    // for the checks.
    for (int i = 0; i < 2000 && written.ok(); ++i)
        written = printer.writeLine(std::string(70, 'x'));
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.condition, Condition::TimedOut);
}

TEST_F(DevicePrinterTest, PrinterThatGoesAwayIsAnInputOutputError) {
    const std::string port = openFifo();
    SystemPrinter printer(300ms);
    ASSERT_TRUE(printer.startJob(port).ok());
    // With the last reader gone, the next write gets EPIPE, which counts as IoError since only
    // ENOSPC means paper.
    close(reader_);
    reader_ = -1;
    // Without care the write would raise SIGPIPE and end the program.
    EXPECT_EQ(printer.writeLine("    ").condition, Condition::IoError);
}

TEST_F(DevicePrinterTest, DeviceWithoutRoomIsOutOfPaper) {
    // The printer port drivers answer ENOSPC when the paper runs out, as the
    // full device always does.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // Opening /dev/full succeeds and it has no printer status lines to query, so the fault shows
    // only at the first write.
    SystemPrinter printer(300ms);
    ASSERT_TRUE(printer.startJob("/dev/full").ok());
    EXPECT_EQ(printer.writeLine("    ").condition, Condition::OutOfPaper);
}

}  // namespace
}  // namespace platform
