#include "platform/windows/file_printer.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/windows/windows_status.h"

namespace platform {
namespace {

constexpr std::string_view filePrefix = "file:";

// A file that cannot take the report fails as a printer that cannot: a full
// disk as paper out, anything else as an input/output error.
Status writeFault(int error, const std::string& path) {
    return failure(error == ENOSPC ? Condition::OutOfPaper : Condition::IoError, path,
                   std::strerror(error));
}

}  // namespace

FilePrinter::~FilePrinter() {
    closeFile();
}

Status FilePrinter::startJob(const std::string& destination) {
    closeFile();
    fault_ = {};
    path_ = destination.substr(filePrefix.size());
    fd_ = _wopen(wideText(path_).c_str(),
                 _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    // A file that cannot be made is a printer that is not there.
    if (fd_ < 0) return fail(failure(Condition::TimedOut, path_, std::strerror(errno)));
    return {};
}

Status FilePrinter::writeLine(std::string_view line) {
    if (fd_ < 0) return afterFailure();
    std::string bytes{line};
    bytes += '\n';
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const int n = _write(fd_, rest.data(), static_cast<unsigned>(rest.size()));
        if (n < 0) return fail(writeFault(errno, path_));
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

Status FilePrinter::finishJob() {
    if (fd_ < 0) return afterFailure();
    const int result = _close(fd_);
    const int error = errno;
    fd_ = -1;
    if (result != 0) return fail(writeFault(error, path_));
    return {};
}

Status FilePrinter::fail(Status fault) {
    fault_ = std::move(fault);
    closeFile();
    return fault_;
}

// Without a job: the fault that ended it, or an input/output error when the
// job ended otherwise.
Status FilePrinter::afterFailure() const {
    return fault_.ok() ? printerFault(Condition::IoError, path_) : fault_;
}

void FilePrinter::closeFile() {
    if (fd_ >= 0) _close(fd_);
    fd_ = -1;
}

}  // namespace platform
