#pragma once
// The temporary files this process is writing, and their removal when the
// process is ended by SIGTERM, SIGHUP, SIGINT or SIGQUIT before they are
// complete. While a file is pending, those signals (unless ignored) first
// unlink every pending name, which was prepared when the file was made, and
// then take the course they had before: the default, or the terminal
// session's restore (see terminal_signals.h). The same holds for the
// command line and the full-screen program.
//
// At most maxPendingFiles are protected at a time; a file beyond that is
// still written, and what a signal leaves of it is removed as a stale file
// at a later save into its directory (see temporary_files.h).

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform {

constexpr std::size_t maxPendingFiles = 8;

// Creates the new file `path` (exclusively, with `mode` less the umask) and
// registers it as pending, with no signal handled in between. Returns the
// descriptor, or -1 with errno set.
int createPendingFile(const std::string& path, mode_t mode);

// The pending file `path` has been renamed or removed: no signal removes it
// any more.
void forgetPendingFile(const std::string& path);

}  // namespace platform
