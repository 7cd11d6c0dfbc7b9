/*
 * Drives the copy dialog with scripted keys, mostly through the channel editor, and checks both
 * the simulated screen and the stored channel records. Each test queues its keys first and then
 * starts the command. The expected value of run() is true where the command came to its end, and
 * false where the keys ran out while it was still waiting, which lets a test inspect a dialog or
 * message that is still open. Tests that start several runs after such a stop reset the toolkit in
 * between.
 */
#include "app/editor/copy_dialog.h"

#include <gtest/gtest.h>

#include <utility>

#include "app/editor/channel_editor.h"
#include "kit/dialog_fixture.h"
#include "radio/channel_rules.h"

namespace app {
namespace {

using radio::Switch::Off;
using radio::Switch::On;
using radio::ToneType::Ctcss;
using radio::ToneType::DcsInvert;
using radio::ToneType::DcsNonInvert;
using radio::ToneType::NoTone;
using ui::keyDown;
using ui::keyEnd;
using ui::keyEnter;
using ui::keyEsc;
using ui::keyTab;
using ui::keyUp;

// Compares member by member so that a failure names the setting that differs. A setting added to
// the record must be added here too, or a copy that drops it would go unnoticed.
void expectSameChannel(const radio::ChannelRecord& a, const radio::ChannelRecord& b) {
    EXPECT_DOUBLE_EQ(a.rxFrequency, b.rxFrequency);
    EXPECT_DOUBLE_EQ(a.txFrequency, b.txFrequency);
    EXPECT_EQ(a.rxToneType, b.rxToneType);
    EXPECT_EQ(a.txToneType, b.txToneType);
    EXPECT_EQ(a.rxToneIndex, b.rxToneIndex);
    EXPECT_EQ(a.txToneIndex, b.txToneIndex);
    EXPECT_EQ(a.busyLockout, b.busyLockout);
    EXPECT_EQ(a.ctcssLockout, b.ctcssLockout);
    EXPECT_EQ(a.txTimeOutEnabled, b.txTimeOutEnabled);
    EXPECT_EQ(a.txInhibitEnabled, b.txInhibitEnabled);
}

class CopyDialogTest : public testkit::DialogFixture {
  protected:
    // The RX and TX values differ from each other as well, so a copy that swapped the two sides
    // would fail the comparison.
    CopyDialogTest() {
        // Channel 2: a stored channel with every setting away from the default.
        radio::ChannelRecord& two = channel(2);
        two.rxFrequency = 451.5;
        two.txFrequency = 456.5;
        two.rxToneType = DcsInvert;
        two.txToneType = DcsNonInvert;
        two.rxToneIndex = 17;
        two.txToneIndex = 104;
        two.busyLockout = On;
        two.ctcssLockout = On;
        two.txTimeOutEnabled = On;
        two.txInhibitEnabled = On;
    }

    bool runEditor() {
        return run([&] { channelEditor(app); });
    }
    // Opens the copy dialog from the editor and names source and target.
    void copyFromEditor(const std::string& source, const std::string& target) {
        // End opens the dialog with the cursor in the source field. Enter is pressed in the target
        // field, so the default OK button is taken without moving to it.
        keys({keyEnd});
        type(source);
        keys({keyDown});
        type(target);
        keys({keyEnter});
    }
    std::pair<int, int> cursor() const {
        return {console.shown().cursorRow, console.shown().cursorColumn};
    }
    // Screen places of the dialog's source and target fields and OK button.
    static constexpr std::pair<int, int> sourceField{9, 52};
    // Positions inside the dialog count from 1 and its top left is screen row 8, column 18. The
    // target field at row 5, column 35 is therefore at 8 + 5 - 1 = 12 and 18 + 35 - 1 = 52.
    static constexpr std::pair<int, int> targetField{12, 52};
    // The button starts at row 8, column 10, which is screen row 15, column 27; the cursor rests
    // one column further right, after the "<".
    static constexpr std::pair<int, int> okButton{15, 28};
};

TEST_F(CopyDialogTest, Layout) {
    keys({keyEnd});
    EXPECT_FALSE(runEditor());
    // The frame lies just outside the dialog area: columns 18 to 58 need 41 line characters, with
    // the corners at 17 and 59.
    EXPECT_EQ(console.text(7, 17, 59), "\xDA" + std::string(41, '\xC4') + "\xBF");
    EXPECT_EQ(console.text(9, 18, 58), "   Copy from CHANNEL  [1..8]     \xB3   \xB3   ");
    EXPECT_EQ(console.text(12, 18, 58), "        to   CHANNEL  [1..8]     \xB3   \xB3   ");
    // The pieces add up to the full inner width: 9 + 6 + 5 + 10 + 11 = 41.
    EXPECT_EQ(console.text(15, 18, 58), std::string(9, ' ') + "< OK >" + std::string(5, ' ') +
                                            "< Cancel >" + std::string(11, ' '));
    // The rule drawn at dialog row 7 is on screen row 8 + 7 - 1 = 14, where it joins the left
    // frame.
    EXPECT_EQ(console.text(14, 17, 17), "\xC3");
    EXPECT_EQ(cursor(), sourceField);
}

TEST_F(CopyDialogTest, StoredChannelOntoAnotherIsCopiedWithoutACheck) {
    copyFromEditor("2", "5");
    EXPECT_FALSE(runEditor());
    expectSameChannel(channel(5), channel(2));  // DCS types included
    // The editor must still show channel 1 and its zero frequency, since neither source nor target
    // was the open channel.
    EXPECT_EQ(at(1, 10, 2), " 1");
    EXPECT_EQ(at(3, 34, 8), "000.0000");
    EXPECT_FALSE(screenShows("Copy from"));
}

TEST_F(CopyDialogTest, StoredChannelOntoTheOpenOneIsShownAndItsEditsAreLost) {
    // This edit puts 460 MHz in the RX field, so finding 451.5000 there later proves that the
    // editor reloaded the stored record.
    type("4600000");
    copyFromEditor("2", "1");
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(3, 34, 8), "451.5000");
    EXPECT_EQ(at(5, 34, 8), "456.5000");
    EXPECT_EQ(at(7, 33, 5), " ON  ");
    expectSameChannel(channel(1), channel(2));
}

TEST_F(CopyDialogTest, OpenChannelGoesOutWithItsEditsAndStaysUnstored) {
    channel(1).rxFrequency = 450;
    channel(1).txFrequency = 450;
    type("4600000");
    // RX Tone Type CTCSS, its value 71.9, TX frequency typed, busy lockout on.
    keys({keyDown, "+", ui::keyRight, "+", ui::keyLeft, keyDown});
    type("4650000");
    keys({keyDown, keyDown, " "});
    copyFromEditor("1", "3");
    // Esc leaves the editor without storing, so channel 3 must hold the edits while channel 1
    // keeps its 450 MHz and its lockout off.
    keys({keyEsc});
    EXPECT_TRUE(runEditor());
    EXPECT_DOUBLE_EQ(channel(3).rxFrequency, 460.0);
    EXPECT_DOUBLE_EQ(channel(3).txFrequency, 465.0);
    EXPECT_EQ(channel(3).rxToneType, Ctcss);
    EXPECT_EQ(channel(3).rxToneIndex, 2);
    EXPECT_EQ(channel(3).txToneType, Ctcss);  // filled from RX on leaving RX Tone Type
    EXPECT_EQ(channel(3).txToneIndex, 2);
    EXPECT_EQ(channel(3).busyLockout, On);
    EXPECT_DOUBLE_EQ(channel(1).rxFrequency, 450.0);
    EXPECT_EQ(channel(1).busyLockout, Off);
}

TEST_F(CopyDialogTest, OpenChannelWithoutFrequencyIsCopiedAsIt) {
    // Channel 4 starts with other values, so equality with a default record shows that the copy
    // overwrote them. The zero frequencies of channel 1 pass the rules as long as no tone or
    // time-out is set.
    channel(4).rxFrequency = 450;
    channel(4).txFrequency = 450;
    channel(4).busyLockout = On;
    copyFromEditor("1", "4");
    EXPECT_FALSE(runEditor());
    expectSameChannel(channel(4), radio::ChannelRecord{});
}

TEST_F(CopyDialogTest, OpenChannelBreakingARuleIsRefusedAndItsFieldBecomesCurrent) {
    struct Case {
        double rx, tx;
        int16_t txToneType, txTimeOut;
        const char* message;
        int currentRow;  // the row of the field that becomes current
    };
    // Each row passes the checks that come before the one it is meant to break. In the third, an
    // RX of 450 and a TX of 0 are both accepted, and the TX tone then fails for lack of a TX
    // frequency.
    const Case cases[] = {
        {401, 450, NoTone, Off, "RX frequency is out of range [402-512] MHz", 3},
        {450, 600, NoTone, Off, "TX frequency is out of range [402-512] MHz", 5},
        {450, 0, Ctcss, Off, "You cannot select TX tone", 6},
        {450, 450, NoTone, On, "You cannot select Time Out Time while", 9},
    };
    // Every case runs twice: the first run stops with the message still on the screen, the second
    // adds an Enter that dismisses it and shows where the editor goes next.
    for (const Case& c : cases) {
        tk.toolkit_reset();
        channel(1).rxFrequency = c.rx;
        channel(1).txFrequency = c.tx;
        channel(1).txToneType = c.txToneType;
        channel(1).txTimeOutEnabled = c.txTimeOut;
        copyFromEditor("1", "3");
        EXPECT_FALSE(runEditor());
        EXPECT_TRUE(screenShows(c.message)) << c.message;

        tk.toolkit_reset();
        copyFromEditor("1", "3");
        keys({keyEnter});
        EXPECT_FALSE(runEditor());
        EXPECT_FALSE(screenShows("Copy from"));
        EXPECT_EQ(attributeAt(c.currentRow, 3), 0x07) << c.message;
        // The current field has attribute 0x07 and the others 0x70, so row 3 must have lost the
        // highlight unless it is itself the field at fault.
        EXPECT_EQ(attributeAt(3, 3), c.currentRow == 3 ? 0x07 : 0x70) << c.message;
        expectSameChannel(channel(3), radio::ChannelRecord{});
    }
}

TEST_F(CopyDialogTest, OpenChannelWithRxToneButNoRxFrequencyIsRefused) {
    // Channel 1 has no RX frequency here, so choosing a tone type in the editor is enough to break
    // the rule.
    keys({keyDown, "+"});
    copyFromEditor("1", "3");
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("You cannot select RX tone"));
    EXPECT_TRUE(screenShows("while RX frequency equals zero"));
}

TEST_F(CopyDialogTest, EscAndCancelCopyNothing) {
    type("4600000");
    keys({keyEnd, "2"});
    keys({keyDown, "5", keyEsc});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(3, 34, 8), "460.0000");
    EXPECT_FALSE(screenShows("Copy from"));
    expectSameChannel(channel(5), radio::ChannelRecord{});

    tk.toolkit_reset();
    // From the target field the first Tab reaches OK and the second Cancel, so Enter must leave
    // without copying although both numbers are valid.
    keys({keyEnd, "2", keyDown, "5", keyTab, keyTab, keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_FALSE(screenShows("Copy from"));
    expectSameChannel(channel(5), radio::ChannelRecord{});
}

TEST_F(CopyDialogTest, TabGoesStraightToOkAndUpOrDownMoveBetweenTheFields) {
    keys({keyEnd, "2", keyTab});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(cursor(), okButton);

    tk.toolkit_reset();
    keys({keyEnd, "2", keyDown});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(cursor(), targetField);

    tk.toolkit_reset();
    keys({keyEnd, "2", keyDown, "5", keyUp});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(cursor(), sourceField);

    // A field that names no channel keeps the focus after its message.
    tk.toolkit_reset();
    keys({keyEnd, keyDown});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("Invalid Input"));

    tk.toolkit_reset();
    // Down tries to leave the field and brings up the message for 9; Enter then closes it, and the
    // cursor must be back in the source field.
    keys({keyEnd, "9", keyDown, keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_FALSE(screenShows("Invalid Channel"));
    EXPECT_EQ(cursor(), sourceField);
}

TEST_F(CopyDialogTest, ATargetThatNamesNoChannelKeepsTheDialogOpen) {
    keys({keyEnd, "2", keyDown, "0", keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("Invalid Channel"));

    tk.toolkit_reset();
    // The second Enter closes the message only. The dialog stays, with the rejected 0 still in its
    // three-column field for correction.
    keys({keyEnd, "2", keyDown, "0", keyEnter, keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("Copy from"));
    EXPECT_EQ(console.text(12, 52, 54), "0  ");
}

TEST_F(CopyDialogTest, DataMenuCopyTakesTheStoredValuesOfTheCurrentChannel) {
    // From a stored channel: copied as it is.
    app.session.currentChannel = 1;
    keys({"2", keyDown, "6", keyEnter});
    EXPECT_TRUE(run([&] { copyCommand(app); }));
    expectSameChannel(channel(6), channel(2));

    // From the current channel: checked, then copied with its full value.
    channel(3).rxFrequency = 450.00625;
    channel(3).txFrequency = 0;
    channel(3).rxToneType = Ctcss;
    channel(3).rxToneIndex = 30;
    app.session.currentChannel = 3;
    keys({"3", keyDown, "7", keyEnter});
    EXPECT_TRUE(run([&] { copyCommand(app); }));
    expectSameChannel(channel(7), channel(3));

    // A stored channel that breaks a rule is refused.
    channel(4).txFrequency = 0;
    channel(4).txToneType = DcsInvert;
    channel(4).rxFrequency = 450;
    app.session.currentChannel = 4;
    keys({"4", keyDown, "8", keyEnter});
    // The command has not returned because the rule's message still waits for a key.
    EXPECT_FALSE(run([&] { copyCommand(app); }));
    EXPECT_TRUE(screenShows("You cannot select TX tone"));
    expectSameChannel(channel(8), radio::ChannelRecord{});
}

TEST_F(CopyDialogTest, DialogResults) {
    // This copy breaks a rule by having a TX tone with a zero TX frequency. The first two calls
    // still succeed, because their source is channel 2 and the copy is not looked at.
    radio::WorkingCopy open;
    open.rxText = "450.0000";
    open.txText = "000.0000";
    open.txToneType = Ctcss;
    int failedField = 0;

    keys({"2", keyDown, "1", keyEnter});
    EXPECT_EQ(copyChannelDialog(app, open, failedField), 1);
    keys({"2", keyDown, "5", keyEnter});
    EXPECT_EQ(copyChannelDialog(app, open, failedField), 0);
    // The last Enter dismisses the rule's message, which lets the call return 2.
    keys({"1", keyDown, "5", keyEnter, keyEnter});
    EXPECT_EQ(copyChannelDialog(app, open, failedField), 2);
    EXPECT_EQ(failedField, 4);
    keys({keyEsc});
    EXPECT_EQ(copyChannelDialog(app, open, failedField), 0);
    // No window may remain open, whichever way the four calls ended.
    EXPECT_EQ(tk.current_window(), 0);
}

}  // namespace
}  // namespace app
