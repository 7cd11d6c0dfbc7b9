/*
 * Converts the radio image to and from its tagged serial form and checks received bytes against
 * that form. wireByteRule alone defines what belongs at each position; the encoder fills in data
 * under its tags, and the checker compares against it. Decoding reads only low nibbles and ignores
 * tags, so a caller that cares about them must run firstMisfitWireByte itself.
 */
#include "radio/wire_form.h"

#include <algorithm>

namespace radio {
namespace {

constexpr int bytesPerBlock = imageSize / wireBlockCount;
constexpr int addressBytes = 3;

}  // namespace

WireStream encodeImageForWire(const RadioImage& image) {
    WireStream stream{};
    for (int pos = 0; pos < wireStreamSize; ++pos) {
        const WireByteRule rule = wireByteRule(pos);
        if (rule.address) {
            stream[pos] = rule.expected;
            continue;
        }
        const int k = pos % wireBlockSize - addressBytes;  // 0 to 31: high and low nibbles
        // Block numbers start at 1, image offsets at 0. Position 41 has k = 3 in block 2, so it
        // carries the low nibble of image byte 16 + 1 = 17.
        const uint8_t b = image[(rule.block - 1) * bytesPerBlock + k / 2];
        stream[pos] = static_cast<uint8_t>(rule.expected | (k % 2 == 0 ? b >> 4 : b & 0x0F));
    }
    return stream;
}

WireByteRule wireByteRule(int position) {
    const int block = position / wireBlockSize;
    const int offset = position % wireBlockSize;
    // Block 2 starts at image address 16 (0x010), sent as 0x10, 0x21, 0x30.
    const int address = block * bytesPerBlock;
    switch (offset) {
        case 0:
            return {block + 1, true, static_cast<uint8_t>(0x10 | ((address >> 8) & 0x0F))};
        case 1:
            return {block + 1, true, static_cast<uint8_t>(0x20 | ((address >> 4) & 0x0F))};
        case 2:
            return {block + 1, true, static_cast<uint8_t>(0x30 | (address & 0x0F))};
        default:
            // Data starts at offset 3, so odd offsets hold high nibbles.
            return {block + 1, false, static_cast<uint8_t>(offset % 2 == 1 ? 0x40 : 0x50)};
    }
}

bool wireByteFits(int position, uint8_t byte) {
    const WireByteRule rule = wireByteRule(position);
    return (rule.address ? byte : (byte & 0xF0)) == rule.expected;
}

std::optional<int> firstMisfitWireByte(std::span<const uint8_t> stream) {
    const int length = static_cast<int>(std::min<size_t>(stream.size(), wireStreamSize));
    for (int i = 0; i < length; ++i) {
        if (!wireByteFits(i, stream[i])) return i;
    }
    return std::nullopt;
}

RadioImage decodeWireBlocks(std::span<const uint8_t> stream) {
    // Reads past the end give 0, which lets the loops below always fill a whole image.
    auto nibble = [&stream](size_t pos) -> uint8_t {
        return pos < stream.size() ? stream[pos] & 0x0F : 0;
    };
    RadioImage image{};
    for (int block = 0; block < wireBlockCount; ++block) {
        for (int i = 0; i < bytesPerBlock; ++i) {
            const size_t pos = block * wireBlockSize + addressBytes + 2 * i;
            image[block * bytesPerBlock + i] =
                static_cast<uint8_t>(nibble(pos) * 16 + nibble(pos + 1));
        }
    }
    return image;
}

}  // namespace radio
