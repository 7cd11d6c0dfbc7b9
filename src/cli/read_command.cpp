#include "cli/read_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/command_ports.h"
#include "cli/path_files.h"
#include "cli/quoted_name.h"
#include "link/transfers.h"
#include "platform/status.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "read",
    "Usage: zorvin read --port DEVICE -o FILE.DAT\n"
    "Reads the radio on DEVICE (a serial device such as /dev/ttyUSB0, or sim for the\n"
    "simulated radio), which must be sending its data, and saves them in FILE.DAT.\n"
    "\n"
    "  --help, --version\n",
    {"--port", "-o"},
    {},
    false};

}  // namespace

int readCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string device = args->value("--port");
    const std::string out = args->value("-o");
    if (device.empty()) return usageError(syntax, "no port given (--port DEVICE)");
    if (out.empty()) return usageError(syntax, "no data file given (-o FILE.DAT)");

    CommandPorts ports;
    if (!radiolink::serialInit(ports.line, ports.ports, device))
        return commandFailure(syntax, withQuotedName(ports.line.failure.reason, device));
    radio::RadioData data;
    radio::SessionState session;
    radio::resetRadioData(data, session);
    std::fprintf(stderr, "Waiting for the radio on %s...\n", quotedName(device).c_str());
    radiolink::TransferHooks hooks;
    hooks.progress = [](int done, int total) {
        if (done == 4) std::fputs("receiving\n", stderr);
        if (done == total) std::fprintf(stderr, "%d bytes received\n", total);
    };
    if (radiolink::readRadio(data, session, ports.line, hooks) !=
        radiolink::ReadOutcome::Received) {
        const platform::Status& why = ports.line.failure;
        return commandFailure(
            syntax, why.ok() ? "Communication failed"
                             : "Communication failed: " + withQuotedName(why.reason, device));
    }
    if (!saveDataFileAt(out, data)) return 1;
    return 0;
}

}  // namespace cli
