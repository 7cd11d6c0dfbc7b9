#pragma once
// The printer the program prints on: each job goes to the destination it is
// started with, a queue of the printing service or a file (see Printer).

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
