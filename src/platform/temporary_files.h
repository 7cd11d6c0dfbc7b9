#pragma once
// The names of the temporary files in which files are written before they
// replace their targets.

#include <sys/types.h>

#include <string>

namespace platform {

// ".zorvin-PID-N.tmp": hidden, matched by no data file pattern, and new for
// each `count` of the process `pid`.
std::string temporaryFileName(pid_t pid, unsigned count);

}  // namespace platform
