#pragma once
// The printer: one print job at a time, fed line by line, and a status query
// that tells the three faults a print command knows from a working printer.

#include <chrono>
#include <string>
#include <string_view>

namespace platform {

enum class PrinterStatus { Ok, OutOfPaper, IoError, TimeOut };

// How long the printer may take to answer one request, to take one line, or
// to take a finished job, before it counts as not answering (TimeOut).
constexpr std::chrono::milliseconds defaultPrinterPatience{5000};

class Printer {
  public:
    virtual ~Printer() = default;

    // Starts a job at `destination`: a queue of the printing service (empty:
    // its default queue), a printer device file ("/dev/usb/lp0"), or
    // "file:PATH". A job is finished before the next one starts.
    // False when no job could be started; status() then tells why.
    virtual bool startJob(const std::string& destination) = 0;

    // Sends one line of text; the printer adds the line end it needs.
    // False when the line did not reach the printer.
    virtual bool writeLine(std::string_view line) = 0;

    // Ends the job with what was written and waits (within the patience) for
    // the printer to take it. False when it did not.
    virtual bool finishJob() = 0;

    // After a failed call: the fault behind it. Otherwise the destination's
    // state now. Never Ok for a destination that cannot be reached.
    virtual PrinterStatus status() = 0;
};

}  // namespace platform
