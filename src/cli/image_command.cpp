#include "cli/image_command.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "cli/check_report.h"
#include "cli/path_files.h"
#include "core/data_file.h"
#include "link/programming_check.h"
#include "link/radio_image.h"
#include "link/wire_form.h"

namespace cli {
namespace {

constexpr const char* usageText = "Usage: zorvin image FILE.DAT [-o OUT] [--wire]\n";

struct ImageOptions {
    std::string input;
    std::string output;
    bool hasOutput = false;  // without -o: a hex dump on standard output
    bool wire = false;
};

// Returns -1 when the options are complete, else the exit status.
int parseOptions(int argc, char** argv, ImageOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("zorvin %s\n", ZORVIN_VERSION);
            return 0;
        }
        if (arg == "--wire") {
            options.wire = true;
        } else if (arg == "-o" && i + 1 < argc && !options.hasOutput) {
            options.output = argv[++i];
            options.hasOutput = true;
        } else if (arg.starts_with("-") || !options.input.empty()) {
            std::fputs(usageText, stderr);
            return 2;
        } else {
            options.input = arg;
        }
    }
    if (options.input.empty()) {
        std::fputs(usageText, stderr);
        return 2;
    }
    return -1;
}

// Sixteen bytes per line as two hex digits each, separated by blanks.
std::string hexDump(std::span<const uint8_t> bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
        text += (i % 16 == 15 || i + 1 == bytes.size()) ? '\n' : ' ';
    }
    return text;
}

}  // namespace

int imageCommand(int argc, char** argv) {
    ImageOptions options;
    if (const int status = parseOptions(argc, argv, options); status >= 0) return status;

    core::RadioData data;
    core::SessionState session;
    if (!loadDataFileAt(options.input, data, session)) return 1;

    const radiolink::CheckResult check = radiolink::checkProgrammingData(data);
    if (check.code != 0) return reportCheckFailure(options.input, data, check);
    data.referenceFrequency = check.referenceFrequency;

    const radiolink::RadioImage image = radiolink::buildRadioImage(data);
    const radiolink::WireStream wire = radiolink::encodeImageForWire(image);
    const std::span<const uint8_t> bytes =
        options.wire ? std::span<const uint8_t>(wire) : std::span<const uint8_t>(image);
    if (!options.hasOutput) return writePathFile("-", hexDump(bytes)) ? 0 : 1;
    const std::string raw(bytes.begin(), bytes.end());
    return writePathFile(options.output, raw) ? 0 : 1;
}

}  // namespace cli
