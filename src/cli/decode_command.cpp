/*
 * Turns a wire stream or a raw radio image into a data file. The whole input is read into memory,
 * one of two helpers makes a radio image of it, and that image is laid over freshly reset radio
 * data whose text is then written out. The helpers print their own reason and return nothing on
 * bad input, so the command merely ends with status 1. Output comes last, so input that is refused
 * leaves the output file alone.
 */
#include "cli/decode_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/path_files.h"
#include "radio/data_file.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "decode",
    std::string("Usage: zorvin decode WIRE.BIN -o OUT.DAT [--lenient]\n"
                "       zorvin decode --image IMAGE.BIN -o OUT.DAT\n"
                "The data file of a 560-byte wire stream, every byte with the tag\n"
                "or address of its place, or of a 256-byte radio image. An input\n"
                "file \"-\" is standard input.\n"
                "\n"
                "  -o OUT.DAT         the data file to write (\"-\" is standard output)\n"
                "  --image            the input is a radio image, not a wire stream\n"
                "  --lenient          take a short or wrongly tagged stream as it is: a\n"
                "                     missing tail reads as zeros, tags are ignored\n") +
        commonOptionsUsage,
    {"-o"},
    {"--image", "--lenient"},
    true};

std::string hexByte(unsigned byte) {
    // Four characters and the terminating zero for a byte; snprintf would cut a larger value short
    // instead of overrunning.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

// What is wrong with the byte at `position` of a stream, in words that name it.
std::string misfitText(int position, uint8_t byte) {
    const radio::WireByteRule rule = radio::wireByteRule(position);
    // Positions count from 0 in the code and from 1 in the message, so position 0 is told as "byte
    // 1 of 560".
    std::string text = "byte " + std::to_string(position + 1) + " of " +
                       std::to_string(radio::wireStreamSize) + " (block " +
                       std::to_string(rule.block) + ") is " + hexByte(byte) + ", not ";
    if (rule.address) return text + "the address byte " + hexByte(rule.expected);
    // A data byte is right in its upper four bits alone, so the message gives a range: an expected
    // 0x40 reads "a high nibble 0x40 to 0x4F".
    return text + (rule.expected == 0x40 ? "a high" : "a low") + " nibble " +
           hexByte(rule.expected) + " to " + hexByte(rule.expected | 0x0F);
}

// The image that a wire stream carries; nothing, with the reason printed,
// when the stream is checked and is not a whole stream of right bytes.
std::optional<radio::RadioImage> imageOfWire(const std::string& input,
                                             const std::vector<uint8_t>& bytes, bool lenient) {
    // The size is checked before the tags, so a stream cut short is reported by its length and not
    // by some byte in it.
    if (!lenient && bytes.size() != radio::wireStreamSize) {
        printErrorAbout(inputName(input),
                        "a wire stream is " + std::to_string(radio::wireStreamSize) +
                            " bytes, this file has " + std::to_string(bytes.size()));
        return std::nullopt;
    }
    // The misfit counts only without --lenient. By then the size is known to be right, and the
    // position found is a valid index into bytes.
    if (const std::optional<int> bad = radio::firstMisfitWireByte(bytes); !lenient && bad) {
        printErrorAbout(inputName(input), misfitText(*bad, bytes[*bad]));
        return std::nullopt;
    }
    // With --lenient the bytes arrive here in whatever number the file had.
    return radio::decodeWireBlocks(bytes);
}

// The image of a file of raw image bytes; nothing, with the reason printed,
// when it has not exactly their number.
std::optional<radio::RadioImage> imageOfImageFile(const std::string& input,
                                                  const std::vector<uint8_t>& bytes) {
    radio::RadioImage image{};
    // Comparing with the size of the image itself also guards the copy below, which would run past
    // the end of the array if the file were longer.
    if (bytes.size() != image.size()) {
        printErrorAbout(inputName(input), "a radio image is " + std::to_string(image.size()) +
                                              " bytes, this file has " +
                                              std::to_string(bytes.size()));
        return std::nullopt;
    }
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

}  // namespace

const CommandSyntax& decodeSyntax() {
    return syntax;
}

int decodeCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string& input = args->operand;
    if (input.empty()) return usageError(syntax, "missing FILE");
    if (!args->given("-o")) return usageError(syntax, "missing -o OUT.DAT");
    const bool fromImage = args->flag("--image");
    // An image has no tags to ignore and its length must be exact, so the combination is wrong
    // usage instead of a flag without effect.
    if (fromImage && args->flag("--lenient"))
        return usageError(syntax, "--lenient is for a wire stream, not an image");

    std::string contents;
    if (!readPathFile(input, contents)) return 1;
    // From here on the contents are handled as unsigned bytes, which the tag comparisons and the
    // hex output need; a plain char may be negative from 0x80 up.
    const std::vector<uint8_t> bytes(contents.begin(), contents.end());
    const std::optional<radio::RadioImage> image =
        fromImage ? imageOfImageFile(input, bytes)
                  : imageOfWire(input, bytes, args->flag("--lenient"));
    if (!image) return 1;

    radio::RadioData data;
    radio::SessionState session;
    // The reset has to come before the image is applied, since afterwards it would wipe out the
    // decoded values.
    radio::resetRadioData(data, session);
    radio::applyRadioImage(data, session, *image);
    return writePathFile(args->value("-o"), radio::dataFileText(data)) ? 0 : 1;
}

}  // namespace cli
