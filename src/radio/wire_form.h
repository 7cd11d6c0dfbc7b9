#pragma once
// The wire form of the radio image, the same in both directions: 16 blocks of
// 16 image bytes, each sent as three address bytes and 32 nibble bytes. Every
// serial byte carries a tag in its high nibble and data in its low nibble.
// There is no checksum.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "radio/radio_image.h"

namespace radio {

constexpr int wireBlockCount = 16;
constexpr int wireBlockSize = 35;
constexpr int wireStreamSize = wireBlockCount * wireBlockSize;  // 560
using WireStream = std::array<uint8_t, wireStreamSize>;

WireStream encodeImageForWire(const RadioImage& image);

// What the byte at `position` (0 to 559) of a stream must be. An address
// byte has one right value; a nibble byte is right with any data under its
// tag.
struct WireByteRule {
    int block;         // 1 to 16
    bool address;      // one of the block's three address bytes
    uint8_t expected;  // the address byte, or the tag (0x40 high, 0x50 low nibble)
};
WireByteRule wireByteRule(int position);

// Whether `byte` is right at `position` of a stream.
bool wireByteFits(int position, uint8_t byte);

// The position of the first byte of `stream` that is not right at its place;
// nothing when every byte is (bytes beyond 560 are not looked at).
std::optional<int> firstMisfitWireByte(std::span<const uint8_t> stream);

// The image carried by a stream of which any tail may be missing (a missing
// byte counts as 0). Tags are not checked; bytes beyond 560 are ignored.
RadioImage decodeWireBlocks(std::span<const uint8_t> stream);

}  // namespace radio
