#pragma once
// How the Windows file system writes a file: the data go to a temporary file
// in the target's own directory, which is flushed and moved over the target
// in one step when complete. Until then the temporary file is marked for
// deletion, so that the system deletes it as soon as its handle closes:
// nothing stays behind however the writing ends, by an abort, a failure, or
// the end of the process (Ctrl-C, Ctrl-Break, the console window closed, the
// process ended from outside).

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

// Starts writing the file at `target`, a path with a directory part.
// `existing` tells that a file is there to be replaced: it keeps its
// attributes and security. `count` numbers the temporary files of the
// caller; the status names `name`.
Status startReplacing(const std::wstring& target, bool existing, std::string_view name,
                      unsigned& count, std::unique_ptr<FileWriter>& writer);

}  // namespace platform
