#pragma once
// Whole files and data files named by a path on the command line, read and
// written through the platform's file system (the directory part chooses its
// directory); "-" names standard input to read and standard output to write.
// Failures are told on standard error in the form of messages.h, naming the
// path as quotedName shows it.

#include <string>
#include <string_view>

#include "cli/messages.h"
#include "radio/radio_data.h"

namespace cli {

// Reads the whole file at `path`; a file of more than the file system's read
// limit (platform::maxReadSize) is refused, naming its size and the limit. On
// failure prints the reason, naming the path, and returns false.
bool readPathFile(const std::string& path, std::string& contents);

// Writes `bytes` to the file at `path` in full or not at all. On failure
// prints the reason and returns false.
bool writePathFile(const std::string& path, std::string_view bytes);

// Reads the data file at `path` into `data`, which starts from the start-up
// defaults. On failure prints the reason (for a file that is not a data
// file "PATH: This is not data file of ZORVIN radio") and returns false.
bool loadDataFileAt(const std::string& path, radio::RadioData& data, radio::SessionState& session);

// Writes the data file of `data` at `path` in full or not at all.
bool saveDataFileAt(const std::string& path, const radio::RadioData& data);

// How messages name the file to read at `path`: "standard input" for "-".
std::string inputName(const std::string& path);

}  // namespace cli
