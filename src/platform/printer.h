#pragma once
// The printer: one print job at a time, fed line by line. A failure's
// condition tells which of the three faults a print command knows stopped
// it: out of paper, an input/output error or a time-out.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform {

// How long the printer may take to answer one request, to take one line, or
// to take a finished job, before it counts as not answering (TimedOut).
constexpr std::chrono::milliseconds defaultPrinterPatience{5000};

class Printer {
  public:
    virtual ~Printer() = default;

    // Starts a job at `destination`: a queue of the printing service (empty:
    // its default queue), a printer device file ("/dev/usb/lp0"), or
    // "file:PATH". A job is finished before the next one starts. Fails when
    // no job could be started, always for a destination that cannot be
    // reached.
    virtual Status startJob(const std::string& destination) = 0;

    // Sends one line of text; the printer adds the line end it needs. Fails
    // when the line did not reach the printer; once a job has failed, with
    // the fault that ended it.
    virtual Status writeLine(std::string_view line) = 0;

    // Ends the job with what was written and waits (within the patience) for
    // the printer to take it. Fails when it did not.
    virtual Status finishJob() = 0;
};

// The printers of this machine: each job goes to the destination it is
// started with, a printer of the system's printing service or "file:PATH".
std::unique_ptr<Printer> systemPrinter(std::chrono::milliseconds patience = defaultPrinterPatience);

// The fault `condition` (OutOfPaper, IoError or TimedOut) of the printer at
// `destination`, in the words of that fault.
Status printerFault(Condition condition, std::string_view destination);

}  // namespace platform
