#pragma once
// A directory in memory for tests, with failures that can be injected per
// operation ("the next write fails with disk full", "the commit fails with
// not ready") for the conditions a test cannot make on a real disk.

#include <array>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace testkit {

enum class FileOperation { List, Read, Create, Write, Commit, Remove, Probe };

class FakeFileSystem final : public platform::FileSystem {
  public:
    struct File {
        std::string name;
        std::string contents;
    };

    // Adds a file at the end of the directory, or replaces the contents of
    // the file of that name in its place.
    void put(std::string_view name, std::string contents);
    // The file of that name (letter case counts), or nullptr.
    const File* find(std::string_view name) const;
    // Every file, in directory order.
    const std::vector<File>& files() const { return files_; }

    // The call of `operation` that follows `after` successful calls of it
    // fails with `condition`; later calls succeed again. A new fault for the
    // same operation replaces one still pending.
    void failNext(FileOperation operation, platform::FileCondition condition, int after = 0);

    platform::FileStatus list(std::string_view pattern, std::vector<std::string>& names) override;
    platform::FileStatus read(std::string_view name, std::string& contents) override;
    platform::FileStatus create(std::string_view name,
                                std::unique_ptr<platform::FileWriter>& writer) override;
    platform::FileStatus remove(std::string_view name) override;
    platform::FileStatus probe(std::string_view name) override;

    // The injected failure due now for `operation` on `name`, if any (ok
    // otherwise). Counts the call.
    platform::FileStatus takeFault(FileOperation operation, std::string_view name);

  private:
    struct Fault {
        bool pending = false;
        platform::FileCondition condition = platform::FileCondition::Ok;
        int after = 0;
    };

    std::vector<File> files_;
    std::array<Fault, static_cast<std::size_t>(FileOperation::Probe) + 1> faults_{};
};

}  // namespace testkit
