#pragma once
// Program of several radios at once: one paced stream per port, each sent
// from a thread of its own with its own pause deadlines, so that a slow or
// failing port holds up none of the others and each keeps the pace of a
// Program of one.

#include <cstddef>
#include <functional>
#include <vector>

#include "link/serial.h"
#include "link/transfers.h"
#include "radio/radio_data.h"

namespace radiolink {

// After each block sent on lines[port]: the pass (1 to 100) and block (1 to
// 16). Called from the port's thread, so it must be safe to call from
// several threads at once.
using FleetProgress = std::function<void(size_t port, int pass, int block)>;

// Programs the radio on every line (each set up, sharing a clock that is
// safe to use from several threads) with the image of data, as
// programRadio does. Returns once every line is done, with each line's
// outcome in the order of `lines`: Sent or DeviceFailed (line.failure says
// why).
std::vector<ProgramOutcome> programFleet(const radio::RadioData& data,
                                         const std::vector<SerialLine*>& lines,
                                         const FleetProgress& progress);

}  // namespace radiolink
