#pragma once
// The printers of a POSIX machine (see systemPrinter): each job goes to the
// destination it is started with, a queue of the printing service (CUPS), a
// printer device file or a file.

#include "platform/cups_printer.h"
#include "platform/device_printer.h"

namespace platform {

class SystemPrinter final : public Printer {
  public:
    explicit SystemPrinter(std::chrono::milliseconds patience = defaultPrinterPatience)
        : queue_(patience), device_(patience) {}

    Status startJob(const std::string& destination) override;
    Status writeLine(std::string_view line) override;
    Status finishJob() override;

  private:
    CupsPrinter queue_;
    DevicePrinter device_;
    Printer* current_ = nullptr;  // the one the last job was started on
};

}  // namespace platform
