#pragma once
// A printer for tests: it keeps what each job printed and fails on demand.

#include <string>
#include <vector>

#include "platform/printer.h"

namespace testkit {

class FakePrinter final : public platform::Printer {
  public:
    // Set by the test: the call that fails first (startJob, the write of line
    // failFromLine and every later write, or finishJob), and what status()
    // answers from then on. Ok makes the failure one that names no fault.
    bool failStart = false;
    int failFromLine = -1;  // counted from 0 in the job, the printer test line included
    bool failFinish = false;
    platform::PrinterStatus fault = platform::PrinterStatus::OutOfPaper;

    // Seen by the test.
    std::string destination;
    std::vector<std::string> lines;  // the lines of the last job that reached the printer
    int jobs = 0;
    int writes = 0;  // attempts in the last job, failed ones included
    bool finished = false;
    int statusQueries = 0;

    bool startJob(const std::string& dest) override {
        destination = dest;
        lines.clear();
        writes = 0;
        finished = false;
        ++jobs;
        failed_ = failStart;
        return !failStart;
    }
    bool writeLine(std::string_view line) override {
        const int index = writes++;
        // Nothing reaches a printer whose job did not start.
        if (failStart || (failFromLine >= 0 && index >= failFromLine)) return fail();
        lines.emplace_back(line);
        return true;
    }
    bool finishJob() override {
        finished = true;
        return failFinish ? fail() : !failStart;
    }
    platform::PrinterStatus status() override {
        ++statusQueries;
        return failed_ ? fault : platform::PrinterStatus::Ok;
    }

  private:
    bool fail() {
        failed_ = true;
        return false;
    }
    bool failed_ = false;
};

}  // namespace testkit
