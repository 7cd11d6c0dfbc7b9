#include "cli/decode_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/path_files.h"
#include "core/data_file.h"
#include "link/radio_image.h"
#include "link/wire_form.h"

namespace cli {
namespace {

constexpr const char* usageText =
    "Usage: zorvin decode WIRE.BIN -o OUT.DAT\n"
    "       zorvin decode --image IMAGE.BIN -o OUT.DAT\n";

struct DecodeOptions {
    std::string input;
    std::string output;
    bool hasOutput = false;
    bool image = false;
};

// Returns -1 when the options are complete, else the exit status.
int parseOptions(int argc, char** argv, DecodeOptions& options) {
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
        if (arg == "--image") {
            options.image = true;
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
    if (options.input.empty() || !options.hasOutput) {
        std::fputs(usageText, stderr);
        return 2;
    }
    return -1;
}

}  // namespace

int decodeCommand(int argc, char** argv) {
    DecodeOptions options;
    if (const int status = parseOptions(argc, argv, options); status >= 0) return status;

    std::string contents;
    if (!readPathFile(options.input, contents)) return 1;
    const std::vector<uint8_t> bytes(contents.begin(), contents.end());
    radiolink::RadioImage image{};
    if (options.image) {
        if (bytes.size() != image.size()) {
            printError(options.input + ": a radio image is " + std::to_string(image.size()) +
                       " bytes, this file has " + std::to_string(bytes.size()));
            return 1;
        }
        std::copy(bytes.begin(), bytes.end(), image.begin());
    } else {
        image = radiolink::decodeWireBlocks(bytes);
    }

    core::RadioData data;
    core::SessionState session;
    core::resetRadioData(data, session);
    radiolink::applyRadioImage(data, session, image);
    return writePathFile(options.output, core::dataFileText(data)) ? 0 : 1;
}

}  // namespace cli
