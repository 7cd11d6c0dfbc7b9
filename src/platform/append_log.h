#pragma once
// A file that takes lines at its end, each with one write, so that a program
// that dies loses at most the line being written and the lines of several
// threads never mix.

#include <memory>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform {

class AppendLog {
  public:
    // Opens (or creates) the file at path, emptied when it is a regular
    // file, for appending. `log` is set only when the status is ok.
    static Status open(const std::string& path, std::unique_ptr<AppendLog>& log);
    ~AppendLog();
    AppendLog(const AppendLog&) = delete;
    AppendLog& operator=(const AppendLog&) = delete;

    // Adds `line` (which ends with its own line feed) to the end of the file.
    // A failure to write is not told: the log must never stop the work it
    // records.
    void append(std::string_view line);

  private:
    explicit AppendLog(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
