#pragma once
// The temporary files in which files are written before they replace their
// targets: their names, which tell the process that made them, and the
// removal of those that an ended process left behind.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace platform {

// ".zorvin-PID-N.tmp": hidden, matched by no data file pattern, and new for
// each `count` of the process `pid`.
std::string temporaryFileName(pid_t pid, unsigned count);

// The process that made the temporary file `name`, or 0 when `name` is not
// the name of a temporary file.
pid_t temporaryFileMaker(std::string_view name);

// How long a temporary file must have been left unchanged before it can be
// taken for stale: a process id names a process of this system only, and a
// save from another (a container, another host sharing the directory) must
// not lose its file while it writes.
inline constexpr std::chrono::seconds staleTemporaryFileAge{10 * 60};

// Removes the temporary files in `directory` whose makers have ended (no
// process of that id exists here) and which are at least
// staleTemporaryFileAge old. Those of running processes, this one among
// them, and younger ones stay. Best effort: what cannot be examined or
// removed stays too.
void removeStaleTemporaryFiles(const std::string& directory);

}  // namespace platform
