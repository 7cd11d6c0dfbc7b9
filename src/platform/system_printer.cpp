#include "platform/system_printer.h"

namespace platform {
namespace {

// Before the first job there is no printer to answer.
Status noJob() {
    return printerFault(Condition::TimedOut, "");
}

}  // namespace

Status SystemPrinter::startJob(const std::string& destination) {
    // Queue names never contain a slash; paths and file: destinations do, or
    // start with the prefix.
    const bool isFile =
        destination.starts_with("file:") || destination.find('/') != std::string::npos;
    current_ = isFile ? static_cast<Printer*>(&device_) : &queue_;
    return current_->startJob(destination);
}

Status SystemPrinter::writeLine(std::string_view line) {
    return current_ ? current_->writeLine(line) : noJob();
}

Status SystemPrinter::finishJob() {
    return current_ ? current_->finishJob() : noJob();
}

std::unique_ptr<Printer> systemPrinter(std::chrono::milliseconds patience) {
    return std::make_unique<SystemPrinter>(patience);
}

}  // namespace platform
