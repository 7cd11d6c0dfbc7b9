#include "platform/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fd_port.h"

namespace platform {
namespace {

class PseudoTerminalMaster final : public FdPort<PseudoTerminal> {
  public:
    PseudoTerminalMaster(int fd, std::string slave, Clock& clock)
        : FdPort<PseudoTerminal>(fd, "the pseudo-terminal " + slave, true, clock),
          slave_(std::move(slave)) {}

    const std::string& slavePath() const override { return slave_; }

    // The controlling side reports a hang-up while no descriptor of the other
    // side is open.
    bool slaveOpen() override {
        pollfd p{fd(), POLLOUT, 0};
        return ::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP) == 0;
    }

  private:
    std::string slave_;
};

}  // namespace

std::unique_ptr<PseudoTerminal> openPseudoTerminal(Clock& clock, std::string& error) {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) {
        error = std::string("Cannot create a pseudo-terminal: ") + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    std::string slave = ptsname(fd);
    // Raw mode on the other side; the setting stays after this descriptor closes.
    const int s = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (s < 0 || tcgetattr(s, &t) != 0) {
        error = "Cannot set up " + slave + ": " + std::strerror(errno);
        if (s >= 0) ::close(s);
        ::close(fd);
        return nullptr;
    }
    cfmakeraw(&t);
    tcsetattr(s, TCSANOW, &t);
    ::close(s);
    return std::make_unique<PseudoTerminalMaster>(fd, std::move(slave), clock);
}

}  // namespace platform
