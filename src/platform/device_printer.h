#pragma once
// A print job written straight into a file: a printer device file
// ("/dev/usb/lp0", "/dev/lp0"), which must exist and gets CR LF line ends as a
// printer driven without a spooler needs, or "file:PATH", which is created or
// emptied and gets the system's LF line ends.

#include "platform/printer.h"

namespace platform {

class DevicePrinter final : public Printer {
  public:
    explicit DevicePrinter(std::chrono::milliseconds patience = defaultPrinterPatience)
        : patience_(patience) {}
    ~DevicePrinter() override;
    DevicePrinter(const DevicePrinter&) = delete;
    DevicePrinter& operator=(const DevicePrinter&) = delete;

    bool startJob(const std::string& destination) override;
    bool writeLine(std::string_view line) override;
    bool finishJob() override;
    PrinterStatus status() override;

  private:
    bool fail(PrinterStatus fault);
    bool write(std::string_view bytes);
    PrinterStatus deviceFault() const;
    void closeDevice();

    std::chrono::milliseconds patience_;
    int fd_ = -1;
    const char* lineEnd_ = "\r\n";
    PrinterStatus fault_ = PrinterStatus::Ok;
};

}  // namespace platform
