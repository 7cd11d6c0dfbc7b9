#include "radio/wire_form.h"

#include <gtest/gtest.h>

#include <vector>

namespace radio {
namespace {

RadioImage countingImage() {
    RadioImage image{};
    for (int i = 0; i < imageSize; ++i) image[i] = static_cast<uint8_t>(255 - i);
    return image;
}

TEST(WireFormTest, BlocksCarryTheirAddressAndTaggedNibbles) {
    const WireStream wire = encodeImageForWire(countingImage());
    for (int b = 0; b < wireBlockCount; ++b) {
        const uint8_t* block = &wire[b * wireBlockSize];
        EXPECT_EQ(block[0], 0x10) << b;
        EXPECT_EQ(block[1], 0x20 | b) << b;
        EXPECT_EQ(block[2], 0x30) << b;
        for (int k = 0; k < 16; ++k) {
            const int byte = 255 - (16 * b + k);
            EXPECT_EQ(block[3 + 2 * k], 0x40 | (byte >> 4)) << b << " " << k;
            EXPECT_EQ(block[4 + 2 * k], 0x50 | (byte & 0x0F)) << b << " " << k;
        }
    }
}

TEST(WireFormTest, DecodeJoinsNibblesAndIgnoresTags) {
    const RadioImage image = countingImage();
    WireStream wire = encodeImageForWire(image);
    EXPECT_EQ(decodeWireBlocks(wire), image);
    for (uint8_t& byte : wire) byte = static_cast<uint8_t>((byte & 0x0F) | 0xA0);
    EXPECT_EQ(decodeWireBlocks(wire), image);
}

TEST(WireFormTest, MissingTailCountsAsZero) {
    const RadioImage image = countingImage();
    const WireStream wire = encodeImageForWire(image);
    // Cut in the middle of image byte 20 (block 2, after its high nibble).
    const std::vector<uint8_t> cut(wire.begin(), wire.begin() + wireBlockSize + 3 + 2 * 3 + 1);
    const RadioImage decoded = decodeWireBlocks(cut);
    for (int i = 0; i < 19; ++i) EXPECT_EQ(decoded[i], image[i]) << i;
    EXPECT_EQ(decoded[19], image[19] & 0xF0);
    for (int i = 20; i < imageSize; ++i) EXPECT_EQ(decoded[i], 0) << i;
    EXPECT_EQ(decodeWireBlocks({}), RadioImage{});
}

TEST(WireFormTest, BytesBeyondTheStreamAreIgnored) {
    const RadioImage image = countingImage();
    const WireStream wire = encodeImageForWire(image);
    std::vector<uint8_t> longer(wire.begin(), wire.end());
    longer.insert(longer.end(), 100, 0x5F);
    EXPECT_EQ(decodeWireBlocks(longer), image);
}

}  // namespace
}  // namespace radio
