#pragma once
// The file system of the machine: the files of one directory, the current
// one unless told otherwise.

#include <string>

#include "platform/file_system.h"

namespace platform {

class PosixFileSystem final : public FileSystem {
  public:
    explicit PosixFileSystem(std::string directory = ".");

    FileStatus list(std::string_view pattern, std::vector<std::string>& names) override;
    FileStatus read(std::string_view name, std::string& contents) override;
    FileStatus create(std::string_view name, std::unique_ptr<FileWriter>& writer) override;
    FileStatus remove(std::string_view name) override;
    FileStatus probe(std::string_view name) override;

  private:
    std::string pathOf(std::string_view name) const;

    std::string directory_;
    unsigned temporaryCount_ = 0;  // makes each temporary file name new
};

// The class of an errno value.
FileCondition conditionOfErrno(int error);

}  // namespace platform
