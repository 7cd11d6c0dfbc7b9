/*
 * Keeps a simulated radio's memory and its file in step. Opening either reads an existing image or
 * creates a blank one, and storing rewrites the file only when the bytes have changed. The copy in
 * memory_ stands for what the file last held, and the skipped writes rely on that.
 */
#include "link/radio_memory_file.h"

#include <algorithm>
#include <string_view>

#include "link/simulated_radio.h"

namespace radiolink {
namespace {

platform::Status writeMemory(platform::FileSystem& directory, const std::string& name,
                             const radio::RadioImage& memory) {
    std::unique_ptr<platform::FileWriter> writer;
    platform::Status status = directory.create(name, writer);
    if (!status.ok()) return status;
    // The length is passed explicitly because the image is raw bytes and may contain zeros.
    status = writer->write(
        std::string_view(reinterpret_cast<const char*>(memory.data()), memory.size()));
    // Only commit completes the file; after a failed write the writer is dropped uncommitted.
    return status.ok() ? writer->commit() : status;
}

}  // namespace

// The memory given must already be what the file holds, or store would skip a write that is
// needed.
RadioMemoryFile::RadioMemoryFile(std::unique_ptr<platform::FileSystem> directory, std::string name,
                                 const radio::RadioImage& memory)
    : directory_(std::move(directory)), name_(std::move(name)), memory_(memory) {}

platform::Status RadioMemoryFile::open(const DirectoryFiles& files, const std::string& path,
                                       std::unique_ptr<RadioMemoryFile>& memoryFile) {
    const platform::PathInDirectory where = platform::splitPath(path);
    std::unique_ptr<platform::FileSystem> directory = files(where.directory);
    radio::RadioImage memory = blankRadioMemory();
    std::string contents;
    platform::Status status = directory->read(where.name, contents);
    if (status.condition == platform::Condition::NotFound) {
        // The write's status replaces NotFound, so a newly made file counts as success.
        status = writeMemory(*directory, where.name, memory);
    } else if (status.ok() && contents.size() != memory.size()) {
        status = platform::failure(platform::Condition::Other, where.name,
                                   "not a radio memory (the 256 bytes of a radio image)");
    } else if (status.ok()) {
        // The size check above guarantees that this copy exactly fills the image.
        std::copy(contents.begin(), contents.end(), memory.begin());
    }
    // The caller's pointer is left alone on failure. The constructor is private, so make_unique
    // cannot be used.
    if (status.ok())
        memoryFile.reset(new RadioMemoryFile(std::move(directory), where.name, memory));
    return status;
}

platform::Status RadioMemoryFile::store(const radio::RadioImage& memory) {
    if (memory == memory_) return {};
    const platform::Status status = writeMemory(*directory_, name_, memory);
    // Updated only after success, so storing the same image again after a failure tries the write
    // again.
    if (status.ok()) memory_ = memory;
    return status;
}

}  // namespace radiolink
