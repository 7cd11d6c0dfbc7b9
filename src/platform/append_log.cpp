#include "platform/append_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

Status AppendLog::open(const std::string& path, std::unique_ptr<AppendLog>& log) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return errnoFailure(errno, path, "Cannot write " + path);
    log.reset(new AppendLog(fd));
    return {};
}

AppendLog::~AppendLog() {
    ::close(fd_);
}

void AppendLog::append(std::string_view line) {
    // O_APPEND puts each write whole at the end of the file, whoever else
    // writes to it.
    while (::write(fd_, line.data(), line.size()) < 0 && errno == EINTR) {
    }
}

}  // namespace platform
