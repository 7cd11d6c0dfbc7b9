#include "platform/write_target.h"

#include <limits.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"

namespace platform {
namespace {

// As many links as the system itself follows in one path.
constexpr int maxLinks = 40;

// Whether the link at `path` lives in /proc, whose links stand for open
// files and whose text ("pipe:[1234]") is no path to follow.
bool isSystemLink(const std::string& path) {
    struct statfs fs {};
    return ::statfs(directoryOf(path).c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// The path that the link at `path` points to, relative to the link's own
// directory when its text is relative.
Status linkDestination(const std::string& path, std::string_view name, std::string& destination) {
    char text[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), text, sizeof text);
    if (length < 0) return errnoFailure(errno, name);
    if (static_cast<std::size_t>(length) == sizeof text) return errnoFailure(ENAMETOOLONG, name);
    destination.assign(text, static_cast<std::size_t>(length));
    if (destination.front() != '/') destination = directoryOf(path) + "/" + destination;
    return {};
}

}  // namespace

std::string directoryOf(const std::string& path) {
    return splitPath(path).directory;
}

Status findWriteTarget(const std::string& path, std::string_view name, WriteTarget& target) {
    target.path = path;
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat st {};
        if (::lstat(target.path.c_str(), &st) != 0) {
            if (errno != ENOENT) return errnoFailure(errno, name);
            target.kind = WriteTargetKind::NewFile;
            return {};
        }
        if (S_ISDIR(st.st_mode)) return errnoFailure(EISDIR, name);
        if (S_ISREG(st.st_mode)) {
            target.kind = WriteTargetKind::RegularFile;
            target.existing = st;
            return {};
        }
        if (!S_ISLNK(st.st_mode) || isSystemLink(target.path)) {
            target.kind = WriteTargetKind::Stream;
            return {};
        }
        std::string destination;
        const Status status = linkDestination(target.path, name, destination);
        if (!status.ok()) return status;
        target.path = std::move(destination);
    }
    return errnoFailure(ELOOP, name);
}

}  // namespace platform
