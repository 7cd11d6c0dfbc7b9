#pragma once
// How far a transfer has come, in words for a progress line or a terminal's
// title: the pass (Program only), the bytes, the time taken and the time
// left at the pace so far.

#include <string>

#include "platform/clock.h"

namespace radiolink {

struct TransferProgress {
    int pass = 0;   // Program: the pass under way, 1 to programPasses; 0 for a Read
    int bytes = 0;  // sent or received so far
    int totalBytes = 0;
    platform::Nanoseconds elapsed{0};
};

// Program after block `block` (1 to 16) of pass `pass` (1 to 100).
TransferProgress programProgress(int pass, int block, platform::Nanoseconds elapsed);
// Read after `done` of `total` wire bytes.
TransferProgress readProgress(int done, int total, platform::Nanoseconds elapsed);

// "pass 12 of 100, 6580 of 56000 bytes, 1:04 elapsed, 4:21 left" (a Read
// without the pass), minutes and seconds; the time left is unknown, "-:--",
// before the first byte.
std::string progressText(const TransferProgress& progress);

}  // namespace radiolink
