/*
 * Serves the files of one directory by plain file name through POSIX calls, reporting failures as
 * a Status. Operations on a single file refuse any other kind of name before pathOf() joins it to
 * the directory, so no path is built from a refused name. Reading checks the opened file and then
 * collects its bytes in readToEnd() under a size limit. Writing first finds out what the name
 * leads to and then hands over to a stream writer or a replacing writer.
 */
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_writers.h"
#include "platform/write_target.h"

namespace platform {

namespace {

Status invalidName(std::string_view name) {
    return failure(Condition::Other, name, "not a plain file name");
}

// The bytes of a regular file to its end, `expected` of them by its size; a
// file that has grown past the limit meanwhile is refused as well.
Status readToEnd(int fd, std::string_view name, std::size_t expected, std::string& contents) {
    // For a file of 100 bytes the buffer holds 101: the first read can bring all 100, and the next
    // one, with a byte of room left, returns 0 for the end without any growth.
    contents.resize(expected + 1);  // room to see the end, or a file that grew
    std::size_t got = 0;
    for (;;) {
        if (got == contents.size()) {
            // The buffer never grows past maxReadSize + 1, so holding more than maxReadSize bytes
            // proves the file too large. The message gives the file's present size, or the bytes
            // read so far when fstat() fails or tells no more than that.
            if (got > maxReadSize) {
                struct stat st {};
                const unsigned long long size =
                    ::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > got
                        ? static_cast<unsigned long long>(st.st_size)
                        : got;
                contents.clear();
                return failure(Condition::Other, name, tooLargeReason(size));
            }
            // Doubles the room, but stops one byte above the limit: that byte tells a file of
            // exactly maxReadSize, which is accepted, from a longer one.
            contents.resize(std::min(2 * contents.size(), maxReadSize + 1));
        }
        const ssize_t n = ::read(fd, contents.data() + got, contents.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            contents.clear();
            return errnoFailure(error, name);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    contents.resize(got);
    return {};
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string directory) : directory_(std::move(directory)) {}

std::string PosixFileSystem::pathOf(std::string_view name) const {
    std::string path = directory_;
    path += '/';
    path += name;
    return path;
}

// Names come in the order readdir() gives them, unsorted. If reading the directory fails midway,
// the names found so far stay in `names` beside the failed status.
Status PosixFileSystem::list(std::string_view pattern, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(directory_.c_str());
    if (dir == nullptr) return errnoFailure(errno, directory_);
    Status status;
    for (;;) {
        // readdir() returns nullptr both at the end and on an error, and only errno tells them
        // apart, so it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) status = errnoFailure(errno, directory_);
            break;
        }
        if (!isPlainFileName(entry->d_name) || !matchesPattern(pattern, entry->d_name)) continue;
        bool directory = entry->d_type == DT_DIR;
        // The entry's type is not enough for a link, or where the file system gives none, so the
        // target is looked up. A link to a directory is left out; a link that leads nowhere is
        // listed, since the lookup fails.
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
    // Asks the open descriptor and not the path, so that type and size belong to the very file
    // that is read, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        status = errnoFailure(errno, name);
    } else if (!S_ISREG(st.st_mode)) {
        status = failure(Condition::Other, name, "not a regular file");
    } else if (static_cast<unsigned long long>(st.st_size) > maxReadSize) {
        status = failure(Condition::Other, name, tooLargeReason(st.st_size));
    } else {
        status = readToEnd(fd, name, static_cast<std::size_t>(st.st_size), contents);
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
    // unlink() removes the name itself: for a symbolic link the link goes and its target stays.
    if (::unlink(pathOf(name).c_str()) != 0) return errnoFailure(errno, name);
    return {};
}

// Tells whether the name can be opened for reading, and nothing more: unlike read(), it does not
// look at the file's type or size.
Status PosixFileSystem::probe(std::string_view name) {
    if (!isPlainFileName(name)) return invalidName(name);
    const int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errnoFailure(errno, name);
    ::close(fd);
    return {};
}

PathInDirectory splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    // "a/b/c" gives "a/b" and "c". For "/etc" the slash is at 0 and the part before it would be
    // empty, so the directory is given as "/". A path ending in a slash gives an empty name.
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::unique_ptr<FileSystem> systemFileSystem(std::string directory) {
    return std::make_unique<PosixFileSystem>(std::move(directory));
}

}  // namespace platform
