/*
 * Turns the command line of read into one radio read followed by one file save. Arguments are
 * checked before the port is touched, and the output file is written only after the whole read has
 * succeeded, so a failed read leaves an existing file as it was.
 */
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
    // Filled by parseArguments, and meaningful as the exit status only when no arguments come
    // back.
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string device = args->value("--port");
    const std::string out = args->value("-o");
    // An option left out and one given an empty value end here alike, as wrong usage.
    if (device.empty()) return usageError(syntax, "missing --port DEVICE");
    if (out.empty()) return usageError(syntax, "missing -o FILE.DAT");

    radio::RadioData data;
    if (const int read = readRadioOnPort(syntax, *args, device, data); read != 0) return read;
    if (!saveDataFileAt(out, data)) return 1;
    return 0;
}

}  // namespace cli
