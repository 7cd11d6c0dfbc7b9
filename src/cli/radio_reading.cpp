#include "cli/radio_reading.h"

#include <cstdio>

#include "cli/command_ports.h"
#include "cli/messages.h"
#include "cli/quoted_name.h"
#include "cli/read_progress.h"
#include "link/transfers.h"
#include "platform/standard_error.h"
#include "platform/status.h"

namespace cli {

bool readRadioOnPort(const CommandSyntax& syntax, const ParsedArguments& args,
                     const std::string& device, radio::RadioData& data) {
    CommandPorts ports;
    if (!startTrace(ports, syntax, args)) return false;
    if (!radiolink::serialInit(ports.line, ports.ports, device)) {
        commandFailure(syntax, withQuotedName(ports.line.failure.reason, device));
        return false;
    }
    radio::SessionState session;
    radio::resetRadioData(data, session);
    printErrorAbout(device, "Waiting for the radio...");
    ReadProgressView progress(ports.clock, stderr, platform::standardErrorIsTerminal());
    radiolink::TransferHooks hooks;
    if (!quiet(args))
        hooks.progress = [&progress](int done, int total) { progress.update(done, total); };
    const radiolink::ReadOutcome outcome = radiolink::readRadio(data, session, ports.line, hooks);
    progress.end();
    if (outcome == radiolink::ReadOutcome::Received) return true;
    const platform::Status& why = ports.line.failure;
    printErrorAbout(device, why.ok()
                                ? "Communication failed"
                                : "Communication failed: " + withQuotedName(why.reason, device));
    return false;
}

}  // namespace cli
