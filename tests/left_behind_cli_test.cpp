// What the real binary leaves behind when it is ended by a signal, on
// pseudo-terminals: no lock file of a port (the command line with one port
// and with a fleet, and the full-screen program's Program), and of the
// temporary files of earlier saves only those that are surely stale. And one
// device named twice as two ports is wrong usage, not a port in use.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/launched_binary.h"
#include "kit/test_directory.h"
#include "kit/transfer_test_data.h"
#include "platform/clock.h"
#include "platform/pseudo_terminal.h"
#include "platform/temporary_files.h"
#include "platform/termios_serial.h"
#include "radio/data_file.h"

namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// The lock file that a program makes for the device at `path`.
std::string lockFileOf(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    std::string name = real != nullptr ? real : path;
    std::free(real);
    return std::string(platform::systemLockDirectory) + "/LCK.." + name.substr(name.rfind('/') + 1);
}

// The process that the lock file at `path` names; 0 when there is none.
pid_t lockOwner(const std::string& path) {
    std::ifstream in(path);
    long pid = 0;
    in >> pid;
    return static_cast<pid_t>(pid);
}

// Waits until `program` holds the lock file at `path`.
bool holdsLock(const testkit::LaunchedBinary& program, const std::string& path) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (lockOwner(path) != program.pid()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class LeftBehindCliTest : public testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(path("RADIO.DAT"), std::ios::binary)
            << radio::dataFileText(testkit::transferTestData());
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A new pseudo-terminal for a port, its other side held by the test.
    std::string newPort() {
        std::unique_ptr<platform::PseudoTerminal> pty;
        const platform::Status made = platform::openPseudoTerminal(clock_, pty);
        EXPECT_TRUE(made.ok()) << made.reason;
        if (!pty) return "";
        ports_.push_back(std::move(pty));
        return ports_.back()->slavePath();
    }

    platform::MonotonicClock clock_;
    testkit::TestDirectory dir_;
    std::vector<std::unique_ptr<platform::PseudoTerminal>> ports_;
};

// The tests of the lock files, which the program makes where serial programs
// keep them; without the right to write there it makes none.
class LockFilesLeftBehindTest : public LeftBehindCliTest {
  protected:
    void SetUp() override {
        if (::access(platform::systemLockDirectory, W_OK) != 0) {
            GTEST_SKIP() << "no lock files without the right to write in "
                         << platform::systemLockDirectory;
        }
        LeftBehindCliTest::SetUp();
    }
};

TEST_F(LockFilesLeftBehindTest, AnEndingSignalTakesTheLockFilesOfTheCommandLineWithIt) {
    for (int signal : endingSignals) {
        for (const std::string command : {"read", "verify", "program", "fleet"}) {
            SCOPED_TRACE(command + " " + strsignal(signal));
            std::vector<std::string> devices = {newPort()};
            if (command == "fleet") devices.push_back(newPort());
            Arguments args;
            if (command == "read") args = {"read", "-o", path("READ.DAT")};
            if (command == "verify") args = {"verify", path("RADIO.DAT")};
            if (command == "program" || command == "fleet") args = {"program", path("RADIO.DAT")};
            for (const std::string& device : devices) args.insert(args.end(), {"--port", device});

            testkit::LaunchedBinary program(ZORVIN_BINARY, args, dir_.path());
            ASSERT_TRUE(program.started());
            for (const std::string& device : devices) {
                ASSERT_TRUE(holdsLock(program, lockFileOf(device))) << program.err();
            }
            EXPECT_EQ(program.endWith(signal), signal) << "the signal still ends the program";
            for (const std::string& device : devices) {
                EXPECT_FALSE(fs::exists(lockFileOf(device))) << device;
            }
            EXPECT_FALSE(fs::exists(path("READ.DAT")));
            ports_.clear();
        }
    }
}

TEST_F(LockFilesLeftBehindTest, AnEndingSignalTakesTheLockFileOfTheScreensProgramWithIt) {
    for (int signal : endingSignals) {
        SCOPED_TRACE(strsignal(signal));
        const std::string device = newPort();
        testkit::ScreenTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        testkit::LaunchOptions options;
        options.environment = {"TERM=xterm", "LC_ALL=C.UTF-8"};
        options.terminal = terminal.slavePath();
        testkit::LaunchedBinary program(ZORVIN_BINARY, {"--com1", device}, dir_.path(), options);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(terminal.waitFor("ZORVIN")) << program.err();
        terminal.type("\r");      // closes the start-up box
        terminal.type("\033OS");  // F4: Load
        ASSERT_TRUE(terminal.waitFor("RADIO.DAT"));
        terminal.type("\r");
        terminal.type("\033[17~");  // F6: Program
        ASSERT_TRUE(terminal.waitFor("Turn the ZORVIN radio on."));
        ASSERT_TRUE(holdsLock(program, lockFileOf(device)));
        terminal.type("\r");
        ASSERT_TRUE(terminal.waitFor("Programming"));
        terminal.drain();
        EXPECT_EQ(program.endWith(signal), signal);
        EXPECT_FALSE(fs::exists(lockFileOf(device)));
        terminal.drain(std::chrono::milliseconds(100));
        EXPECT_TRUE(terminal.waitFor("\033[?1049l", std::chrono::milliseconds(1000)))
            << "the terminal was given back too";
        ports_.clear();
    }
}

TEST_F(LockFilesLeftBehindTest, APortsLockFileGoesWhenTheCommandEndsOnAFailure) {
    const std::string device = newPort();
    testkit::LaunchedBinary program(ZORVIN_BINARY, {"program", path("RADIO.DAT"), "--port", device},
                                    dir_.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(holdsLock(program, lockFileOf(device))) << program.err();
    ports_.clear();  // the cable is pulled
    const testkit::RunResult r = program.finish();
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("programming failed"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(lockFileOf(device)));
}

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(LeftBehindCliTest, OnlyOldTemporaryFilesOfProcessesThatAreGoneAreRemoved) {
    const pid_t ended = endedProcess();
    const std::string fresh = platform::temporaryFileName(ended, 0);
    const std::string old = platform::temporaryFileName(ended, 1);
    const std::string running = platform::temporaryFileName(::getpid(), 2);
    for (const std::string& name : {fresh, old, running}) dir_.write(name, "partly written");
    for (const std::string& name : {old, running}) {
        fs::last_write_time(dir_ / name,
                            fs::last_write_time(dir_ / name) - std::chrono::minutes(11));
    }
    const testkit::RunResult r =
        testkit::runZorvin({"image", "RADIO.DAT", "-o", "RADIO.BIN"}, dir_.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir_ / fresh)) << "younger than ten minutes: perhaps a live save";
    EXPECT_FALSE(fs::exists(dir_ / old));
    EXPECT_TRUE(fs::exists(dir_ / running));
}

TEST_F(LeftBehindCliTest, OneDeviceNamedTwiceIsWrongUsageBeforeAnyPortIsOpened) {
    const std::string device = newPort();
    fs::create_symlink(device, dir_ / "radio-link");
    const testkit::RunResult r = testkit::runZorvin(
        {"program", "RADIO.DAT", "--port", device, "--port", "radio-link"}, dir_.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zorvin program: ports " + device +
                         " and radio-link are the same device\n"
                         "Try 'zorvin program --help'.\n");
}

}  // namespace
