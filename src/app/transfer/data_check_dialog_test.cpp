/*
 * Runs the check dialog on a headless console, once with data that passes and once with a
 * frequency outside the band. Both tests look at the returned code, the stored channel step, the
 * current channel and the notice handle.
 */
#include "app/transfer/data_check_dialog.h"

#include <gtest/gtest.h>

#include "kit/headless_console.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace app {
namespace {

class DataCheckDialogTest : public ::testing::Test {
  protected:
    testkit::HeadlessConsole console;
    ui::Toolkit tk{console};
    int16_t notice = 0;
    radio::RadioData data;
    radio::SessionState session;
};

TEST_F(DataCheckDialogTest, APassedCheckLeavesTheStepAndShowsNoMessage) {
    data.channel(2).rxFrequency = 450.0;
    session.currentChannel = 5;
    EXPECT_EQ(checkProgrammingDataDialog(tk, notice, data, session), 0);
    // 450.0 MHz on a single channel is enough for the check to find a step.
    EXPECT_EQ(data.referenceFrequency, 6.25);
    EXPECT_EQ(session.currentChannel, 5);
    EXPECT_TRUE(console.everShown("....Checking Programming Data...."));
    EXPECT_EQ(notice, 0) << "the notice is closed";
    EXPECT_EQ(tk.free_window_handle(), 1);
}

TEST_F(DataCheckDialogTest, AFailedCheckShowsWhyAndMakesTheChannelAtFaultCurrent) {
    data.band = radio::Band::Vhf;
    // A step left from before, so that the 0.0 expected below proves it was overwritten.
    data.referenceFrequency = 5.0;
    data.channel(3).rxFrequency = 450.0;
    session.currentChannel = 5;
    // Queued before the call, because the message box waits for a key inside it.
    console.pressKey(ui::keyEnter);  // OK on the message
    EXPECT_EQ(checkProgrammingDataDialog(tk, notice, data, session), 2);
    EXPECT_TRUE(console.shownInOrder(
        {"....Checking Programming Data....", "RX frequency is out of range [136-175] MHz"}));
    EXPECT_EQ(session.currentChannel, 3);
    EXPECT_EQ(data.referenceFrequency, 0.0);
    EXPECT_EQ(notice, 0);
    EXPECT_TRUE(console.scriptDone());
}

}  // namespace
}  // namespace app
