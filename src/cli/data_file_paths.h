#pragma once
// Data files named by any path, for the subcommands.

#include <string>

#include "core/radio_data.h"

namespace cli {

enum class LoadResult { Loaded, NotDataFile, Unreadable };

// Reads the data file at path into data, which starts from the start-up
// defaults. Unreadable sets error.
LoadResult loadDataFileAt(const std::string& path, core::RadioData& data,
                          core::SessionState& session, std::string& error);

// Writes the data file of data at path, in full or not at all: the text goes
// to a file beside it that replaces it only when complete.
bool saveDataFileAt(const std::string& path, const core::RadioData& data, std::string& error);

}  // namespace cli
