#include "cli/program_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/check_report.h"
#include "cli/command_ports.h"
#include "cli/path_files.h"
#include "cli/quoted_name.h"
#include "link/transfers.h"
#include "radio/programming_check.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "program",
    "Usage: zorvin program FILE.DAT --port DEVICE\n"
    "Programs the radio on DEVICE (a serial device such as /dev/ttyUSB0, or sim for the\n"
    "simulated radio) with the data of FILE.DAT: the image goes out 100 times, about 5\n"
    "minutes. The radio answers nothing; its LED shows whether it took the data.\n"
    "\n"
    "  --help, --version\n",
    {"--port"},
    {},
    true};

}  // namespace

int programCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string& path = args->operand;
    const std::string device = args->value("--port");
    if (path.empty()) return usageError(syntax, "no data file given");
    if (device.empty()) return usageError(syntax, "no port given (--port DEVICE)");

    radio::RadioData data;
    radio::SessionState session;
    if (!loadDataFileAt(path, data, session)) return 1;
    const radio::CheckResult check = radio::checkProgrammingData(data);
    if (check.code != 0) return reportCheckFailure(path, data, check);
    data.referenceFrequency = check.referenceFrequency;

    CommandPorts ports;
    if (!radiolink::serialInit(ports.line, ports.ports, device))
        return commandFailure(syntax, withQuotedName(ports.line.failure.reason, device));
    radiolink::TransferHooks hooks;
    hooks.progress = [](int pass, int block) {
        if (block == 16)
            std::fprintf(stderr, "pass %d of %d sent\n", pass, radiolink::programPasses);
    };
    std::fprintf(stderr, "Programming the radio on %s...\n", quotedName(device).c_str());
    if (radiolink::programRadio(data, ports.line, hooks) ==
        radiolink::ProgramOutcome::DeviceFailed) {
        return commandFailure(
            syntax, "programming failed: " + withQuotedName(ports.line.failure.reason, device));
    }
    std::fputs(
        "If the LED is blinking, programming was successful.\n"
        "If the LED is not blinking, programming has failed.\n",
        stderr);
    return 0;
}

}  // namespace cli
