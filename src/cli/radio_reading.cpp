#include "cli/radio_reading.h"

#include <cstdio>

#include "cli/command_ports.h"
#include "cli/quoted_name.h"
#include "link/transfers.h"
#include "platform/status.h"

namespace cli {

bool readRadioOnPort(const CommandSyntax& syntax, const std::string& device,
                     radio::RadioData& data) {
    CommandPorts ports;
    if (!radiolink::serialInit(ports.line, ports.ports, device)) {
        commandFailure(syntax, withQuotedName(ports.line.failure.reason, device));
        return false;
    }
    radio::SessionState session;
    radio::resetRadioData(data, session);
    std::fprintf(stderr, "Waiting for the radio on %s...\n", quotedName(device).c_str());
    radiolink::TransferHooks hooks;
    hooks.progress = [](int done, int total) {
        if (done == 4) std::fputs("receiving\n", stderr);
        if (done == total) std::fprintf(stderr, "%d bytes received\n", total);
    };
    if (radiolink::readRadio(data, session, ports.line, hooks) == radiolink::ReadOutcome::Received)
        return true;
    const platform::Status& why = ports.line.failure;
    commandFailure(syntax, why.ok()
                               ? "Communication failed"
                               : "Communication failed: " + withQuotedName(why.reason, device));
    return false;
}

}  // namespace cli
