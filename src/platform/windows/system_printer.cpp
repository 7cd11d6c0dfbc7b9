// The printers of a Windows machine: "file:PATH" is a file, anything else the
// name of a printer of the print spooler (empty: the default printer).
#include <memory>

#include "platform/printer.h"
#include "platform/windows/file_printer.h"
#include "platform/windows/gdi_printer.h"

namespace platform {
namespace {

class SystemPrinter final : public Printer {
  public:
    explicit SystemPrinter(std::chrono::milliseconds patience) : spooler_(patience) {}

    Status startJob(const std::string& destination) override {
        current_ = destination.starts_with("file:") ? static_cast<Printer*>(&file_) : &spooler_;
        return current_->startJob(destination);
    }
    Status writeLine(std::string_view line) override {
        return current_ ? current_->writeLine(line) : noJob();
    }
    Status finishJob() override { return current_ ? current_->finishJob() : noJob(); }

  private:
    // Before the first job there is no printer to answer.
    static Status noJob() { return printerFault(Condition::TimedOut, ""); }

    GdiPrinter spooler_;
    FilePrinter file_;
    Printer* current_ = nullptr;  // the one the last job was started on
};

}  // namespace

std::unique_ptr<Printer> systemPrinter(std::chrono::milliseconds patience) {
    return std::make_unique<SystemPrinter>(patience);
}

}  // namespace platform
