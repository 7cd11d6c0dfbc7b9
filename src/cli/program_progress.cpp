/*
 * Merges the progress of ports that send in parallel into one display: under the mutex each update
 * becomes a byte count, and only a count above the highest so far of any port is shown.
 */
#include "cli/program_progress.h"

#include <algorithm>

#include "link/transfer_progress.h"
#include "link/transfers.h"
#include "radio/wire_form.h"

namespace cli {

ProgramProgressView::ProgramProgressView(platform::Clock& clock, size_t ports, std::FILE* stream,
                                         bool terminal)
    : clock_(clock),
      start_(clock.now()),
      bytes_(ports, 0),
      stream_(stream),
      terminal_(terminal),
      line_(stream) {}

void ProgramProgressView::update(size_t port, int pass, int block) {
    const std::lock_guard lock(mutex_);
    const radiolink::TransferProgress p =
        radiolink::programProgress(pass, block, clock_.now() - start_);
    // Taken before this port's own count is stored, or no update could ever exceed it. With counts
    // of 300 and 200, the second port shows nothing at 250 or 300 and is shown at 310.
    const int ahead = *std::max_element(bytes_.begin(), bytes_.end());
    bytes_[port] = p.bytes;
    if (p.bytes <= ahead) return;  // another port has shown as much
    if (terminal_) {
        line_.show(radiolink::progressText(p));
    } else if (block == radio::wireBlockCount) {
        std::fprintf(stream_, "pass %d of %d sent\n", pass, radiolink::programPasses);
    }
}

void ProgramProgressView::end() {
    const std::lock_guard lock(mutex_);
    line_.end();
}

}  // namespace cli
