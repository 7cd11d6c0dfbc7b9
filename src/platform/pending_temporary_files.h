#pragma once
// The files that go with this process: the temporary files it is writing and
// the lock files of the ports it holds (see port_lock_file.h). They are
// removed when the process is ended by SIGTERM, SIGHUP, SIGINT or SIGQUIT,
// and when it exits without having removed them itself. While a file is
// pending, those signals (unless ignored) first unlink every pending name,
// which was prepared when the file was made, and then take the course they
// had before: the default, or the terminal session's restore (see
// terminal_signals.h). The same holds for the command line and the
// full-screen program. A process made by fork removes none of its parent's
// files.
//
// At most maxPendingFiles are protected at a time; a file beyond that is
// still made, and what a signal leaves of it is removed as a stale file
// later: a temporary file at a later save into its directory (see
// temporary_files.h), a lock file at the next open of its port.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform {

constexpr std::size_t maxPendingFiles = 64;

// Creates the new file `path` (exclusively, with `mode` less the umask) and
// registers it as pending, with no signal handled in between. Returns the
// descriptor, or -1 with errno set.
int createPendingFile(const std::string& path, mode_t mode);

// Makes `path` a new hard link of the file `existing` and registers it as
// pending, with no signal handled in between. Returns 0, or -1 with errno
// set (EEXIST when `path` is there already).
int linkPendingFile(const std::string& existing, const std::string& path);

// The pending file `path` has been renamed or removed: no signal removes it
// any more.
void forgetPendingFile(const std::string& path);

// Removes the pending file `path` and forgets it, with no signal handled in
// between.
void removePendingFile(const std::string& path);

}  // namespace platform
