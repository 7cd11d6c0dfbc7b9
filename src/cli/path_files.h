#pragma once
// Whole files named by a path on the command line, read and written through
// the platform's file system (the directory part chooses its directory), and
// the messages the subcommands print on standard error.

#include <string>
#include <string_view>

namespace cli {

// Prints "zorvin: " and the message, ended by a line feed, on standard error.
void printError(std::string_view message);

// Reads the file at `path` (at most the file system's read limit). On failure
// prints the reason, naming the path, and returns false.
bool readPathFile(const std::string& path, std::string& contents);

// Writes `bytes` to the file at `path` in full or not at all, or to standard
// output when `path` is "-". On failure prints the reason and returns false.
bool writePathFile(const std::string& path, std::string_view bytes);

}  // namespace cli
