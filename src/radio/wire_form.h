#pragma once
// The wire form of the radio image, the same in both directions: 16 blocks of
// 16 image bytes, each sent as three address bytes and 32 nibble bytes. Every
// serial byte carries a tag in its high nibble and data in its low nibble.
// There is no checksum.

#include <array>
#include <cstdint>
#include <span>

#include "radio/radio_image.h"

namespace radio {

constexpr int wireBlockCount = 16;
constexpr int wireBlockSize = 35;
constexpr int wireStreamSize = wireBlockCount * wireBlockSize;  // 560
using WireStream = std::array<uint8_t, wireStreamSize>;

WireStream encodeImageForWire(const RadioImage& image);

// The image carried by a stream of which any tail may be missing (a missing
// byte counts as 0). Tags are not checked; bytes beyond 560 are ignored.
RadioImage decodeWireBlocks(std::span<const uint8_t> stream);

}  // namespace radio
