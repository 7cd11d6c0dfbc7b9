/*
 * Runs the three resets on a data set that filledData has moved away from the defaults, so that a
 * value wrongly kept, or wrongly cleared, shows up.
 */
#include "radio/radio_data.h"

#include <gtest/gtest.h>

namespace radio {
namespace {

// One loop serves all eight codes because Off, NoTone and the first tone index are all 1.
void expectChannelCleared(const ChannelRecord& c) {
    EXPECT_EQ(c.rxFrequency, 0.0);
    EXPECT_EQ(c.txFrequency, 0.0);
    for (int16_t v : {c.rxToneType, c.txToneType, c.rxToneIndex, c.txToneIndex, c.busyLockout,
                      c.ctcssLockout, c.txTimeOutEnabled, c.txInhibitEnabled})
        EXPECT_EQ(v, 1);
}

RadioData filledData() {
    RadioData d;
    d.band = Band::Vhf;
    d.common.batterySave = Switch::On;
    d.common.txTimeOutMinutes = 3.5;
    d.referenceFrequency = 6.25;
    for (int n = 1; n <= channelCount; ++n) {
        // Filled by position, so the values must follow the field order of ChannelRecord. The RX
        // frequency tells the channels apart: channel 2 gets 152.0, channel 8 gets 158.0.
        d.channel(n) = {150.0 + n, 151.0, 2, 3, 5, 7, 2, 2, 2, 2};
    }
    return d;
}

TEST(RadioDataTest, StartUpDefaults) {
    RadioData d = filledData();
    SessionState s;
    s.currentChannel = 5;
    s.colorDisplay = true;
    resetRadioData(d, s);
    EXPECT_EQ(d.band, Band::Uhf);
    EXPECT_EQ(s.currentChannel, 1);
    EXPECT_FALSE(s.colorDisplay);
    EXPECT_EQ(d.common.batterySave, Switch::Off);
    EXPECT_EQ(d.common.batterySaveOnMs, 800);
    EXPECT_EQ(d.common.batterySaveOffMs, 200);
    EXPECT_EQ(d.common.batterySaveResumeSec, 6);
    EXPECT_EQ(d.common.timeOutTimer, Switch::Off);
    EXPECT_EQ(d.common.txTimeOutMinutes, 0.5);
    EXPECT_EQ(d.common.txInhibitSeconds, 6);
    for (int n = 1; n <= channelCount; ++n) expectChannelCleared(d.channel(n));
}

TEST(RadioDataTest, ClearAllKeepsBandCommonDataAndReference) {
    RadioData d = filledData();
    SessionState s;
    s.currentChannel = 4;
    resetAllChannels(d, s);
    EXPECT_EQ(s.currentChannel, 1);
    EXPECT_EQ(d.band, Band::Vhf);
    EXPECT_EQ(d.common.batterySave, Switch::On);
    EXPECT_EQ(d.common.txTimeOutMinutes, 3.5);
    EXPECT_EQ(d.referenceFrequency, 6.25);
    for (int n = 1; n <= channelCount; ++n) expectChannelCleared(d.channel(n));
}

TEST(RadioDataTest, ClearOneChannelTouchesOnlyThatChannel) {
    RadioData d = filledData();
    resetChannel(d, 3);
    expectChannelCleared(d.channel(3));
    EXPECT_EQ(d.channel(2).rxFrequency, 152.0);
    EXPECT_EQ(d.channel(4).rxToneIndex, 5);
    // The array has elements 0 to 8, so without the range check this call would write past its
    // end.
    resetChannel(d, 9);  // outside 1..8: nothing happens
    EXPECT_EQ(d.channel(8).rxFrequency, 158.0);
}

}  // namespace
}  // namespace radio
