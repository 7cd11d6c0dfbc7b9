#pragma once
// The simulated radio on the controlling side of a pseudo-terminal, as the
// radio sits on the far end of a programming cable: it listens for Program
// streams, and while nothing comes in it sends its memory over and over, as a
// radio in its send mode does, so that a Read finds a start whenever it waits.

#include <atomic>
#include <functional>
#include <string>

#include "link/simulated_radio.h"
#include "platform/clock.h"
#include "platform/pseudo_terminal.h"

namespace radiolink {

struct SimulatedRadioHooks {
    // A readable line about what was received or sent.
    std::function<void(const std::string&)> log;
    // The radio stored a new image (for keeping the memory in a file).
    std::function<void(const radio::RadioImage&)> stored;
};

// Ticks without a received byte after which a Program stream counts as ended
// and the radio goes back to sending (about 1 s).
constexpr int64_t simulatedRadioQuietTicks = 18;

// Serves until stop is set. Paced on clock: a byte pause between the bytes it
// sends, simulatedRadioQuietTicks between two sendings; after a stalled start
// twice the byte time-out, so that the reader gives up first.
void serveSimulatedRadio(platform::PseudoTerminal& line, SimulatedRadio& radio,
                         platform::Clock& clock, SendBehaviour behaviour,
                         const SimulatedRadioHooks& hooks, const std::atomic<bool>& stop);

}  // namespace radiolink
