#include "platform/append_log.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/windows/windows_status.h"

namespace platform {

Status AppendLog::open(const std::string& path, std::unique_ptr<AppendLog>& log) {
    const int fd = ::_wopen(wideText(path).c_str(),
                            _O_WRONLY | _O_CREAT | _O_TRUNC | _O_APPEND | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    if (fd < 0) return errnoFailure(errno, path, "Cannot write " + path);
    log.reset(new AppendLog(fd));
    return {};
}

AppendLog::~AppendLog() {
    ::_close(fd_);
}

void AppendLog::append(std::string_view line) {
    // Each line is one write at the end of the file.
    ::_write(fd_, line.data(), static_cast<unsigned>(line.size()));
}

}  // namespace platform
