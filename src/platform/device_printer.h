#pragma once
// A print job written straight into a file: a printer device file
// ("/dev/usb/lp0", "/dev/lp0"), which must exist and gets CR LF line ends as a
// printer driven without a spooler needs, or "file:PATH", which is created or
// emptied and gets the system's LF line ends.

#include <string>

#include "platform/printer.h"

namespace platform {

class DevicePrinter final : public Printer {
  public:
    explicit DevicePrinter(std::chrono::milliseconds patience = defaultPrinterPatience)
        : patience_(patience) {}
    ~DevicePrinter() override;
    DevicePrinter(const DevicePrinter&) = delete;
    DevicePrinter& operator=(const DevicePrinter&) = delete;

    Status startJob(const std::string& destination) override;
    Status writeLine(std::string_view line) override;
    Status finishJob() override;

  private:
    Status fail(Status fault);
    Status afterFailure() const;
    Status write(std::string_view bytes);
    Condition deviceFault() const;
    void closeDevice();

    std::chrono::milliseconds patience_;
    int fd_ = -1;
    std::string path_;  // the file of the job
    const char* lineEnd_ = "\r\n";
    Status fault_;  // what ended the last job early
};

}  // namespace platform
