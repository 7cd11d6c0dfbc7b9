#pragma once
// The file system of the machine: the files of one directory, the current
// one unless told otherwise. A file is written as file_writers.h says; a
// write also removes the temporary files that ended processes left in the
// target's directory.

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace platform {

class PosixFileSystem final : public FileSystem {
  public:
    explicit PosixFileSystem(std::string directory = ".");

    Status list(std::string_view pattern, std::vector<std::string>& names) override;
    Status read(std::string_view name, std::string& contents) override;
    Status create(std::string_view name, std::unique_ptr<FileWriter>& writer) override;
    Status remove(std::string_view name) override;
    Status probe(std::string_view name) override;

  private:
    std::string pathOf(std::string_view name) const;

    std::string directory_;
    unsigned temporaryCount_ = 0;  // makes each temporary file name new
};

}  // namespace platform
