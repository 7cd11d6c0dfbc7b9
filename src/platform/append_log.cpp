#include "platform/append_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

Status AppendLog::open(const std::string& path, std::unique_ptr<AppendLog>& log) {
    // Whether the file is this log's own, which a refused log may remove
    // again: not there before the open (through a link that led nowhere too).
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return errnoFailure(errno, path, "Cannot write " + path);
    log.reset(new AppendLog(fd, path, !existed));
    return {};
}

AppendLog::~AppendLog() {
    if (fd_ >= 0) ::close(fd_);
}

void AppendLog::discard() {
    if (fd_ < 0) return;
    if (created_) {
        // The file itself, at the end of any link, and only while it is still
        // the one this log made.
        char* real = ::realpath(path_.c_str(), nullptr);
        const std::optional<FileIdentity> made = identity();
        const std::optional<FileIdentity> there = real != nullptr ? identityAt(real) : std::nullopt;
        if (made && there && sameFileOrDevice(*made, *there)) ::unlink(real);
        std::free(real);
    }
    ::close(fd_);
    fd_ = -1;
}

Status AppendLog::append(std::string_view line) {
    if (fd_ < 0) return errnoFailure(EBADF, path_);
    // O_APPEND puts each write whole at the end of the file, whoever else
    // writes to it.
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing without an error is the end of the
        // room there is.
        const int error = n < 0 ? errno : ENOSPC;
        if (written > 0) {
            // This log's bytes end where its file offset stands; they are
            // cut off only when nothing was written after them.
            struct stat st {};
            const off_t end = ::lseek(fd_, 0, SEEK_CUR);
            if (end >= static_cast<off_t>(written) && ::fstat(fd_, &st) == 0 &&
                S_ISREG(st.st_mode) && st.st_size == end &&
                ::ftruncate(fd_, end - static_cast<off_t>(written)) != 0) {
                // The partial line stays; the failure is told all the same.
            }
        }
        return errnoFailure(error, path_);
    }
    return {};
}

}  // namespace platform
