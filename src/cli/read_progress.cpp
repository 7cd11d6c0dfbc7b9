#include "cli/read_progress.h"

#include "link/transfer_progress.h"

namespace cli {

ReadProgressView::ReadProgressView(platform::Clock& clock, std::FILE* stream, bool terminal)
    : clock_(clock), start_(clock.now()), stream_(stream), terminal_(terminal), line_(stream) {}

void ReadProgressView::update(int done, int total) {
    if (terminal_) {
        line_.show(
            radiolink::progressText(radiolink::readProgress(done, total, clock_.now() - start_)));
        return;
    }
    // The three bytes of the start came before the first count.
    if (done == 4) std::fputs("receiving\n", stream_);
    if (done == total) std::fprintf(stream_, "%d bytes received\n", total);
}

}  // namespace cli
