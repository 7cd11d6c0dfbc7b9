#pragma once
// The two ways in which PosixFileSystem writes a file. A new or regular file
// is replaced whole: the data go to a temporary file in the target's own
// directory, which is renamed over the target when complete. A stream (a
// FIFO, a device, an open file of the system) cannot be replaced: it is
// opened in place, and the data are sent to it only by the commit, so that
// an abandoned write sends nothing.

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/write_target.h"

namespace platform {

// Starts replacing the new or regular file `target`. An existing file keeps
// its mode, and its owner where this process may give it; a new file gets
// 0666 less the umask. A file that may not be written is refused.
// `count` numbers the temporary files of the caller.
Status startReplacing(const WriteTarget& target, std::string_view name, unsigned& count,
                      std::unique_ptr<FileWriter>& writer);

// Opens the stream at `path` for writing at its end.
Status startStream(const std::string& path, std::string_view name,
                   std::unique_ptr<FileWriter>& writer);

}  // namespace platform
