#pragma once
// A printer for tests: it keeps what each job printed and fails on demand.

#include <string>
#include <vector>

#include "platform/printer.h"

namespace testkit {

class FakePrinter final : public platform::Printer {
  public:
    // Set by the test: the call that fails first (startJob, the write of line
    // failFromLine and every later write, or finishJob), and the condition of
    // its failure. Other makes the failure one that names no fault.
    bool failStart = false;
    int failFromLine = -1;  // counted from 0 in the job, the printer test line included
    bool failFinish = false;
    platform::Condition fault = platform::Condition::OutOfPaper;

    // Seen by the test.
    std::string destination;
    std::vector<std::string> lines;  // the lines of the last job that reached the printer
    int jobs = 0;
    int writes = 0;  // attempts in the last job, failed ones included
    bool finished = false;

    platform::Status startJob(const std::string& dest) override {
        destination = dest;
        lines.clear();
        writes = 0;
        finished = false;
        ++jobs;
        return failStart ? injected() : platform::Status{};
    }
    platform::Status writeLine(std::string_view line) override {
        const int index = writes++;
        // Nothing reaches a printer whose job did not start.
        if (failStart || (failFromLine >= 0 && index >= failFromLine)) return injected();
        lines.emplace_back(line);
        return {};
    }
    platform::Status finishJob() override {
        finished = true;
        return failStart || failFinish ? injected() : platform::Status{};
    }

  private:
    platform::Status injected() const {
        return platform::failure(fault, destination, "injected failure");
    }
};

}  // namespace testkit
