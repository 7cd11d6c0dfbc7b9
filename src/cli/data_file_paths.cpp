/*
 * Moves whole data files between a path and memory, leaving their format to the core functions.
 * Loading resets the caller's data and session before it opens the file, so the old contents are
 * gone even when the result is Unreadable.
 */
#include "cli/data_file_paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/data_file.h"

namespace cli {
namespace {

// Far more than any data file holds; the reader never needs more.
constexpr std::streamsize maxFileBytes = 1 << 20;

}  // namespace

LoadResult loadDataFileAt(const std::string& path, core::RadioData& data,
                          core::SessionState& session, std::string& error) {
    core::resetRadioData(data, session);
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(maxFileBytes), '\0');
    if (in) in.read(bytes.data(), maxFileBytes);
    // A file shorter than the buffer sets both the fail and the end-of-file bit and is a normal
    // read; a failed open sets no end-of-file bit and is refused here.
    if (!in && !in.eof()) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return LoadResult::Unreadable;
    }
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (core::readDataFile(bytes, data, session) == core::DataFileRead::NotDataFile) {
        return LoadResult::NotDataFile;
    }
    return LoadResult::Loaded;
}

bool saveDataFileAt(const std::string& path, const core::RadioData& data, std::string& error) {
    const std::string temporary = path + ".new";
    const std::string text = core::dataFileText(data);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so the test below also catches a write that fails only then,
        // as on a full disk.
        out.close();
        if (!out) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace cli
