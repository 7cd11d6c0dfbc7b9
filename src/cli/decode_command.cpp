#include "cli/decode_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/path_files.h"
#include "cli/quoted_name.h"
#include "radio/data_file.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace cli {
namespace {

const CommandSyntax syntax{"decode",
                           "Usage: zorvin decode WIRE.BIN -o OUT.DAT\n"
                           "       zorvin decode --image IMAGE.BIN -o OUT.DAT\n"
                           "The data file of a wire stream (a short file is a stream whose\n"
                           "tail is missing) or of a 256-byte radio image.\n",
                           {"-o"},
                           {"--image"},
                           true};

}  // namespace

int decodeCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string& input = args->operand;
    if (input.empty()) return usageError(syntax, "no input file given");
    if (!args->given("-o")) return usageError(syntax, "no output given (-o OUT.DAT)");

    std::string contents;
    if (!readPathFile(input, contents)) return 1;
    const std::vector<uint8_t> bytes(contents.begin(), contents.end());
    radio::RadioImage image{};
    if (args->flag("--image")) {
        if (bytes.size() != image.size()) {
            printError(quotedName(input) + ": a radio image is " + std::to_string(image.size()) +
                       " bytes, this file has " + std::to_string(bytes.size()));
            return 1;
        }
        std::copy(bytes.begin(), bytes.end(), image.begin());
    } else {
        image = radio::decodeWireBlocks(bytes);
    }

    radio::RadioData data;
    radio::SessionState session;
    radio::resetRadioData(data, session);
    radio::applyRadioImage(data, session, image);
    return writePathFile(args->value("-o"), radio::dataFileText(data)) ? 0 : 1;
}

}  // namespace cli
