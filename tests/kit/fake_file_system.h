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
    void failNext(FileOperation operation, platform::Condition condition, int after = 0);

    platform::Status list(std::string_view pattern, std::vector<std::string>& names) override;
    platform::Status read(std::string_view name, std::string& contents) override;
    platform::Status create(std::string_view name,
                            std::unique_ptr<platform::FileWriter>& writer) override;
    platform::Status remove(std::string_view name) override;
    platform::Status probe(std::string_view name) override;

    // The injected failure due now for `operation` on `name`, if any (ok
    // otherwise). Counts the call.
    platform::Status takeFault(FileOperation operation, std::string_view name);

  private:
    struct Fault {
        bool pending = false;
        platform::Condition condition = platform::Condition::Ok;
        int after = 0;
    };

    std::vector<File> files_;
    std::array<Fault, static_cast<std::size_t>(FileOperation::Probe) + 1> faults_{};
};

}  // namespace testkit
