#pragma once
// A print job on a queue of the printing service (CUPS), streamed as plain
// text. Every request goes over a connection of our own with a time-out, so a
// stalled server cannot hang the program.

#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace platform {

class ServerConnection;
struct CupsLibrary;

// What the printing service says about a queue.
struct QueueState {
    bool found = false;  // the server answered and knows the queue
    bool accepting = false;
    bool stopped = false;
    std::vector<std::string> reasons;  // printer-state-reasons
    bool answered = false;             // the server answered, whether it knows the queue or not
};

// The fault that the queue `name` in this state shows, and why: out of paper
// for a media-empty or media-needed reason, an input/output error when it is
// stopped, a time-out when no server answers, the queue is missing or it
// refuses jobs; ok for a queue that can print.
Status queueFault(const QueueState& queue, const std::string& name);

class CupsPrinter final : public Printer {
  public:
    explicit CupsPrinter(std::chrono::milliseconds patience = defaultPrinterPatience);
    ~CupsPrinter() override;
    CupsPrinter(const CupsPrinter&) = delete;
    CupsPrinter& operator=(const CupsPrinter&) = delete;

    // `destination` is a queue name, or empty for the default queue.
    Status startJob(const std::string& destination) override;
    Status writeLine(std::string_view line) override;
    Status finishJob() override;

  private:
    Status fail(Condition fault, std::string_view reason);
    Status fail(Status fault);
    Status afterFailure() const;
    Status connectionFault();
    void closeJob();
    QueueState queryQueue();
    int jobState();

    std::chrono::milliseconds patience_;
    const CupsLibrary* cups_ = nullptr;  // loaded by the first job
    std::string queue_;
    std::unique_ptr<ServerConnection> job_;  // carries the job's document
    int jobId_ = 0;
    Status fault_;  // what ended the last job early
};

}  // namespace platform
