/*
 * Builds the radio image of a data file and delivers it raw or as a hex dump. The loaded data must
 * pass the programming check first, and the reference frequency that the check yields goes into
 * the data before the image is built. The wire stream is encoded from that same image, so both
 * forms carry the same settings.
 */
#include "cli/image_command.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "cli/arguments.h"
#include "cli/check_report.h"
#include "cli/path_files.h"
#include "radio/data_file.h"
#include "radio/programming_check.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "image",
    std::string("Usage: zorvin image FILE.DAT [-o OUT] [--wire]\n"
                "The radio image of a data file, after the programming data check: raw\n"
                "bytes to OUT, or a hex dump on standard output without -o. FILE.DAT \"-\"\n"
                "is standard input.\n"
                "\n"
                "  -o OUT             write the raw bytes to OUT (\"-\" is standard output)\n"
                "  --wire             the 560-byte wire stream instead of the 256-byte image\n") +
        commonOptionsUsage,
    {"-o"},
    {"--wire"},
    true};

// Sixteen bytes per line as two hex digits each, separated by blanks.
std::string hexDump(std::span<const uint8_t> bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits and the terminating zero.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
        // A line ends after its sixteenth byte and after the last byte of all, so 256 bytes give
        // 16 lines, 560 give 35, and a shorter last line still ends in a line feed.
        text += (i % 16 == 15 || i + 1 == bytes.size()) ? '\n' : ' ';
    }
    return text;
}

}  // namespace

const CommandSyntax& imageSyntax() {
    return syntax;
}

int imageCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string& input = args->operand;
    if (input.empty()) return usageError(syntax, "missing FILE");

    radio::RadioData data;
    radio::SessionState session;
    if (!loadDataFileAt(input, data, session)) return 1;

    const radio::CheckResult check = radio::checkProgrammingData(data);
    if (check.code != 0) return reportCheckFailure(input, data, check);
    // Has to happen before buildRadioImage, which would otherwise work with the reference
    // frequency as loaded.
    data.referenceFrequency = check.referenceFrequency;

    const radio::RadioImage image = radio::buildRadioImage(data);
    const radio::WireStream wire = radio::encodeImageForWire(image);
    // Both branches are made spans because the two arrays differ in type. The span owns nothing:
    // image and wire must live until the output is written.
    const std::span<const uint8_t> bytes =
        args->flag("--wire") ? std::span<const uint8_t>(wire) : std::span<const uint8_t>(image);
    // Asks whether -o was given, not for its value: "-o -" sends raw bytes to standard output,
    // while leaving -o out gives the hex dump there.
    if (!args->given("-o")) return writePathFile("-", hexDump(bytes)) ? 0 : 1;
    const std::string raw(bytes.begin(), bytes.end());
    return writePathFile(args->value("-o"), raw) ? 0 : 1;
}

}  // namespace cli
