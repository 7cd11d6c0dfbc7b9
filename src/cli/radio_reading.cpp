/*
 * Runs one radio read from port set-up to exit status, for the subcommands that need the radio's
 * data. The steps depend on each other: the trace is started before the line is opened, and data
 * is reset before the transfer fills it. Progress reaches the view through a hook that readRadio
 * calls. Nothing is thrown or retried here; each failure is printed and comes back as a nonzero
 * status.
 */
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

int readRadioOnPort(const CommandSyntax& syntax, const ParsedArguments& args,
                    const std::string& device, radio::RadioData& data) {
    CommandPorts ports;
    if (const int traced = startTrace(ports, syntax, args); traced != 0) return traced;
    if (!radiolink::serialInit(ports.line, ports.ports, device)) {
        return commandFailure(syntax, withQuotedName(ports.line.failure.reason, device));
    }
    radio::SessionState session;
    radio::resetRadioData(data, session);
    printErrorAbout(device, "Waiting for the radio...");
    ReadProgressView progress(ports.clock, stderr, platform::standardErrorIsTerminal());
    radiolink::TransferHooks hooks;
    // The lambda holds progress by reference, so the view has to outlive the readRadio call that
    // uses these hooks.
    hooks.progress = [&progress](int done, int total) { progress.update(done, total); };
    const radiolink::ReadOutcome outcome = radiolink::readRadio(data, session, ports.line, hooks);
    // Ends the self-updating line first, so that a failure message starts on a line of its own.
    progress.end();
    if (outcome == radiolink::ReadOutcome::Received) return 0;
    const platform::Status& why = ports.line.failure;
    // A read can fail while the line itself reports no failure; then there is no reason to add to
    // the message.
    printErrorAbout(device, why.ok()
                                ? "Communication failed"
                                : "Communication failed: " + withQuotedName(why.reason, device));
    return 1;
}

}  // namespace cli
