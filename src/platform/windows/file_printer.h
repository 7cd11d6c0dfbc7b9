#pragma once
// A print job written into a file, "file:PATH": created or emptied, each
// line ended by a line feed, the same file that a POSIX system writes.

#include <string>

#include "platform/printer.h"

namespace platform {

class FilePrinter final : public Printer {
  public:
    FilePrinter() = default;
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    // `destination` is "file:PATH".
    Status startJob(const std::string& destination) override;
    Status writeLine(std::string_view line) override;
    Status finishJob() override;

  private:
    Status fail(Status fault);
    Status afterFailure() const;
    void closeFile();

    int fd_ = -1;
    std::string path_;  // the file of the job
    Status fault_;      // what ended the last job early
};

}  // namespace platform
