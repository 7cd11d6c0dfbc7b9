/*
 * Runs one programRadio per line, each in its own thread, and gathers the outcomes by port index.
 */
#include "link/fleet_program.h"

#include <thread>

namespace radiolink {

std::vector<ProgramOutcome> programFleet(const radio::RadioData& data,
                                         const std::vector<SerialLine*>& lines,
                                         const FleetProgress& progress) {
    std::vector<ProgramOutcome> outcomes(lines.size(), ProgramOutcome::Sent);
    std::vector<std::jthread> senders;
    senders.reserve(lines.size());
    for (size_t port = 0; port < lines.size(); ++port) {
        // The port is captured by value because the loop variable changes while threads run.
        senders.emplace_back([&, port] {
            TransferHooks hooks;
            if (progress)
                hooks.progress = [&, port](int pass, int block) { progress(port, pass, block); };
            // Each thread writes only its own, preallocated element, so no lock is needed.
            outcomes[port] = programRadio(data, *lines[port], hooks);
        });
    }
    senders.clear();  // each joins as it goes
    return outcomes;
}

}  // namespace radiolink
