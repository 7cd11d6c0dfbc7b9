#pragma once
// The progress of a Program of one radio or several on standard error.

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <vector>

#include "cli/progress_line.h"
#include "platform/clock.h"

namespace cli {

// On a terminal one line that updates itself, with the most advanced port's
// progress: the ports keep the same pace, and one that failed must not hold
// the line up. Elsewhere a line after each pass the most advanced port
// completes, "pass N of 100 sent". Safe to call from the ports' threads.
class ProgramProgressView {
  public:
    // The time taken counts from now.
    ProgramProgressView(platform::Clock& clock, size_t ports, std::FILE* stream, bool terminal);

    // Port `port` has sent block `block` (1 to 16) of pass `pass`.
    void update(size_t port, int pass, int block);
    // Ends the line that updated itself.
    void end();

  private:
    std::mutex mutex_;
    platform::Clock& clock_;
    platform::Nanoseconds start_;
    std::vector<int> bytes_;  // sent by each port so far
    std::FILE* stream_;
    bool terminal_;
    ProgressLine line_;
};

}  // namespace cli
