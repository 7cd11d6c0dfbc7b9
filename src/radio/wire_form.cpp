#include "radio/wire_form.h"

namespace radio {
namespace {

constexpr int bytesPerBlock = imageSize / wireBlockCount;
constexpr int addressBytes = 3;

}  // namespace

WireStream encodeImageForWire(const RadioImage& image) {
    WireStream stream{};
    int pos = 0;
    for (int block = 0; block < wireBlockCount; ++block) {
        const int address = block * bytesPerBlock;
        stream[pos++] = static_cast<uint8_t>(0x10 | ((address >> 8) & 0x0F));
        stream[pos++] = static_cast<uint8_t>(0x20 | ((address >> 4) & 0x0F));
        stream[pos++] = static_cast<uint8_t>(0x30 | (address & 0x0F));
        for (int i = 0; i < bytesPerBlock; ++i) {
            const uint8_t b = image[address + i];
            stream[pos++] = static_cast<uint8_t>(0x40 | (b >> 4));
            stream[pos++] = static_cast<uint8_t>(0x50 | (b & 0x0F));
        }
    }
    return stream;
}

RadioImage decodeWireBlocks(std::span<const uint8_t> stream) {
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
