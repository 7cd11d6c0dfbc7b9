#include "platform/termios_serial.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/fd_port.h"
#include "platform/permission_advice.h"
#include "platform/port_in_use.h"
#include "platform/port_lock_file.h"

namespace platform {
namespace {

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// A pseudo-terminal slave: majors 136 to 143, and no hardware device behind it.
bool isPseudoTerminalDevice(dev_t rdev, const std::string& sysfsRoot) {
    const unsigned maj = major(rdev);
    if (maj < 136 || maj > 143) return false;
    const std::string node = sysfsRoot + "/dev/char/" + std::to_string(maj) + ":" +
                             std::to_string(minor(rdev)) + "/device";
    return !fileExists(node);
}

// Raw mode with the radio's line settings. Without flow control, with the
// receiver on, modem status ignored, and DTR kept when the port is closed.
void makeRadioLineSettings(termios& t) {
    cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    t.c_cflag &= ~(CSIZE | PARODD | CRTSCTS | HUPCL);
    t.c_cflag |= CS8 | PARENB | CSTOPB | CLOCAL | CREAD;
    // Non-blocking reads then answer EAGAIN when nothing is waiting and 0 only
    // at a hang-up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
}

// Whether the settings the kernel kept are the radio's. A pseudo-terminal
// keeps no parity, which is accepted there only.
bool settingsTook(const termios& t, bool pty) {
    const tcflag_t wanted = CS8 | CSTOPB | CLOCAL | CREAD | (pty ? 0 : PARENB);
    return (t.c_cflag & CSIZE) == CS8 && (t.c_cflag & wanted) == wanted &&
           (t.c_cflag & PARODD) == 0 && cfgetospeed(&t) == B9600 && cfgetispeed(&t) == B9600;
}

// DTR on, RTS off. A pseudo-terminal has no modem lines (ENOTTY), and only
// there is that accepted.
bool setModemLines(int fd, bool pty) {
    int dtr = TIOCM_DTR;
    int rts = TIOCM_RTS;
    for (auto [request, bits] : {std::pair{TIOCMBIS, &dtr}, std::pair{TIOCMBIC, &rts}}) {
        if (ioctl(fd, request, bits) != 0 && !(pty && errno == ENOTTY)) return false;
    }
    return true;
}

// Claims the open port fd for this program alone: the advisory lock that
// serial programs take, and exclusive mode, in which no further open of the
// device succeeds (but by a user privileged to override it).
Status claimPort(int fd, const std::string& device) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? portInUse(device, 0)
                                    : errnoFailure(errno, device, "Cannot lock " + device);
    }
    if (ioctl(fd, TIOCEXCL) != 0) return errnoFailure(errno, device, "Cannot claim " + device);
    return {};
}

// A port held by this program until it is closed. Exclusive mode ends before
// the close, so that the next open works for any user; the lock file goes
// with the port, the advisory lock with its descriptor.
class ExclusivePort final : public FdPort<SerialPort> {
  public:
    ExclusivePort(int fd, std::string device, bool pty, Clock& clock,
                  std::unique_ptr<PortLockFile> lock)
        : FdPort<SerialPort>(fd, std::move(device), pty, clock), lock_(std::move(lock)) {}
    ~ExclusivePort() override { ioctl(fd(), TIOCNXCL); }

  private:
    std::unique_ptr<PortLockFile> lock_;
};

}  // namespace

Status serialOpenFailure(const std::string& device, int err) {
    if (err == EACCES || err == EPERM) {
        struct stat st {};
        if (::stat(device.c_str(), &st) != 0) {
            return failure(conditionOfErrno(err), device, "No permission to use " + device + ".");
        }
        const passwd* user = getpwuid(st.st_uid);
        const group* g = getgrgid(st.st_gid);
        const DeviceOwnership ownership{st.st_mode, st.st_gid,
                                        user != nullptr ? user->pw_name : std::to_string(st.st_uid),
                                        g != nullptr ? g->gr_name : std::to_string(st.st_gid)};
        return failure(conditionOfErrno(err), device, permissionAdvice(device, ownership));
    }
    if (err == ENOENT) return failure(Condition::NotFound, device, device + " does not exist");
    if (err == EBUSY) return portInUse(device, 0);
    return errnoFailure(err, device, "Cannot open " + device);
}

TermiosSerialPorts::TermiosSerialPorts(Clock& clock, std::string lockDirectory,
                                       std::string sysfsRoot)
    : clock_(clock), lockDirectory_(std::move(lockDirectory)), sysfsRoot_(std::move(sysfsRoot)) {}

bool TermiosSerialPorts::present(const std::string& device) {
    return serialDevicePresent(device, sysfsRoot_);
}

bool serialDevicePresent(const std::string& device, const std::string& sysfsRoot) {
    constexpr std::string_view uartPrefix = "/dev/ttyS";
    if (device.starts_with(uartPrefix)) {
        // The kernel's UART type number; 0 when no UART is there. Read with
        // plain calls: a file stream would set up the C++ locales at start-up,
        // which costs the program about half a megabyte of memory.
        const std::string path = sysfsRoot + "/class/tty/" + device.substr(5) + "/type";
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        char text[16] = {};
        const ssize_t count = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        return count > 0 && std::strtol(text, nullptr, 10) != 0;
    }
    struct stat st {};
    return ::stat(device.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

Status TermiosSerialPorts::open(const std::string& device, std::unique_ptr<SerialPort>& port) {
    // The lock file is looked at first: opening a UART raises DTR, which a
    // program that holds the port would not expect.
    std::unique_ptr<PortLockFile> lock;
    if (Status locked = PortLockFile::take(lockDirectory_, device, lock); !locked.ok()) {
        return locked;
    }
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return serialOpenFailure(device, errno);
    struct stat st {};
    termios t{};
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || tcgetattr(fd, &t) != 0) {
        ::close(fd);
        return failure(Condition::Other, device, device + " is not a serial port");
    }
    // Before any setting changes, which would disturb a program that holds it.
    if (Status claimed = claimPort(fd, device); !claimed.ok()) {
        ::close(fd);
        return claimed;
    }
    const bool pty = isPseudoTerminalDevice(st.st_rdev, sysfsRoot_);
    makeRadioLineSettings(t);
    bool set = tcsetattr(fd, TCSANOW, &t) == 0;
    if (!set && pty && errno == EINVAL) {
        // Some kernels refuse parity on a pseudo-terminal outright instead of
        // dropping it.
        t.c_cflag &= ~PARENB;
        set = tcsetattr(fd, TCSANOW, &t) == 0;
    }
    termios kept{};
    if (!set || tcgetattr(fd, &kept) != 0 || !settingsTook(kept, pty)) {
        ::close(fd);
        return failure(Condition::Other, device,
                       device + " does not take 9600 baud, 8 data bits, even parity, 2 stop bits");
    }
    if (!setModemLines(fd, pty)) {
        const Status status =
            errnoFailure(errno, device, "Cannot set the modem lines of " + device);
        ::close(fd);
        return status;
    }
    tcflush(fd, TCIOFLUSH);
    port = std::make_unique<ExclusivePort>(fd, device, pty, clock_, std::move(lock));
    return {};
}

std::unique_ptr<SerialPorts> systemSerialPorts(Clock& clock) {
    return std::make_unique<TermiosSerialPorts>(clock, systemLockDirectory);
}

const char* const defaultCom1Device = "/dev/ttyS0";
const char* const defaultCom2Device = "/dev/ttyS1";

}  // namespace platform
