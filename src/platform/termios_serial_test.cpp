/*
 * Checks how serial ports are detected, opened, refused and reported, without serial hardware: the
 * slave side of a pseudo-terminal is opened as the port while the test plays the radio on the
 * other side. The fixture makes a fresh temporary directory for lock files, made-up sysfs entries
 * and plain files. An open port lives in a unique_ptr, and resetting it gives the device and its
 * lock file back, so the order of opens and resets within a test matters.
 */
#include "platform/termios_serial.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/port_lock_file.h"
#include "platform/pseudo_terminal.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class TermiosSerialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep runs side by side from sharing lock files.
        dir = fs::temp_directory_path() /
              ("zorvin_serial_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        lockDir = dir / "lock";
        fs::create_directories(lockDir);
        const Status status = openPseudoTerminal(clock, pty);
        // A fatal failure here makes GoogleTest skip the test body, so the tests use pty without
        // checking it.
        ASSERT_NE(pty, nullptr) << status.reason;
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    // The lock file of the pseudo-terminal, named after its device file.
    fs::path lockFile() const {
        // /dev/pts/5 gives LCK..5 in lockDir.
        return lockDir / ("LCK.." + fs::path(pty->slavePath()).filename().string());
    }

    MonotonicClock clock;
    fs::path dir;
    fs::path lockDir;  // in dir
    std::unique_ptr<PseudoTerminal> pty;
};

TEST_F(TermiosSerialTest, DetectsPortsWithoutOpeningThem) {
    const fs::path sysfs = dir / "sys";
    // strtol stops at the newline, so these read as 4, present, and 0, absent.
    writeFile(sysfs / "class/tty/ttyS0/type", "4\n");
    writeFile(sysfs / "class/tty/ttyS1/type", "0\n");
    writeFile(dir / "plain.txt", "not a device");
    TermiosSerialPorts ports(clock, lockDir, sysfs.string());
    const struct {
        std::string device;
        bool present;
    } cases[] = {
        // /dev/ttyS* by the kernel's UART type alone: ttyS0 need not even exist here.
        {"/dev/ttyS0", true},
        {"/dev/ttyS1", false},
        {"/dev/ttyS2", false},  // no sysfs entry
        {pty->slavePath(), true},
        {"/dev/null", true},  // a character device; whether it is a serial port shows on open
        {(dir / "plain.txt").string(), false},
        {(dir / "missing").string(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ports.present(c.device), c.present) << c.device;
    EXPECT_FALSE(pty->slaveOpen()) << "detection opened the pseudo-terminal";
}

TEST(TermiosSerialDefaultsTest, Com1AndCom2AreTheFirstTwoUarts) {
    EXPECT_STREQ(defaultCom1Device, "/dev/ttyS0");
    EXPECT_STREQ(defaultCom2Device, "/dev/ttyS1");
}

TEST_F(TermiosSerialTest, OpensAPseudoTerminalWithTheRadioLineSettings) {
    TermiosSerialPorts ports(clock, lockDir);
    std::unique_ptr<SerialPort> port;
    Status status = ports.open(pty->slavePath(), port);
    ASSERT_NE(port, nullptr) << status.reason;
    port.reset();
    status = ports.open(pty->slavePath(), port);  // set up once already: no parity to drop now
    ASSERT_NE(port, nullptr) << status.reason;
    EXPECT_TRUE(port->isPseudoTerminal());
    EXPECT_TRUE(pty->slaveOpen());
    port.reset();  // the settings stay with the pseudo-terminal, its exclusive mode does not

    // A plain open reads the settings back independently of the port class. For an ordinary user
    // it would fail with EBUSY had exclusive mode outlived the port.
    const int fd = ::open(pty->slavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    ::close(fd);
    // PARENB is left unchecked, since a pseudo-terminal may drop it and open accepts that.
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_NE(t.c_cflag & CREAD, 0u);
    EXPECT_EQ(t.c_cflag & (HUPCL | CRTSCTS), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | ICRNL), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
}

TEST_F(TermiosSerialTest, CarriesBytesUnchangedBothWaysAndTimesOut) {
    TermiosSerialPorts ports(clock, lockDir);
    std::unique_ptr<SerialPort> port;
    const Status status = ports.open(pty->slavePath(), port);
    ASSERT_NE(port, nullptr) << status.reason;
    // Worked out anew at each call, so a read gets its full 500 ms however long the earlier bytes
    // took.
    const auto soon = [&] { return clock.now() + std::chrono::milliseconds(500); };

    // Among these are bytes that a terminal outside raw mode would alter: ICRNL turns 0x0D into
    // 0x0A, ONLCR puts 0x0D before 0x0A, ISIG takes 0x03 as an interrupt, IXON swallows 0x11, and
    // ISTRIP cuts 0xFF to 0x7F.
    for (uint8_t b : {0x10, 0x0D, 0x0A, 0x03, 0x11, 0xFF, 0x00}) {
        ASSERT_TRUE(port->writeByte(b).ok());
        const ReadResult atRadio = pty->readByte(soon());
        ASSERT_EQ(atRadio.status, ReadStatus::Received);
        EXPECT_EQ(atRadio.byte, b);
        ASSERT_TRUE(pty->writeByte(b).ok());
        const ReadResult atProgram = port->readByte(soon());
        ASSERT_EQ(atProgram.status, ReadStatus::Received);
        EXPECT_EQ(atProgram.byte, b);
    }
    const Nanoseconds deadline = clock.now() + std::chrono::milliseconds(20);
    EXPECT_EQ(port->readByte(deadline).status, ReadStatus::TimedOut);
    EXPECT_GE(clock.now(), deadline);
}

TEST_F(TermiosSerialTest, AClosedOtherEndIsAFailureNotATimeOut) {
    TermiosSerialPorts ports(clock, lockDir);
    // Copied now because pty is null after the reset below, and the failures must still be matched
    // against the path.
    const std::string slave = pty->slavePath();
    std::unique_ptr<SerialPort> port;
    const Status status = ports.open(slave, port);
    ASSERT_NE(port, nullptr) << status.reason;
    pty.reset();
    // The hang-up must end the read as Failed; a port that took it for silence would wait out the
    // five seconds and report TimedOut.
    const ReadResult read = port->readByte(clock.now() + std::chrono::seconds(5));
    EXPECT_EQ(read.status, ReadStatus::Failed);
    EXPECT_NE(read.failure.reason.find(slave), std::string::npos) << read.failure.reason;
    const Status written = port->writeByte(0x10);
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.reason.find(slave), std::string::npos) << written.reason;
}

TEST_F(TermiosSerialTest, RefusesWhatIsNotASerialPort) {
    TermiosSerialPorts ports(clock, lockDir);
    writeFile(dir / "plain.txt", "x");
    // The cases fail at different steps of open: /dev/null is a character device but tcgetattr
    // refuses it, plain.txt opens but is no character device, and the missing path fails in ::open
    // with ENOENT.
    const struct {
        std::string device;
        std::string says;
    } cases[] = {
        {"/dev/null", "is not a serial port"},
        {(dir / "plain.txt").string(), "is not a serial port"},
        {(dir / "missing").string(), "does not exist"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<SerialPort> port;
        const Status status = ports.open(c.device, port);
        EXPECT_EQ(port, nullptr) << c.device;
        EXPECT_NE(status.reason.find(c.device + " " + c.says), std::string::npos) << status.reason;
    }
}

// A lock file holding pid in the usual form.
std::string lockText(pid_t pid) {
    char text[16];
    // Padded with spaces to ten columns: process 1234 gives six spaces, 1234 and the line end.
    // That is 11 characters plus the terminator, within the 16 of text.
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}

TEST_F(TermiosSerialTest, AnOpenPortIsThisProgramsAloneUntilItIsClosed) {
    TermiosSerialPorts ports(clock, lockDir);
    std::unique_ptr<SerialPort> port;
    const Status status = ports.open(pty->slavePath(), port);
    ASSERT_NE(port, nullptr) << status.reason;
    std::ifstream held(lockFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(held), {}), lockText(getpid()));

    const std::string byUs = "process " + std::to_string(getpid());
    // The link's own name would give another lock file name, so a refusal through it shows that
    // the lock is looked up by the device behind the link, while the message keeps the path as
    // given.
    fs::create_directory_symlink(pty->slavePath(), dir / "link");
    const struct {
        const char* how;
        std::string lockDirectory;
        std::string device;
        std::string inUseBy;
    } cases[] = {
        {"its lock file", lockDir, pty->slavePath(), byUs},
        {"its lock file, by a link", lockDir, (dir / "link").string(), byUs},
        // Without lock files, the advisory lock on the device.
        {"its advisory lock", (dir / "no-lock-directory").string(), pty->slavePath(),
         "another program"},
    };
    // The second open comes from this same process and must still be refused. Without lock files,
    // an ordinary user is stopped by exclusive mode with EBUSY and a privileged one by flock,
    // which conflicts between separate opens even within one process; both end in portInUse with
    // process id 0.
    for (const auto& c : cases) {
        TermiosSerialPorts other(clock, c.lockDirectory);
        std::unique_ptr<SerialPort> second;
        const Status refused = other.open(c.device, second);
        EXPECT_EQ(second, nullptr) << c.how;
        EXPECT_EQ(refused.reason, c.device + " is in use by " + c.inUseBy) << c.how;
    }
    // Exclusive mode: other opens fail, but for a user privileged to override it.
    const int fd = ::open(pty->slavePath().c_str(), O_RDWR | O_NOCTTY);
    int exclusive = 0;
    if (fd >= 0) {
        EXPECT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
        ::close(fd);
    }
    EXPECT_TRUE(fd < 0 ? errno == EBUSY : exclusive == 1) << std::strerror(errno);

    port.reset();
    EXPECT_FALSE(fs::exists(lockFile()));
    EXPECT_TRUE(TermiosSerialPorts(clock, lockDir).open(pty->slavePath(), port).ok());
}

TEST_F(TermiosSerialTest, ALiveLockFileMakesThePortBusyAStaleOneIsRemoved) {
    // A process that lives until the test ends it, and one that is gone.
    const pid_t alive = fork();
    ASSERT_GE(alive, 0);
    if (alive == 0) {
        // The child sleeps here until the SIGKILL below. _exit leaves without running exit
        // handlers or flushing the stdio buffers copied from the test process.
        pause();
        _exit(0);
    }
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    // Until it is waited for, an ended child stays a zombie whose process id still exists, so its
    // lock could pass for a live one.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);

    const struct {
        const char* lock;
        std::string text;
        bool busy;
    } cases[] = {
        {"of a live process", lockText(alive), true},
        {"of a process that is gone", lockText(gone), false},
        {"naming no process", "garbage\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        writeFile(lockFile(), c.text);
        // 0 means that no live process holds the port. The lookup comes before open, which would
        // replace a stale file.
        EXPECT_EQ(portLockHolder(lockDir.string(), pty->slavePath()), c.busy ? alive : 0) << c.lock;
        TermiosSerialPorts ports(clock, lockDir);
        std::unique_ptr<SerialPort> port;
        const Status status = ports.open(pty->slavePath(), port);
        // Read before port goes out of scope, as closing it would remove the file.
        std::ifstream in(lockFile());
        const std::string lockNow(std::istreambuf_iterator<char>(in), {});
        if (c.busy) {
            EXPECT_EQ(port, nullptr) << c.lock;
            EXPECT_EQ(status.reason,
                      pty->slavePath() + " is in use by process " + std::to_string(alive))
                << c.lock;
            EXPECT_EQ(lockNow, c.text) << c.lock;
        } else {
            EXPECT_NE(port, nullptr) << c.lock << ": " << status.reason;
            EXPECT_EQ(lockNow, lockText(getpid())) << c.lock;
        }
    }
    kill(alive, SIGKILL);
    waitpid(alive, nullptr, 0);
}

TEST_F(TermiosSerialTest, APermissionFailureNamesTheDevicesGroup) {
    // An ordinary file will do, since serialOpenFailure looks up only owner, group and mode and
    // does not open the device.
    const fs::path dev = dir / "ttyUSB9";
    writeFile(dev, "");
    const group* g = getgrnam("dialout");
    if (g == nullptr) GTEST_SKIP() << "no dialout group on this machine";
    // An owner of -1 leaves the owner as it is. Without privilege a file can be given only to a
    // group the user belongs to, hence the skip.
    if (chown(dev.c_str(), static_cast<uid_t>(-1), g->gr_gid) != 0) {
        GTEST_SKIP() << "cannot give a file to the dialout group here";
    }
    fs::permissions(dev, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::group_write);
    // The errno is passed in rather than provoked, so the test also works for root, whom file
    // permissions do not stop.
    const std::string message = serialOpenFailure(dev.string(), EACCES).reason;
    EXPECT_NE(message.find("No permission to use " + dev.string()), std::string::npos) << message;
    EXPECT_NE(message.find("group dialout"), std::string::npos) << message;
    EXPECT_NE(message.find("usermod -aG dialout"), std::string::npos) << message;

    // Where the group may not write, joining it would not help.
    fs::permissions(dev, fs::perms::group_write, fs::perm_options::remove);
    const std::string readOnly = serialOpenFailure(dev.string(), EACCES).reason;
    EXPECT_NE(readOnly.find("group dialout, mode 0640"), std::string::npos) << readOnly;
    EXPECT_EQ(readOnly.find("usermod"), std::string::npos) << readOnly;
}

}  // namespace
}  // namespace platform
