#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_writers.h"
#include "platform/write_target.h"

namespace platform {

namespace {

Status invalidName(std::string_view name) {
    return failure(Condition::Other, name, "not a plain file name");
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string directory) : directory_(std::move(directory)) {}

std::string PosixFileSystem::pathOf(std::string_view name) const {
    std::string path = directory_;
    path += '/';
    path += name;
    return path;
}

Status PosixFileSystem::list(std::string_view pattern, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(directory_.c_str());
    if (dir == nullptr) return errnoFailure(errno, directory_);
    Status status;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) status = errnoFailure(errno, directory_);
            break;
        }
        if (!isPlainFileName(entry->d_name) || !matchesPattern(pattern, entry->d_name)) continue;
        bool directory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            directory = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (!directory) names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return status;
}

Status PosixFileSystem::read(std::string_view name, std::string& contents) {
    contents.clear();
    if (!isPlainFileName(name)) return invalidName(name);
    // Non-blocking, so that a FIFO or a device of that name cannot stall the
    // program; only regular files are read.
    const int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errnoFailure(errno, name);
    Status status;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        status = errnoFailure(errno, name);
    } else if (!S_ISREG(st.st_mode)) {
        status = failure(Condition::Other, name, "not a regular file");
    } else {
        contents.resize(maxReadSize);
        std::size_t got = 0;
        while (got < maxReadSize) {
            const ssize_t n = ::read(fd, contents.data() + got, maxReadSize - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                status = errnoFailure(errno, name);
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        contents.resize(status.ok() ? got : 0);
    }
    ::close(fd);
    return status;
}

Status PosixFileSystem::create(std::string_view name, std::unique_ptr<FileWriter>& writer) {
    if (!isPlainFileName(name)) return invalidName(name);
    WriteTarget target;
    const Status status = findWriteTarget(pathOf(name), name, target);
    if (!status.ok()) return status;
    if (target.kind == WriteTargetKind::Stream) return startStream(target.path, name, writer);
    return startReplacing(target, name, temporaryCount_, writer);
}

Status PosixFileSystem::remove(std::string_view name) {
    if (!isPlainFileName(name)) return invalidName(name);
    if (::unlink(pathOf(name).c_str()) != 0) return errnoFailure(errno, name);
    return {};
}

Status PosixFileSystem::probe(std::string_view name) {
    if (!isPlainFileName(name)) return invalidName(name);
    const int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errnoFailure(errno, name);
    ::close(fd);
    return {};
}

std::unique_ptr<FileSystem> systemFileSystem(std::string directory) {
    return std::make_unique<PosixFileSystem>(std::move(directory));
}

}  // namespace platform
