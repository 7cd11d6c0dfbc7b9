#pragma once
// The memory of a simulated radio kept in a file: the 256 bytes of the radio
// image, read and written through the platform's file services, so that what
// a Program stored there is still there for a later Read.

#include <functional>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/status.h"
#include "radio/radio_image.h"

namespace radiolink {

// The file services of the directory at a path ("." for the current one).
using DirectoryFiles =
    std::function<std::unique_ptr<platform::FileSystem>(const std::string& directory)>;

class RadioMemoryFile {
  public:
    // Reads the memory in the file at `path`; a missing file is made, holding
    // the memory of a radio that was never programmed. A file of another
    // size is no radio memory and is refused, as is a file that cannot be
    // read or made; the status names the file.
    static platform::Status open(const DirectoryFiles& files, const std::string& path,
                                 std::unique_ptr<RadioMemoryFile>& memoryFile);

    const radio::RadioImage& memory() const { return memory_; }
    // Keeps `memory` in the file, written in full or not at all; a memory
    // that the file already holds is not written again.
    platform::Status store(const radio::RadioImage& memory);

  private:
    RadioMemoryFile(std::unique_ptr<platform::FileSystem> directory, std::string name,
                    const radio::RadioImage& memory);

    std::unique_ptr<platform::FileSystem> directory_;
    std::string name_;
    radio::RadioImage memory_;
};

}  // namespace radiolink
