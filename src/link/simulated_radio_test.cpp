#include "link/simulated_radio.h"

#include <gtest/gtest.h>

#include "radio/wire_form.h"

namespace radiolink {
namespace {

using Event = SimulatedRadio::Event;

radio::RadioImage patternImage(uint8_t seed) {
    radio::RadioImage image{};
    for (int i = 0; i < radio::imageSize; ++i) image[i] = static_cast<uint8_t>(i * 7 + seed);
    return image;
}

class SimulatedRadioTest : public ::testing::Test {
  protected:
    // Feeds count bytes of the repeated wire stream of image, from offset on;
    // returns the index (from 0) of the byte on which an image was first stored.
    std::optional<size_t> feed(const radio::RadioImage& image, size_t offset, size_t count) {
        const radio::WireStream wire = radio::encodeImageForWire(image);
        std::optional<size_t> storedAt;
        for (size_t i = 0; i < count; ++i) {
            if (radio.receive(wire[(offset + i) % wire.size()]) == Event::ImageStored &&
                !storedAt) {
                storedAt = i;
            }
        }
        return storedAt;
    }

    const radio::RadioImage blank{};
    SimulatedRadio radio{blank};
};

TEST_F(SimulatedRadioTest, TakesUpTheStreamAtAnyPointAndStoresAfter16BlocksInARow) {
    const radio::RadioImage image = patternImage(3);
    const struct {
        size_t offset;       // where in the stream the radio begins to listen
        size_t storedAfter;  // bytes it needs until the image is stored
    } cases[] = {
        {0, 560},
        {4 * 35, 560},            // at block 5
        {15 * 35, 560},           // at block 16
        {2 * 35 + 17, 18 + 560},  // inside block 3: that block is skipped
        {1, 34 + 560},            // just after the first 0x10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        SimulatedRadio fresh(blank);
        radio = fresh;
        EXPECT_EQ(feed(image, c.offset, c.storedAfter - 1), std::nullopt);
        EXPECT_EQ(radio.memory(), blank);
        EXPECT_EQ(
            radio.receive(radio::encodeImageForWire(image)[(c.offset + c.storedAfter - 1) % 560]),
            Event::ImageStored);
        EXPECT_EQ(radio.memory(), image);
    }
}

TEST_F(SimulatedRadioTest, AWrongTagOrAddressBreaksTheBlockAndTheRun) {
    const radio::RadioImage image = patternImage(9);
    const struct {
        size_t position;  // byte of block 4 that is damaged
        uint8_t byte;
    } cases[] = {
        {0, 0x11},   // address bits 8 to 11 not 0
        {1, 0x33},   // address byte with the wrong tag
        {2, 0x38},   // block not on a 16-byte boundary
        {3, 0x53},   // low-nibble tag where the high nibble belongs
        {20, 0x43},  // and the other way round
        {34, 0x10},  // a new block begun before this one ended
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        SimulatedRadio fresh(blank);
        radio = fresh;
        radio::WireStream wire = radio::encodeImageForWire(image);
        wire[3 * 35 + c.position] = c.byte;
        bool broken = false;
        for (uint8_t b : wire) broken |= radio.receive(b) == Event::BlockBroken;
        // A damaged first byte is no block start: the block is skipped unseen.
        EXPECT_EQ(broken, c.position > 0);
        EXPECT_EQ(radio.memory(), blank);
        // Blocks 5 to 16 of the damaged pass and 1 to 4 of the next are 16 in a row.
        EXPECT_EQ(feed(image, 0, 560), std::optional<size_t>(4 * 35 - 1));
        EXPECT_EQ(radio.memory(), image);
    }
}

TEST_F(SimulatedRadioTest, BlocksOfTwoStreamsAreNeverMixed) {
    const radio::RadioImage first = patternImage(1);
    const radio::RadioImage second = patternImage(2);
    // A Program broken off after block 16 of a pass that began at block 5.
    feed(first, 4 * 35, 12 * 35);
    radio.lineQuiet();
    // The next Program's blocks 1 to 4 do not complete the first run.
    EXPECT_EQ(feed(second, 0, 4 * 35), std::nullopt);
    EXPECT_EQ(radio.memory(), blank);

    // Blocks out of order begin a new run too.
    SimulatedRadio fresh(blank);
    radio = fresh;
    const radio::WireStream wire = radio::encodeImageForWire(first);
    for (int block : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1}) {
        for (int i = 0; i < 35; ++i) radio.receive(wire[(block - 1) * 35 + i]);
    }
    EXPECT_EQ(radio.memory(), blank);
    EXPECT_EQ(radio.lastBlock(), 1);
}

TEST_F(SimulatedRadioTest, SendsItsMemoryInTheWireFormBeginningWithBlock1) {
    const radio::RadioImage image = patternImage(5);
    const SimulatedRadio sender(image);
    const radio::WireStream wire = radio::encodeImageForWire(image);
    const std::vector<uint8_t> whole(wire.begin(), wire.end());
    EXPECT_EQ(sender.sendStream(SendBehaviour::Normal), whole);
    EXPECT_EQ(sender.sendStream(SendBehaviour::StallAfterStart),
              (std::vector<uint8_t>{0x10, 0x20, 0x30}));
    EXPECT_TRUE(sender.sendStream(SendBehaviour::Silent).empty());

    const std::vector<uint8_t> garbled = sender.sendStream(SendBehaviour::GarbageBeforeStart);
    ASSERT_GT(garbled.size(), whole.size());
    const size_t garbage = garbled.size() - whole.size();
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), garbled.begin() + garbage));
    for (size_t i = 0; i + 2 < garbage + 2; ++i) {
        EXPECT_FALSE(garbled[i] == 0x10 && garbled[i + 1] == 0x20 && garbled[i + 2] == 0x30)
            << "a start inside the garbage at " << i;
    }
    EXPECT_NE(garbled[garbage - 1], 0x10);  // which would swallow the real start
}

}  // namespace
}  // namespace radiolink
