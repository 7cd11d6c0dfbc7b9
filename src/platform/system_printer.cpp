#include "platform/system_printer.h"

namespace platform {

bool SystemPrinter::startJob(const std::string& destination) {
    // Queue names never contain a slash; paths and file: destinations do, or
    // start with the prefix.
    const bool isFile =
        destination.starts_with("file:") || destination.find('/') != std::string::npos;
    current_ = isFile ? static_cast<Printer*>(&device_) : &queue_;
    return current_->startJob(destination);
}

bool SystemPrinter::writeLine(std::string_view line) {
    return current_ && current_->writeLine(line);
}

bool SystemPrinter::finishJob() {
    return current_ && current_->finishJob();
}

PrinterStatus SystemPrinter::status() {
    return current_ ? current_->status() : PrinterStatus::TimeOut;
}

}  // namespace platform
