#include "platform/device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view filePrefix = "file:";

Status writeFault(int error, const std::string& path) {
    // The printer port drivers answer ENOSPC when the printer is out of paper
    // and EIO when it is off-line or reports an error.
    return failure(error == ENOSPC ? Condition::OutOfPaper : Condition::IoError, path,
                   std::strerror(error));
}

// write() that reports a pipe nobody reads as EPIPE instead of raising the
// SIGPIPE that would end the program.
ssize_t writeQuietly(int fd, const char* data, size_t size) {
    sigset_t pipe;
    sigset_t old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    const ssize_t n = ::write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec now{};
        sigtimedwait(&pipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return n;
}

}  // namespace

DevicePrinter::~DevicePrinter() {
    closeDevice();
}

Status DevicePrinter::startJob(const std::string& destination) {
    closeDevice();
    fault_ = {};
    const bool isFile = destination.starts_with(filePrefix);
    path_ = isFile ? destination.substr(filePrefix.size()) : destination;
    lineEnd_ = isFile ? "\n" : "\r\n";
    // Not blocking, so that neither a busy printer nor a pipe without a reader
    // can hold the program; writes wait within the patience instead.
    const int flags =
        O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (isFile ? O_CREAT | O_TRUNC : 0);
    fd_ = open(path_.c_str(), flags, 0644);
    // No printer there.
    if (fd_ < 0) return fail(failure(Condition::TimedOut, path_, std::strerror(errno)));
    if (Condition f = deviceFault(); f != Condition::Ok) return fail(printerFault(f, path_));
    return {};
}

Status DevicePrinter::writeLine(std::string_view line) {
    if (fd_ < 0) return afterFailure();
    std::string bytes{line};
    bytes += lineEnd_;
    return write(bytes);
}

Status DevicePrinter::finishJob() {
    if (fd_ < 0) return afterFailure();
    const int result = close(fd_);
    const int error = errno;
    fd_ = -1;
    if (result != 0 && error != EINTR) return fail(writeFault(error, path_));
    return {};
}

Status DevicePrinter::fail(Status fault) {
    fault_ = std::move(fault);
    closeDevice();
    return fault_;
}

// Without a job: the fault that ended it, or an input/output error when the
// job ended otherwise.
Status DevicePrinter::afterFailure() const {
    return fault_.ok() ? printerFault(Condition::IoError, path_) : fault_;
}

Status DevicePrinter::write(std::string_view bytes) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience_;
    while (!bytes.empty()) {
        const ssize_t n = writeQuietly(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return fail(writeFault(errno, path_));
        // The printer is busy: wait for it to take more, within the patience.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return fail(printerFault(Condition::TimedOut, path_));
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 50))) > 0) {
            // Some printer drivers claim to be ready while still busy.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return {};
}

// The printer port's status lines; nothing to tell for a file that is not a
// printer port, where only the writes show faults.
Condition DevicePrinter::deviceFault() const {
    int lines = 0;
    if (ioctl(fd_, LPGETSTATUS, &lines) != 0) return Condition::Ok;
    if (lines & LP_POUTPA) return Condition::OutOfPaper;
    if (!(lines & LP_PERRORP)) return Condition::IoError;  // the error line is active low
    return Condition::Ok;
}

void DevicePrinter::closeDevice() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace platform
