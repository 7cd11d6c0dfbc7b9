#pragma once
// The progress of a Read on standard error.

#include <cstdio>

#include "cli/progress_line.h"
#include "platform/clock.h"

namespace cli {

// On a terminal one line that updates itself; elsewhere "receiving" when the
// radio's data begin and "256 bytes received" when they are complete.
class ReadProgressView {
  public:
    // The time taken counts from now.
    ReadProgressView(platform::Clock& clock, std::FILE* stream, bool terminal);

    // `done` of the `total` wire bytes have come.
    void update(int done, int total);
    // Ends the line that updated itself.
    void end() { line_.end(); }

  private:
    platform::Clock& clock_;
    platform::Nanoseconds start_;
    std::FILE* stream_;
    bool terminal_;
    ProgressLine line_;
};

}  // namespace cli
