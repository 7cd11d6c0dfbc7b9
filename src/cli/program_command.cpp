#include "cli/program_command.h"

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
    std::string(
        "Usage: zorvin program FILE.DAT --port DEVICE\n"
        "Programs the radio on DEVICE with the data of FILE.DAT (\"-\" is standard input):\n"
        "the image goes out 100 times, about 5 minutes. The radio answers nothing; its\n"
        "LED shows whether it took the data.\n"
        "\n"
        "  --port DEVICE  the radio's serial device, such as /dev/ttyUSB0, or sim for\n"
        "                 the simulated radio\n") +
        commonOptionsUsage,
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
    if (path.empty()) return usageError(syntax, "missing FILE");
    if (device.empty()) return usageError(syntax, "missing --port DEVICE");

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
    hooks.progress = [&device](int pass, int block) {
        if (block == 16) {
            printErrorAbout(device, "pass " + std::to_string(pass) + " of " +
                                        std::to_string(radiolink::programPasses) + " sent");
        }
    };
    printErrorAbout(device, "Programming the radio...");
    if (radiolink::programRadio(data, ports.line, hooks) ==
        radiolink::ProgramOutcome::DeviceFailed) {
        printErrorAbout(device,
                        "programming failed: " + withQuotedName(ports.line.failure.reason, device));
        return 1;
    }
    printErrorAbout(device, "If the LED is blinking, programming was successful.");
    printErrorAbout(device, "If the LED is not blinking, programming has failed.");
    return 0;
}

}  // namespace cli
