/*
 * Opens a pseudo-terminal pair and wraps its controlling side as a port. The other side is opened
 * briefly, only to put it in raw mode, and closed again before the port is handed over, so that
 * slaveOpen then reports other users of it. Each failure closes what was opened and leaves the
 * caller's pointer untouched.
 */
#include "platform/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fd_port.h"

namespace platform {
namespace {

class PseudoTerminalMaster final : public FdPort<PseudoTerminal> {
  public:
    // The base is initialised first, so the name is built from slave before slave is moved into
    // the member.
    PseudoTerminalMaster(int fd, std::string slave, Clock& clock)
        : FdPort<PseudoTerminal>(fd, "the pseudo-terminal " + slave, true, clock),
          slave_(std::move(slave)) {}

    const std::string& slavePath() const override { return slave_; }

    // The controlling side reports a hang-up while no descriptor of the other
    // side is open.
    bool slaveOpen() override {
        // A zero timeout makes this a look without waiting; POLLHUP is reported even though it was
        // not asked for.
        pollfd p{fd(), POLLOUT, 0};
        return ::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP) == 0;
    }

  private:
    std::string slave_;
};

}  // namespace

Status openPseudoTerminal(Clock& clock, std::unique_ptr<PseudoTerminal>& terminal) {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) {
        // The status is made before close, which could overwrite errno.
        const Status status = errnoFailure(errno, "/dev/ptmx", "Cannot create a pseudo-terminal");
        if (fd >= 0) ::close(fd);
        return status;
    }
    // Copied at once, because ptsname returns a static buffer that a later call may overwrite.
    std::string slave = ptsname(fd);
    // Raw mode on the other side; the setting stays after this descriptor closes.
    const int s = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (s < 0 || tcgetattr(s, &t) != 0) {
        const Status status = errnoFailure(errno, slave, "Cannot set up " + slave);
        if (s >= 0) ::close(s);
        ::close(fd);
        return status;
    }
    cfmakeraw(&t);
    tcsetattr(s, TCSANOW, &t);
    ::close(s);
    terminal = std::make_unique<PseudoTerminalMaster>(fd, std::move(slave), clock);
    return {};
}

}  // namespace platform
