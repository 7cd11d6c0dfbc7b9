#include "cli/read_command.h"

#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/command_ports.h"
#include "cli/messages.h"
#include "cli/path_files.h"
#include "cli/quoted_name.h"
#include "cli/read_progress.h"
#include "link/transfers.h"
#include "platform/standard_error.h"
#include "platform/status.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "read",
    std::string(
        "Usage: zorvin read --port DEVICE -o FILE.DAT [--trace FILE]\n"
        "Reads the radio on DEVICE (a serial device such as /dev/ttyUSB0, or sim for the\n"
        "simulated radio), which must be sending its data, and saves them in FILE.DAT.\n"
        "\n"
        "  --trace FILE    writes every byte received with its time in microseconds to FILE;\n"
        "                  for example zorvin read --port /dev/ttyUSB0 -o radio.dat --trace "
        "t.txt\n") +
        commonOptionsUsage,
    {"--port", "-o", traceOption},
    {},
    false};

}  // namespace

int readCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string device = args->value("--port");
    const std::string out = args->value("-o");
    if (device.empty()) return usageError(syntax, "missing --port DEVICE");
    if (out.empty()) return usageError(syntax, "missing -o FILE.DAT");

    CommandPorts ports;
    if (!startTrace(ports, syntax, *args)) return 1;
    if (!radiolink::serialInit(ports.line, ports.ports, device))
        return commandFailure(syntax, withQuotedName(ports.line.failure.reason, device));
    radio::RadioData data;
    radio::SessionState session;
    radio::resetRadioData(data, session);
    printErrorAbout(device, "Waiting for the radio...");
    ReadProgressView progress(ports.clock, stderr, platform::standardErrorIsTerminal());
    radiolink::TransferHooks hooks;
    hooks.progress = [&progress](int done, int total) { progress.update(done, total); };
    const radiolink::ReadOutcome outcome = radiolink::readRadio(data, session, ports.line, hooks);
    progress.end();
    if (outcome != radiolink::ReadOutcome::Received) {
        const platform::Status& why = ports.line.failure;
        printErrorAbout(device,
                        why.ok() ? "Communication failed"
                                 : "Communication failed: " + withQuotedName(why.reason, device));
        return 1;
    }
    if (!saveDataFileAt(out, data)) return 1;
    return 0;
}

}  // namespace cli
