#pragma once
// Byte reads and writes on a non-blocking terminal descriptor against deadlines
// on a clock: the body shared by serial ports and the controlling side of a
// pseudo-terminal. Internal to the platform layer.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/serial_port.h"

namespace platform {

// A write that the device has not taken within this time means the device is
// gone or stuck: at 9600 baud without flow control a byte leaves in 1.15 ms.
constexpr Nanoseconds writeStallLimit = std::chrono::seconds(1);

template <class Port>
class FdPort : public Port {
  public:
    // Takes over fd, which must be open with O_NONBLOCK and, when it is a
    // terminal in raw mode, have VMIN 1 (so that "nothing waiting" is EAGAIN
    // and a read of 0 bytes means a hang-up).
    FdPort(int fd, std::string device, bool pty, Clock& clock)
        : fd_(fd), device_(std::move(device)), pty_(pty), clock_(clock) {}
    ~FdPort() override { ::close(fd_); }
    FdPort(const FdPort&) = delete;
    FdPort& operator=(const FdPort&) = delete;

    bool writeByte(uint8_t byte) override {
        const Nanoseconds giveUp = clock_.now() + writeStallLimit;
        for (;;) {
            const ssize_t n = ::write(fd_, &byte, 1);
            if (n == 1) return true;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN) return fail("Writing to " + device_ + " failed", errno);
            // The device's buffer is full: wait until it takes data again.
            if (!waitFor(POLLOUT, giveUp)) {
                if (error_.empty()) error_ = device_ + " takes no more data";
                return false;
            }
        }
    }

    ReadResult readByte(Nanoseconds deadline) override {
        for (;;) {
            uint8_t byte = 0;
            const ssize_t n = ::read(fd_, &byte, 1);
            if (n == 1) return {ReadStatus::Received, byte};
            if (n == 0) {
                error_ = device_ + " is no longer connected";
                return {ReadStatus::Failed};
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN) {
                fail("Reading from " + device_ + " failed", errno);
                return {ReadStatus::Failed};
            }
            if (!waitFor(POLLIN, deadline)) {
                return {error_.empty() ? ReadStatus::TimedOut : ReadStatus::Failed};
            }
        }
    }

    void discardInput() override { tcflush(fd_, TCIFLUSH); }
    bool isPseudoTerminal() const override { return pty_; }
    const std::string& error() const override { return error_; }

  protected:
    int fd() const { return fd_; }

  private:
    // Waits until the descriptor is ready for events or the deadline passes.
    // False at the deadline (error_ empty) or on a failure (error_ set).
    bool waitFor(short events, Nanoseconds deadline) {
        error_.clear();
        for (;;) {
            const Nanoseconds left = deadline - clock_.now();
            if (left.count() <= 0) return false;
            pollfd p{fd_, events, 0};
            timespec ts{};
            ts.tv_sec = static_cast<time_t>(left.count() / 1000000000);
            ts.tv_nsec = static_cast<long>(left.count() % 1000000000);
            const int r = ::ppoll(&p, 1, &ts, nullptr);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return fail("Waiting on " + device_ + " failed", errno);
            if (r == 0) continue;  // the deadline is judged on the clock above
            if (p.revents & events) return true;
            // A hang-up or an error without data: the device or its other end is gone.
            error_ = device_ + " is no longer connected";
            return false;
        }
    }

    bool fail(const std::string& what, int err) {
        error_ = what + ": " + std::strerror(err);
        return false;
    }

    int fd_;
    std::string device_;
    bool pty_;
    Clock& clock_;
    std::string error_;
};

}  // namespace platform
