#include "cli/read_command.h"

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
    std::string("Usage: zorvin read --port DEVICE -o FILE.DAT\n"
                "Reads the radio on DEVICE, which must be sending its data, and saves them\n"
                "in FILE.DAT.\n"
                "\n"
                "  --port DEVICE  the radio's serial device, such as /dev/ttyUSB0, or sim for\n"
                "                 the simulated radio\n"
                "  -o FILE.DAT    the data file to write (\"-\" is standard output)\n") +
        commonOptionsUsage,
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
    if (device.empty()) return usageError(syntax, "missing --port DEVICE");
    if (out.empty()) return usageError(syntax, "missing -o FILE.DAT");

    CommandPorts ports;
    if (!radiolink::serialInit(ports.line, ports.ports, device))
        return commandFailure(syntax, withQuotedName(ports.line.failure.reason, device));
    radio::RadioData data;
    radio::SessionState session;
    radio::resetRadioData(data, session);
    printErrorAbout(device, "Waiting for the radio...");
    radiolink::TransferHooks hooks;
    hooks.progress = [&device](int done, int total) {
        if (done == 4) printErrorAbout(device, "receiving");
        if (done == total) printErrorAbout(device, std::to_string(total) + " bytes received");
    };
    if (radiolink::readRadio(data, session, ports.line, hooks) !=
        radiolink::ReadOutcome::Received) {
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
