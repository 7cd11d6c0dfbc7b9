#pragma once
// Whether two names reach the same file: the same device and inode after
// links, or for device files the same device number, so that a name given
// twice in other words is recognised as one.

#include <sys/types.h>

#include <optional>
#include <string>

namespace platform {

struct FileIdentity {
    dev_t device = 0;  // of the file system holding the file
    ino_t inode = 0;
    mode_t type = 0;         // the file type bits of st_mode
    dev_t deviceNumber = 0;  // of a character or block device file; 0 otherwise
};

// The identity of the file at `path`, links followed; nothing when it is not
// there or cannot be examined.
std::optional<FileIdentity> identityAt(const std::string& path);

// The identity of the open file `fd`.
std::optional<FileIdentity> identityOf(int fd);

// The same file, or device files of the same type and device number.
bool sameFileOrDevice(const FileIdentity& a, const FileIdentity& b);

}  // namespace platform
