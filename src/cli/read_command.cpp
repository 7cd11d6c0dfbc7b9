#include "cli/read_command.h"

#include <string>

#include "cli/arguments.h"
#include "cli/command_ports.h"
#include "cli/path_files.h"
#include "cli/radio_reading.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "read",
    std::string("Usage: zorvin read --port DEVICE -o FILE.DAT [--trace FILE] [-q]\n"
                "Reads the radio on DEVICE (a serial device such as /dev/ttyUSB0, or sim for the\n"
                "simulated radio), which must be sending its data, and saves them in FILE.DAT.\n"
                "\n"
                "  --port DEVICE      the serial device of the radio, or sim (required)\n"
                "  -o FILE.DAT        the data file to write (required)\n"
                "  --trace FILE       writes every byte received with its time in microseconds to\n"
                "                     FILE; for example\n"
                "                     zorvin read --port /dev/ttyUSB0 -o radio.dat --trace t.txt\n"
                "  -q, --quiet        no progress; the messages still show\n") +
        commonOptionsUsage,
    {"--port", "-o", traceOption},
    {quietFlag, quietLongFlag},
    false};

}  // namespace

const CommandSyntax& readSyntax() {
    return syntax;
}

int readCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string device = args->value("--port");
    const std::string out = args->value("-o");
    if (device.empty()) return usageError(syntax, "missing --port DEVICE");
    if (out.empty()) return usageError(syntax, "missing -o FILE.DAT");

    radio::RadioData data;
    if (const int read = readRadioOnPort(syntax, *args, device, data); read != 0) return read;
    if (!saveDataFileAt(out, data)) return 1;
    return 0;
}

}  // namespace cli
