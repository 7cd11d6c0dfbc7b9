#pragma once
// Byte reads and writes on a non-blocking terminal descriptor against deadlines
// on a clock: the body shared by serial ports and the controlling side of a
// pseudo-terminal. Internal to the platform layer.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/serial_port.h"

namespace platform {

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

    Status writeByte(uint8_t byte) override {
        const Nanoseconds giveUp = clock_.now() + writeStallLimit;
        for (;;) {
            const ssize_t n = ::write(fd_, &byte, 1);
            if (n == 1) return {};
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN) {
                return errnoFailure(errno, device_, "Writing to " + device_ + " failed");
            }
            // The device's buffer is full: wait until it takes data again.
            const Status waited = waitFor(POLLOUT, giveUp);
            if (waited.condition == Condition::TimedOut) {
                return failure(Condition::TimedOut, device_, device_ + " takes no more data");
            }
            if (!waited.ok()) return waited;
        }
    }

    ReadResult readByte(Nanoseconds deadline) override {
        for (;;) {
            uint8_t byte = 0;
            const ssize_t n = ::read(fd_, &byte, 1);
            if (n == 1) return {ReadStatus::Received, byte, {}};
            if (n == 0) return {ReadStatus::Failed, 0, gone()};
            if (errno == EINTR) continue;
            if (errno != EAGAIN) {
                return {ReadStatus::Failed, 0,
                        errnoFailure(errno, device_, "Reading from " + device_ + " failed")};
            }
            const Status waited = waitFor(POLLIN, deadline);
            if (waited.condition == Condition::TimedOut) return {ReadStatus::TimedOut, 0, {}};
            if (!waited.ok()) return {ReadStatus::Failed, 0, waited};
        }
    }

    void discardInput() override { tcflush(fd_, TCIFLUSH); }
    bool isPseudoTerminal() const override { return pty_; }

  protected:
    int fd() const { return fd_; }

  private:
    // Waits until the descriptor is ready for events: ok then, TimedOut
    // (without words, which the caller gives) once the deadline has passed,
    // or the failure of the device.
    Status waitFor(short events, Nanoseconds deadline) {
        for (;;) {
            const Nanoseconds left = deadline - clock_.now();
            if (left.count() <= 0) return failure(Condition::TimedOut, device_, "");
            pollfd p{fd_, events, 0};
            timespec ts{};
            ts.tv_sec = static_cast<time_t>(left.count() / 1000000000);
            ts.tv_nsec = static_cast<long>(left.count() % 1000000000);
            const int r = ::ppoll(&p, 1, &ts, nullptr);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) return errnoFailure(errno, device_, "Waiting on " + device_ + " failed");
            if (r == 0) continue;  // the deadline is judged on the clock above
            if (p.revents & events) return {};
            // A hang-up or an error without data: the device or its other end is gone.
            return gone();
        }
    }

    Status gone() const {
        return failure(Condition::NotReady, device_, device_ + " is no longer connected");
    }

    int fd_;
    std::string device_;
    bool pty_;
    Clock& clock_;
};

}  // namespace platform
