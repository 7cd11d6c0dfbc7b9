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

TEST(WireFormTest, EachPlaceHasItsAddressByteOrItsNibbleTag) {
    const struct {
        int position;
        WireByteRule rule;
    } cases[] = {
        {0, {1, true, 0x10}},     {1, {1, true, 0x20}},    {2, {1, true, 0x30}},
        {3, {1, false, 0x40}},    {4, {1, false, 0x50}},   {34, {1, false, 0x50}},
        {35, {2, true, 0x10}},    {36, {2, true, 0x21}},   {37, {2, true, 0x30}},
        {38, {2, false, 0x40}},   {526, {16, true, 0x2F}}, {558, {16, false, 0x40}},
        {559, {16, false, 0x50}},
    };
    for (const auto& c : cases) {
        const WireByteRule rule = wireByteRule(c.position);
        EXPECT_EQ(rule.block, c.rule.block) << c.position;
        EXPECT_EQ(rule.address, c.rule.address) << c.position;
        EXPECT_EQ(rule.expected, c.rule.expected) << c.position;
    }
    // A nibble byte fits with any data under its tag; an address byte only as it is.
    EXPECT_TRUE(wireByteFits(3, 0x4F));
    EXPECT_FALSE(wireByteFits(3, 0x5F));
    EXPECT_FALSE(wireByteFits(36, 0x20));
}

TEST(WireFormTest, TheFirstMisfitByteIsFound) {
    const WireStream wire = encodeImageForWire(countingImage());
    EXPECT_EQ(firstMisfitWireByte(wire), std::nullopt);
    const struct {
        int position;
        uint8_t byte;
    } cases[] = {
        {0, 0x11},    // the first address byte
        {3, 0x5F},    // a high nibble tagged as a low one
        {36, 0x22},   // block 2 with the address of block 3
        {300, 0x00},  // an untagged byte in the middle
        {559, 0x4A},  // the last low nibble
    };
    for (const auto& c : cases) {
        WireStream broken = wire;
        broken[c.position] = c.byte;
        if (c.position < 559) broken[559] = 0x00;  // a later misfit does not count
        EXPECT_EQ(firstMisfitWireByte(broken), c.position) << c.position;
    }
    // Only the bytes that are there are looked at, and none beyond 560.
    const std::vector<uint8_t> cut(wire.begin(), wire.begin() + 40);
    EXPECT_EQ(firstMisfitWireByte(cut), std::nullopt);
    std::vector<uint8_t> longer(wire.begin(), wire.end());
    longer.push_back(0xFF);
    EXPECT_EQ(firstMisfitWireByte(longer), std::nullopt);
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
