/*
 * Runs tables of typed texts through channelNumberRule. A text that names a channel must give its
 * number and no refusal; a text that names none must give channel 0 and a refusal with the
 * expected words and box.
 */
#include "radio/channel_number_rule.h"

#include <gtest/gtest.h>

#include <array>

namespace radio {
namespace {

// "3 7" gives 3 because the number reading ends at the blank inside the text, and "008" gives 8
// because leading zeros add nothing.
TEST(ChannelNumberRuleTest, TextsThatNameAChannel) {
    const struct {
        const char* text;
        int channel;
    } cases[] = {
        {"1  ", 1}, {"  8", 8}, {" 5 ", 5}, {"008", 8}, {"3 7", 3},
    };
    for (const auto& c : cases) {
        const ChannelNumberRule rule = channelNumberRule(c.text);
        EXPECT_EQ(rule.channel, c.channel) << c.text;
        EXPECT_FALSE(rule.refusal) << c.text;
    }
}

TEST(ChannelNumberRuleTest, TextsThatNameNone) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "Invalid Input|"},      {"   ", "Invalid Input|"},   {"0  ", "Invalid Channel|"},
        {"9  ", "Invalid Channel|"}, {"100", "Invalid Channel|"},
    };
    for (const auto& c : cases) {
        const ChannelNumberRule rule = channelNumberRule(c.text);
        EXPECT_EQ(rule.channel, 0) << c.text;
        // Stops the test here when there is no refusal, since the next lines dereference it.
        ASSERT_TRUE(rule.refusal) << c.text;
        EXPECT_EQ(rule.refusal->text, c.message);
        EXPECT_EQ((std::array{rule.refusal->row1, rule.refusal->col1, rule.refusal->row2,
                              rule.refusal->col2}),
                  (std::array{9, 50, 12, 69}));
    }
}

}  // namespace
}  // namespace radio
