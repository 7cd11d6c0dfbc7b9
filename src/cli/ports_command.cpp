/*
 * Prints the machine's serial ports as text on standard output, taking the list from the platform
 * and the layout from portListText.
 */
#include "cli/ports_command.h"

#include <string>

#include "cli/arguments.h"
#include "cli/path_files.h"
#include "cli/port_list_text.h"
#include "platform/serial_port_list.h"

namespace cli {
namespace {

// No options of its own and no operand, hence the empty lists and the final false.
const CommandSyntax syntax{
    "ports",
    std::string("Usage: zorvin ports\n"
                "Lists the serial ports of this machine, one a line: the DEVICE to give the\n"
                "other commands, what the system calls it, and who holds it when another\n"
                "program does (\"in use by process N\").\n"
                "\n") +
        commonOptionsUsage,
    {},
    {},
    false};

}  // namespace

const CommandSyntax& portsSyntax() {
    return syntax;
}

int portsCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    // A machine without ports gives an empty text, which prints nothing and still returns 0.
    return writePathFile("-", portListText(platform::listSerialPorts())) ? 0 : 1;
}

}  // namespace cli
