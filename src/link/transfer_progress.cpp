/*
 * Turns the state of a Program or a Read into byte counts and those into one line of text with an
 * estimate of the time left.
 */
#include "link/transfer_progress.h"

#include <cstdio>

#include "link/transfers.h"
#include "radio/wire_form.h"

namespace radiolink {
namespace {

// Minutes are not carried into hours: 3700 s gives "61:40".
std::string minutesAndSeconds(int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

int64_t wholeSeconds(platform::Nanoseconds d) {
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}

}  // namespace

// block counts the blocks done in this pass: pass 2, block 5 gives (16 + 5) * 35 = 735 bytes.
TransferProgress programProgress(int pass, int block, platform::Nanoseconds elapsed) {
    return {pass, ((pass - 1) * radio::wireBlockCount + block) * radio::wireBlockSize,
            programPasses * radio::wireStreamSize, elapsed};
}

// Pass 0 makes progressText() leave out the pass.
TransferProgress readProgress(int done, int total, platform::Nanoseconds elapsed) {
    return {0, done, total, elapsed};
}

// Assumes the rest goes at the average speed so far: 140 of 560 bytes in 1 s leave 1 s * 420 / 140
// = 3 s. With no bytes done there is nothing to divide by, hence the dashes.
std::string progressText(const TransferProgress& p) {
    std::string text;
    if (p.pass > 0)
        text = "pass " + std::to_string(p.pass) + " of " + std::to_string(programPasses) + ", ";
    text += std::to_string(p.bytes) + " of " + std::to_string(p.totalBytes) + " bytes, ";
    text += minutesAndSeconds(wholeSeconds(p.elapsed)) + " elapsed, ";
    // Rounded up, so that the last second counts down to 0:00 only at the end.
    const std::string left =
        p.bytes > 0
            ? minutesAndSeconds(wholeSeconds(p.elapsed * (p.totalBytes - p.bytes) / p.bytes +
                                             std::chrono::seconds(1) - platform::Nanoseconds(1)))
            : "-:--";
    return text + left + " left";
}

}  // namespace radiolink
