/*
 * Feeds small sets of radio data to the real checkProgrammingData and passes its result on to the
 * two wording functions. The check and the messages are thus tested together: a value that the
 * check refuses must also break the editor's rule, or no box would appear. A last test covers data
 * that passes.
 */
#include "radio/check_message.h"

#include <gtest/gtest.h>

#include <array>

namespace radio {
namespace {

// Each row programs one channel and leaves the rest at their defaults. In the first row channel 3
// has only a transmit frequency, which does not make it programmed, and the check reports channel
// 1. The other rows expect the channel that was filled in.
TEST(CheckMessageTest, EachFailureHasItsReasonAndItsBox) {
    const struct {
        const char* name;
        int16_t band;
        int channel;  // given the frequencies below
        double rx, tx;
        int16_t channelAtFault;
        const char* reason;
        const char* message;
        std::array<int, 4> box;
    } cases[] = {
        {"no channel programmed",
         Band::Uhf,
         3,
         0,
         450.0,
         1,
         "At least one channel must be programmed",
         "At least one channel must be programmed|",
         {10, 17, 13, 62}},
        {"no common step",
         Band::Uhf,
         3,
         450.0025,
         0,
         3,
         "Common Reference Frequency could not be found",
         "INVALID frequency|Common Reference Frequency could not be found|",
         {10, 15, 14, 64}},
        {"receive outside the band",
         Band::Vhf,
         2,
         450.0,
         0,
         2,
         "RX frequency is out of range [136-175] MHz",
         "RX frequency is out of range [136-175] MHz",
         {8, 31, 11, 77}},
        {"transmit outside the band",
         Band::Uhf,
         4,
         450.0,
         512.0125,
         4,
         "TX frequency is out of range [402-512] MHz",
         "TX frequency is out of range [402-512] MHz",
         {10, 31, 13, 77}},
        // The field would show "512.0000"; the rule judges the stored value.
        {"just above the band",
         Band::Uhf,
         1,
         450.0,
         512.00001,
         1,
         "TX frequency is out of range [402-512] MHz",
         "TX frequency is out of range [402-512] MHz",
         {10, 31, 13, 77}},
    };
    for (const auto& c : cases) {
        // Names the row in the output of any failure inside the loop body.
        SCOPED_TRACE(c.name);
        RadioData data;
        data.band = c.band;
        data.channel(c.channel).rxFrequency = c.rx;
        data.channel(c.channel).txFrequency = c.tx;
        const CheckResult check = checkProgrammingData(data);
        EXPECT_EQ(check.channel, c.channelAtFault);
        EXPECT_EQ(checkFailureReason(data, check.failure), c.reason);
        const std::optional<Message> message = checkFailureMessage(data, check);
        // Ends the test when no box came back, as the lines below read its text and position.
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text, c.message);
        EXPECT_EQ((std::array{message->row1, message->col1, message->row2, message->col2}), c.box);
    }
}

// One receive frequency is enough for the check to pass. The reason is then an empty text and the
// box is absent, so a caller can test either.
TEST(CheckMessageTest, APassedCheckHasNone) {
    RadioData data;
    data.channel(1).rxFrequency = 450.0;
    const CheckResult check = checkProgrammingData(data);
    // If the check failed here, the two expectations below would say nothing about a passed one.
    ASSERT_EQ(check.failure, CheckFailure::None);
    EXPECT_EQ(checkFailureReason(data, check.failure), "");
    EXPECT_FALSE(checkFailureMessage(data, check));
}

}  // namespace
}  // namespace radio
