#pragma once
// A file that takes lines at its end, each whole or not at all, so that a
// program that dies loses at most the line being written, the lines of
// several threads never mix, and what was in the file before stays.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"
#include "platform/status.h"

namespace platform {

class AppendLog {
  public:
    // Opens the file at path for appending, creating it when it is not
    // there; an existing file is never emptied. `log` is set only when the
    // status is ok.
    static Status open(const std::string& path, std::unique_ptr<AppendLog>& log);
    ~AppendLog();
    AppendLog(const AppendLog&) = delete;
    AppendLog& operator=(const AppendLog&) = delete;

    // The file that was opened, to tell it from the other files of a command.
    std::optional<FileIdentity> identity() const { return identityOf(fd_); }

    // Closes the log and removes its file if open() created it, for a log
    // refused before anything was written to it.
    void discard();

    // Adds `line` (which ends with its own line feed) to the end of the file
    // with one write. When the system takes only part of it (a full disk),
    // the rest is tried, and if that fails too, what was written of the line
    // is cut off again where no other writer came after it, and the failure
    // is returned: the file then ends with the last whole line. Not safe to
    // call from several threads at once.
    Status append(std::string_view line);

  private:
    AppendLog(int fd, std::string path, bool created)
        : fd_(fd), path_(std::move(path)), created_(created) {}
    int fd_;
    std::string path_;
    bool created_;
};

}  // namespace platform
