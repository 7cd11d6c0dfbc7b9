#pragma once
// Whether two names reach the same file: the same device and inode after
// links, or for device files the same device number, so that a name given
// twice in other words is recognised as one.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileIdentity {
    uint64_t device = 0;        // the file system holding the file
    uint64_t inode = 0;         // the file within it
    unsigned type = 0;          // the kind of file (the file type bits of st_mode)
    uint64_t deviceNumber = 0;  // of a character or block device file; 0 otherwise
};

// The identity of the file at `path`, links followed; nothing when it is not
// there or cannot be examined.
std::optional<FileIdentity> identityAt(const std::string& path);

// The identity of the open file `fd`.
std::optional<FileIdentity> identityOf(int fd);

// The identities of the program's standard input and output.
std::optional<FileIdentity> standardInputIdentity();
std::optional<FileIdentity> standardOutputIdentity();

// The same file, or device files of the same type and device number.
bool sameFileOrDevice(const FileIdentity& a, const FileIdentity& b);

}  // namespace platform
