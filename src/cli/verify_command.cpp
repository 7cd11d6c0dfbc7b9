/*
 * Compares a data file with what a radio holds. The file is loaded and checked first, so one that
 * cannot be programmed is refused without waiting for a radio. The file's data then pass through
 * the radio image and back, which gives them the same rounding as data read from a radio, and the
 * two sets are compared. Differences go to standard output and the verdict to standard error, so
 * the output can be piped on its own.
 */
#include "cli/verify_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/check_report.h"
#include "cli/command_ports.h"
#include "cli/path_files.h"
#include "cli/quoted_name.h"
#include "cli/radio_reading.h"
#include "radio/data_set_diff.h"
#include "radio/programming_check.h"
#include "radio/radio_data.h"
#include "radio/radio_image.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "verify",
    std::string(
        "Usage: zorvin verify FILE.DAT --port DEVICE [--trace FILE]\n"
        "Reads the radio on DEVICE as zorvin read does (it must be sending its data) and\n"
        "compares what it holds with what FILE.DAT programs, as a Read brings that back,\n"
        "so that the rounding of the frequencies makes no difference. Each difference is\n"
        "printed as zorvin diff prints it, the file's value first.\n"
        "Exit status 0 when the radio holds the data of FILE.DAT, 1 when it holds other\n"
        "data or cannot be read, 2 on wrong usage.\n"
        "\n"
        "  --port DEVICE  the serial device of the radio, or sim (required)\n"
        "  --trace FILE   writes every byte received with its time in microseconds to FILE\n") +
        commonOptionsUsage +
        std::string("\n"
                    "Example: zorvin verify FLEET.DAT --port /dev/ttyUSB0\n"),
    {"--port", traceOption},
    {},
    true};

}  // namespace

int verifyCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    // A reference into args, which lives until the function returns.
    const std::string& path = args->operand;
    const std::string device = args->value("--port");
    if (path.empty()) return usageError(syntax, "missing FILE");
    if (device.empty()) return usageError(syntax, "missing --port DEVICE");

    radio::RadioData data;
    radio::SessionState session;
    if (!loadDataFileAt(path, data, session)) return 1;
    const radio::CheckResult check = radio::checkProgrammingData(data);
    if (check.code != 0) {
        reportCheckFailure(path, data, check);
        return 1;
    }
    // Has to be set before imageReadBack below, so that the image is built from the reference
    // frequency the check arrived at.
    data.referenceFrequency = check.referenceFrequency;

    radio::RadioData held;
    // A failed read returns its own status, which may be 2 when the trace is refused as wrong
    // usage.
    if (const int read = readRadioOnPort(syntax, *args, device, held); read != 0) return read;
    // The file's side is the first argument, which puts its value first in each printed
    // difference.
    const std::vector<std::string> lines =
        radio::dataSetDifferences(radio::imageReadBack(data), held);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    // With no differences the text is empty and this prints nothing. A failed write ends the
    // command before any verdict, since the list of differences may not have reached the reader.
    if (!writePathFile("-", text)) return 1;
    if (!lines.empty()) {
        return commandFailure(syntax, quotedName(path) + ": the radio on " + quotedName(device) +
                                          " holds other data");
    }
    std::fprintf(stderr, "The radio on %s holds the data of %s.\n", quotedName(device).c_str(),
                 quotedName(path).c_str());
    return 0;
}

}  // namespace cli
