#pragma once
// The program's command-line arguments.

#include <string>
#include <vector>

namespace platform {

// The arguments, the program's name first, as UTF-8 texts. On POSIX systems
// they are argv as it came; on Windows argv holds them in the ANSI code page,
// which cannot hold every file name, so they come from the wide command line.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace platform
