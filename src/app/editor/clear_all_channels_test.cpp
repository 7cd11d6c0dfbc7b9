/*
 * Drives both clear commands with simulated keys and checks the screen, the returned result and
 * the radio data. The fixture fills every channel and selects channel 6, so each test can tell
 * emptied channels from kept ones and see whether the selection moved.
 */
#include "app/editor/clear_all_channels.h"

#include <gtest/gtest.h>

#include "app/editor/clear_channel.h"
#include "kit/dialog_fixture.h"

namespace app {
namespace {

class ClearCommandsTest : public testkit::DialogFixture {
  protected:
    ClearCommandsTest() {
        app.radio.band = radio::Band::Vhf;
        app.radio.common.timeOutTimer = radio::Switch::On;
        app.radio.referenceFrequency = 5.0;
        for (int n = 1; n <= radio::channelCount; ++n) {
            // Each channel gets its own nonzero frequency, 151 for channel 1 up to 158 for channel
            // 8, so a kept value also shows which channel it belongs to.
            channel(n).rxFrequency = 150 + n;
            channel(n).busyLockout = radio::Switch::On;
        }
        app.session.currentChannel = 6;
    }
    bool allChannelsEmpty() {
        for (int n = 1; n <= radio::channelCount; ++n) {
            // Looks at just the two values that the constructor set in each channel.
            if (channel(n).rxFrequency != 0 || channel(n).busyLockout != radio::Switch::Off) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(ClearCommandsTest, ClearAllAsksFirst) {
    // No key is queued, so the command does not finish and its question is still on the screen for
    // the checks below.
    EXPECT_FALSE(run([&] { clearAllChannelsCommand(app); }));
    EXPECT_TRUE(screenShows("Do you really want to erase data of all channels ?"));
    EXPECT_TRUE(screenShows("< OK >"));
    EXPECT_TRUE(screenShows("< Cancel >"));
}

TEST_F(ClearCommandsTest, ClearAllOnOkKeepsBandAndCommonData) {
    bool done = false;
    console.pressKey(ui::keyEnter);
    EXPECT_TRUE(run([&] { done = clearAllChannelsCommand(app); }));
    EXPECT_TRUE(done);
    EXPECT_TRUE(allChannelsEmpty());
    EXPECT_EQ(app.session.currentChannel, 1);
    EXPECT_EQ(app.radio.band, radio::Band::Vhf);
    EXPECT_EQ(app.radio.common.timeOutTimer, radio::Switch::On);
    EXPECT_DOUBLE_EQ(app.radio.referenceFrequency, 5.0);
    // The progress notice is closed again.
    EXPECT_EQ(tk.current_window(), 0);
}

TEST_F(ClearCommandsTest, ClearAllCancelledChangesNothing) {
    // Two ways to cancel: Esc, and Tab from OK to Cancel followed by Enter. The second pass can
    // reuse the same data because the first must leave it unchanged.
    for (const std::string& key : {ui::keyEsc, ui::keyTab + ui::keyEnter}) {
        // Starts as true, so the check for false fails if the command never assigns its result.
        bool done = true;
        console.typeText(key);
        EXPECT_TRUE(run([&] { done = clearAllChannelsCommand(app); }));
        EXPECT_FALSE(done);
        EXPECT_DOUBLE_EQ(channel(8).rxFrequency, 158.0);
        EXPECT_EQ(app.session.currentChannel, 6);
    }
}

TEST_F(ClearCommandsTest, ClearChannelEmptiesOnlyTheCurrentChannel) {
    EXPECT_FALSE(run([&] { clearChannelCommand(app); }));
    EXPECT_TRUE(screenShows("Do you really want to erase data of CHANNEL 6 ?"));

    bool done = false;
    console.pressKey(ui::keyEnter);
    EXPECT_TRUE(run([&] { done = clearChannelCommand(app); }));
    EXPECT_TRUE(done);
    EXPECT_EQ(channel(6).rxFrequency, 0.0);
    EXPECT_EQ(channel(6).busyLockout, radio::Switch::Off);
    EXPECT_DOUBLE_EQ(channel(5).rxFrequency, 155.0);
    EXPECT_EQ(app.session.currentChannel, 6);

    // done is still true from the run above, so only this cancelled run can make it false.
    console.pressKey(ui::keyEsc);
    EXPECT_TRUE(run([&] { done = clearChannelCommand(app); }));
    EXPECT_FALSE(done);
    EXPECT_DOUBLE_EQ(channel(7).rxFrequency, 157.0);
}

}  // namespace
}  // namespace app
