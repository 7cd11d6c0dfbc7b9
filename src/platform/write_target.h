#pragma once
// What a file that is being written will replace. A symbolic link is
// followed to its end, so that the file it names is replaced and the link
// stays; the links the system itself supplies (those of /proc, such as
// /dev/stdout's /proc/self/fd/1) name an open file rather than a path and
// are not followed by their text.

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform {

enum class WriteTargetKind {
    NewFile,      // nothing there yet: a new file is made at `path`
    RegularFile,  // an existing regular file, replaced whole
    Stream,       // a FIFO, a device or an open file of the system: written in place
};

struct WriteTarget {
    WriteTargetKind kind = WriteTargetKind::NewFile;
    std::string path;         // where the links that are followed end
    struct stat existing {};  // the regular file's status, for a RegularFile
};

// The target at `path`. A directory, a link chain that does not end and
// anything that cannot be examined are refused, the status naming `name`.
Status findWriteTarget(const std::string& path, std::string_view name, WriteTarget& target);

// The directory part of `path`: "." when it has none, "/" for the root.
std::string directoryOf(const std::string& path);

}  // namespace platform
