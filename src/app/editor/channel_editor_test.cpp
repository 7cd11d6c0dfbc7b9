/*
 * Drives the complete editor with queued keys, typed text and clicks, then reads the screen cells
 * and the radio's stored records. A test prepares the records and the session, queues the input
 * and calls runEditor: true means that the editor closed by itself, false that the input ran out
 * with the window still open, so its last screen can be examined. A further run after false starts
 * with toolkit_reset; records and session carry over from run to run, so later parts of a test
 * build on what earlier ones stored.
 */
#include "app/editor/channel_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/dialog_fixture.h"

namespace app {
namespace {

using radio::Switch::Off;
using radio::Switch::On;
using radio::ToneType::Ctcss;
using radio::ToneType::DcsInvert;
using radio::ToneType::NoTone;
using ui::keyDel;
using ui::keyDown;
using ui::keyEnd;
using ui::keyEnter;
using ui::keyEsc;
using ui::keyHome;
using ui::keyLeft;
using ui::keyPgDn;
using ui::keyPgUp;
using ui::keyRight;
using ui::keyShiftTab;
using ui::keyTab;
using ui::keyUp;

// Screen positions of the editor's edit fields and buttons (screen row =
// interior row + 4, screen column = interior column + 2).
constexpr int fieldColumn = 36;
int fieldRow(int interiorRow) {
    return interiorRow + 4;
}

class ChannelEditorTest : public testkit::DialogFixture {
  protected:
    bool runEditor() {
        return run([&] { channelEditor(app); });
    }

    // An interior row of 74 blanks with texts placed at interior columns.
    static std::string line(const std::vector<std::pair<int, std::string>>& texts) {
        // Columns count from 1, hence col - 1. Each text replaces as many cells as it has
        // characters, so the row stays 74 cells long and compares directly with an interior row.
        std::string row(74, ' ');
        for (const auto& [col, text] : texts) row.replace(col - 1, text.size(), text);
        return row;
    }

    // Where the focus is: the field whose short label is swapped, and the
    // place of the text cursor.
    bool labelSwapped(int row, int col = 3) const { return swapped(row, col); }
    std::pair<int, int> cursor() const {
        return {console.shown().cursorRow, console.shown().cursorColumn};
    }
    // The text cursor on command button (interior row, column).
    static std::pair<int, int> onButton(int row, int col) { return {row + 4, col + 3}; }
    // Whether a command button at (interior row, column) is drawn as the default.
    bool isDefault(int row, int col) const { return attributeAt(row, col) == 0x7F; }

    // Replaces every digit of the current frequency field by a placeholder:
    // to the last column, Del, then Backspace back to the start; Backspace
    // jumps over the point and the digit before it, which takes a Del.
    void emptyFrequencyField() {
        for (int i = 0; i < 7; ++i) keys({keyRight});
        keys({keyDel});
        for (int i = 0; i < 4; ++i) keys({ui::keyBackspace});
        keys({keyDel, ui::keyBackspace, ui::keyBackspace});
    }

    // Writes into the radio without the editor and sets just the two frequencies; tones and
    // switches keep what the record already holds.
    void storeProgrammed(int n, double rx, double tx) {
        channel(n).rxFrequency = rx;
        channel(n).txFrequency = tx;
    }
};

TEST_F(ChannelEditorTest, EmptyChannelLayoutCellForCell) {
    // Channel 3 instead of the first one shows that the window opens on the session's channel.
    // With no input queued the run ends on the first screen.
    app.session.currentChannel = 3;
    EXPECT_FALSE(runEditor());

    // Frame, heading and the channel line.
    EXPECT_EQ(console.text(4, 2, 2), "\xDA");
    EXPECT_EQ(console.text(19, 77, 77), "\xD9");
    EXPECT_EQ(at(0, 31, 12), "CHANNEL DATA");
    EXPECT_EQ(at(1, 1, 74), line({{3, "CHANNEL"}, {10, " 3"}}));
    EXPECT_EQ(at(2, 1, 74), line({}));
    EXPECT_EQ(at(3, 1, 74), line({{3, "RX Frequency                :"}, {34, "000.0000"}}));
    EXPECT_EQ(at(4, 1, 74), line({{3, "RX Tone Type       [+/-]    :"}, {33, " NO TONE "}}));
    EXPECT_EQ(at(5, 1, 74), line({{3, "TX Frequency                :"}, {34, "000.0000"}}));
    EXPECT_EQ(at(6, 1, 74), line({{3, "TX Tone Type       [+/-]    :"}, {33, " NO TONE "}}));
    EXPECT_EQ(at(7, 1, 74), line({{3, "Busy Lockout       [space]  :"}, {33, " OFF "}}));
    EXPECT_EQ(at(8, 1, 74), line({{3, "CTCSS Lockout      [space]  :"}, {33, " OFF "}}));
    EXPECT_EQ(at(9, 1, 74), line({{3, "TX time out time   [space]  :"}, {33, " OFF "}}));
    EXPECT_EQ(at(10, 1, 74), line({{3, "TX inhibit time    [space]  :"}, {33, " OFF "}}));
    EXPECT_EQ(at(11, 1, 74), line({}));
    EXPECT_EQ(at(12, 0, 76), "\xC3" + std::string(74, '\xC4') + "\xB4");
    EXPECT_EQ(at(13, 1, 74), line({{5, "< OK >"},
                                   {15, "< Cancel >"},
                                   {29, "< Help >"},
                                   {41, "< Clear >"},
                                   {54, "< Home: Goto Ch. >"}}));
    EXPECT_EQ(at(14, 1, 74), line({{5, "< Page Up: Previous Ch. >"},
                                   {33, "< Page Down: Next Ch. >"},
                                   {59, "< End: Copy >"}}));

    // RX Frequency is current: its label swapped, the rest of its label and
    // the other labels normal; OK is the default.
    EXPECT_TRUE(labelSwapped(3));
    // RX Frequency has twelve characters from column 3, so the highlight ends at column 14.
    EXPECT_TRUE(swapped(3, 14));
    EXPECT_FALSE(swapped(3, 15));
    EXPECT_FALSE(labelSwapped(4));
    EXPECT_TRUE(isDefault(13, 5));
    EXPECT_FALSE(isDefault(13, 15));
    EXPECT_EQ(cursor(), std::make_pair(fieldRow(3), fieldColumn));
}

TEST_F(ChannelEditorTest, StoredFrequenciesShowInTheirFieldForm) {
    struct Case {
        double mhz;
        const char* shown;
    };
    // A value can change even when it has no more than four decimals: 450.1251 shows as 450.1250
    // and 450.0001 as 450.0000. 99.5 shows as zero, while 136 is kept.
    const Case cases[] = {
        {449.99999999, "450.0000"}, {450.1251, "450.1250"}, {450.0001, "450.0000"},
        {136, "136.0000"},          {0, "000.0000"},        {99.5, "000.0000"},
    };
    for (const Case& c : cases) {
        tk.toolkit_reset();
        storeProgrammed(1, c.mhz, c.mhz);
        EXPECT_FALSE(runEditor());
        EXPECT_EQ(at(3, 34, 8), c.shown) << c.mhz;
        EXPECT_EQ(at(5, 34, 8), c.shown) << c.mhz;
    }
}

TEST_F(ChannelEditorTest, PassingThroughTheEditorStoresTheShownValue) {
    storeProgrammed(1, 450.1251, 449.99999999);
    // OK with nothing edited still converts the shown texts back and stores them, so the record
    // takes the rounded values.
    keys({keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_DOUBLE_EQ(channel(1).rxFrequency, 450.125);
    EXPECT_DOUBLE_EQ(channel(1).txFrequency, 450.0);
}

TEST_F(ChannelEditorTest, ToneTypeStepShowsTheToneValueAtOnceAndStepsBack) {
    // Down reaches RX Tone Type, and plus steps it from no tone to CTCSS, whose tone value appears
    // at index 1, 67.0.
    keys({keyDown, "+"});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(4, 33, 16), " CTCSS          ");
    EXPECT_TRUE(swapped(4, 34));
    EXPECT_EQ(at(4, 49, 25), "RX Tone  [+/-] :  67.0   ");
    EXPECT_FALSE(swapped(4, 67));
    EXPECT_TRUE(labelSwapped(4));

    tk.toolkit_reset();
    keys({keyDown, "+", "-"});
    EXPECT_FALSE(runEditor());
    // The 41 columns from 33 on cover both the tone type's value and the place of the tone value,
    // so this also proves that the RX Tone label and value are gone.
    EXPECT_EQ(at(4, 33, 41), " NO TONE " + std::string(32, ' '));
}

TEST_F(ChannelEditorTest, ToneValuesStepWithWrapAroundAndAreStored) {
    type("4500000");
    keys({keyDown, "+", keyRight, "-"});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(4, 66, 9), " 250.3   ");
    EXPECT_TRUE(labelSwapped(4, 49));
    EXPECT_FALSE(labelSwapped(4, 3));

    tk.toolkit_reset();
    type("4500000");
    // Minus, plus, plus runs from index 1 to 38, back to 1 and on to 2. Left returns to the tone
    // type before Enter.
    keys({keyDown, "+", keyRight, "-", "+", "+", keyLeft, keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(1).rxToneType, Ctcss);
    EXPECT_EQ(channel(1).rxToneIndex, 2);
    // Left with Right and Left, not Up or Down: the TX side is not filled.
    EXPECT_EQ(channel(1).txToneType, NoTone);
    EXPECT_DOUBLE_EQ(channel(1).rxFrequency, 450.0);
}

TEST_F(ChannelEditorTest, ReselectedCtcssStartsAgainAtTheFirstTone) {
    storeProgrammed(1, 450, 450);
    channel(1).rxToneType = Ctcss;
    channel(1).rxToneIndex = 12;
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(4, 49, 25), "RX Tone  [+/-] :  100.0  ");

    tk.toolkit_reset();
    // Two steps of the type lead through no tone back to CTCSS, which must not bring the old index
    // 12 back.
    keys({keyDown, "+", "+", keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(1).rxToneType, Ctcss);
    EXPECT_EQ(channel(1).rxToneIndex, 1);
}

TEST_F(ChannelEditorTest, ToneIndexOutsideTheTableShowsNoValue) {
    storeProgrammed(1, 450, 450);
    channel(1).rxToneType = Ctcss;
    channel(1).rxToneIndex = 0;
    channel(1).txToneType = Ctcss;
    channel(1).txToneIndex = 45;
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(4, 66, 9), std::string(9, ' '));
    EXPECT_EQ(at(6, 66, 9), std::string(9, ' '));

    tk.toolkit_reset();
    // Minus takes 0 round to 38, but 45 merely goes down to 44, which is still outside the table:
    // stepping does not pull a high index into range. The first Down from RX Tone leads to TX
    // Frequency, the second to TX Tone Type.
    keys({keyDown, keyRight, "-", keyDown, keyDown, keyRight, "-", keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(1).rxToneIndex, 38);
    EXPECT_EQ(channel(1).txToneIndex, 44);
}

TEST_F(ChannelEditorTest, DcsChannelShowsNoToneAndKeepsItsToneUnlessStored) {
    storeProgrammed(2, 450, 450);
    channel(2).rxToneType = DcsInvert;
    channel(2).rxToneIndex = 5;
    app.session.currentChannel = 2;
    // Esc leaves the record alone, so the second run still starts from the DCS tone. OK then
    // stores the no tone that was shown, with the index unchanged.
    keys({keyEsc});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(at(4, 33, 41), " NO TONE " + std::string(32, ' '));
    EXPECT_EQ(channel(2).rxToneType, DcsInvert);

    keys({keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(2).rxToneType, NoTone);
    EXPECT_EQ(channel(2).rxToneIndex, 5);
}

TEST_F(ChannelEditorTest, SwitchesToggleWithSpace) {
    storeProgrammed(1, 450, 450);
    // Without the common timer the check would refuse the time-out and inhibit switches, and the
    // Enter of the second run would not close the editor.
    app.radio.common.timeOutTimer = On;
    // Four Downs lead through RX tone type, TX frequency and TX tone type to Busy Lockout. CTCSS
    // Lockout gets two spaces and so ends where it began.
    keys({keyDown, keyDown, keyDown, keyDown, " ", keyDown, " ", " ", keyDown, " ", keyDown, " "});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(7, 33, 8), " ON     ");
    EXPECT_EQ(at(8, 33, 8), " OFF    ");
    EXPECT_EQ(at(9, 33, 8), " ON     ");
    EXPECT_EQ(at(10, 33, 5), " ON  ");
    EXPECT_TRUE(swapped(10, 34));
    EXPECT_FALSE(swapped(9, 34));

    tk.toolkit_reset();
    keys({keyDown, keyDown, keyDown, keyDown, " ", keyDown, " ", " ", keyDown, " ", keyDown, " "});
    keys({keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(1).busyLockout, On);
    EXPECT_EQ(channel(1).ctcssLockout, Off);
    EXPECT_EQ(channel(1).txTimeOutEnabled, On);
    EXPECT_EQ(channel(1).txInhibitEnabled, On);
}

TEST_F(ChannelEditorTest, PagingWrapsBothWaysAndStoresTheShownChannel) {
    app.session.currentChannel = 8;
    // After a page key the focus is on RX Frequency of the new channel, so the text typed next
    // goes there. The keys go from 8 to 1 and back to 8.
    type("4500000");
    keys({keyPgDn});
    type("4600000");
    keys({keyPgUp});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(1, 10, 5), " 8   ");
    EXPECT_EQ(at(3, 34, 8), "450.0000");
    EXPECT_DOUBLE_EQ(channel(8).rxFrequency, 450.0);
    EXPECT_DOUBLE_EQ(channel(1).rxFrequency, 460.0);
    EXPECT_EQ(app.session.currentChannel, 8);
}

TEST_F(ChannelEditorTest, EscAfterPagingKeepsWhatWasStoredOnTheWay) {
    app.session.currentChannel = 3;
    type("4500000");
    keys({keyPgDn});
    type("4600000");
    // Cancel drops the 460 typed on channel 4, while the 450 on channel 3 was already stored by
    // Page Down.
    console.click(fieldRow(13), 18);  // Cancel
    EXPECT_TRUE(runEditor());
    EXPECT_DOUBLE_EQ(channel(3).rxFrequency, 450.0);
    EXPECT_DOUBLE_EQ(channel(4).rxFrequency, 0.0);
    EXPECT_EQ(app.session.currentChannel, 4);

    app.session.currentChannel = 5;
    type("4700000");
    // Going from 5 to 3 passes channel 4, which is not programmed and so pages on without a
    // message.
    keys({keyPgUp, keyPgUp});
    type("4800000");
    keys({keyEsc});
    EXPECT_TRUE(runEditor());
    EXPECT_DOUBLE_EQ(channel(5).rxFrequency, 470.0);
    EXPECT_DOUBLE_EQ(channel(3).rxFrequency, 450.0);  // the edit of the shown channel is dropped
    EXPECT_EQ(app.session.currentChannel, 3);
}

TEST_F(ChannelEditorTest, TabWithAnOutOfRangeFrequencyKeepsTheFocus) {
    // 401.9999 is the last value below the band that four decimals can express; 402.0000 further
    // down shows that the limit itself is allowed.
    type("4019999");
    keys({keyTab});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("RX frequency is out of range [402-512] MHz"));

    tk.toolkit_reset();
    type("4019999");
    // Enter closes the message box and does not work OK: the editor is still open with the focus
    // where it was.
    keys({keyTab, keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_FALSE(screenShows("out of range"));
    EXPECT_TRUE(labelSwapped(3));
    EXPECT_EQ(cursor(), std::make_pair(fieldRow(3), fieldColumn));
    EXPECT_TRUE(isDefault(13, 5));

    tk.toolkit_reset();
    type("4020000");
    keys({keyTab});
    EXPECT_FALSE(runEditor());
    EXPECT_FALSE(screenShows("out of range"));
    EXPECT_FALSE(labelSwapped(3));
    EXPECT_EQ(cursor(), onButton(13, 5));
    EXPECT_TRUE(isDefault(13, 5));
}

TEST_F(ChannelEditorTest, TxRangeOnVhfAtTheTopOfTheBand) {
    app.radio.band = radio::Band::Vhf;
    storeProgrammed(1, 150, 175);
    // Tab checks the current field alone, so two Downs go to TX Frequency first. TX already has a
    // value and is not filled from RX on the way.
    keys({keyDown, keyDown, keyTab});
    EXPECT_FALSE(runEditor());
    EXPECT_FALSE(screenShows("out of range"));
    EXPECT_EQ(cursor(), onButton(13, 5));

    tk.toolkit_reset();
    storeProgrammed(1, 150, 175.0125);
    keys({keyDown, keyDown, keyTab});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("TX frequency is out of range [136-175] MHz"));
}

TEST_F(ChannelEditorTest, ShiftTabRules) {
    keys({keyShiftTab});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(labelSwapped(3));
    EXPECT_EQ(cursor(), std::make_pair(fieldRow(3), fieldColumn));

    tk.toolkit_reset();
    keys({keyTab, keyShiftTab});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(labelSwapped(3));
    EXPECT_EQ(cursor(), std::make_pair(fieldRow(3), fieldColumn));
    EXPECT_TRUE(isDefault(13, 5));

    tk.toolkit_reset();
    // Three Tabs reach OK, Cancel and Help; Shift+Tab then goes back to Cancel, and the default
    // mark goes with the focus.
    keys({keyTab, keyTab, keyTab, keyShiftTab});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(cursor(), onButton(13, 15));
    EXPECT_TRUE(isDefault(13, 15));
    EXPECT_FALSE(isDefault(13, 5));
    EXPECT_FALSE(isDefault(13, 29));
}

TEST_F(ChannelEditorTest, TabThroughAllButtonsReturnsToTheFirstField) {
    keys({keyDown, keyDown});
    // One Tab goes to OK, seven more to the eighth button, and the ninth back to the fields. It
    // arrives at RX Frequency although the walk began at TX Frequency.
    for (int i = 0; i < 9; ++i) keys({keyTab});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(labelSwapped(3));
    EXPECT_FALSE(labelSwapped(5));
    EXPECT_TRUE(isDefault(13, 5));
    EXPECT_FALSE(isDefault(14, 59));
}

TEST_F(ChannelEditorTest, PgDnThenEnterMovesOnTwice) {
    // Page Down makes its button the default, so Enter pages again: 1 to 2, then 2 to 3.
    keys({keyPgDn, keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(1, 10, 2), " 3");
    EXPECT_TRUE(isDefault(14, 33));
    EXPECT_FALSE(isDefault(13, 5));
    EXPECT_TRUE(labelSwapped(3));

    tk.toolkit_reset();
    // The first part left the session on channel 3, and toolkit_reset does not put it back.
    app.session.currentChannel = 1;
    // Tab goes to the button of the last shortcut key and not to OK.
    keys({keyPgDn, keyTab});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(cursor(), onButton(14, 33));
    EXPECT_TRUE(isDefault(14, 33));
}

TEST_F(ChannelEditorTest, ClickOnAButtonFocusesIt) {
    // A click on "Page Down: Next Ch." pages and keeps the focus on it.
    console.click(fieldRow(14), 37);
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(1, 10, 2), " 2");
    EXPECT_EQ(cursor(), onButton(14, 33));
    EXPECT_TRUE(isDefault(14, 33));
}

TEST_F(ChannelEditorTest, NotProgrammedChannelIsStoredEmpty) {
    storeProgrammed(2, 450, 460);
    channel(2).rxToneType = Ctcss;
    channel(2).txToneType = Ctcss;
    channel(2).rxToneIndex = 7;
    channel(2).busyLockout = On;
    channel(2).txInhibitEnabled = On;
    app.session.currentChannel = 2;
    // The digits give 000.5000, which counts as not programmed: OK empties the whole record,
    // including the TX frequency of 460, and no range message appears.
    type("0005000");
    keys({keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(2).rxFrequency, 0.0);
    EXPECT_EQ(channel(2).txFrequency, 0.0);
    EXPECT_EQ(channel(2).rxToneType, NoTone);
    EXPECT_EQ(channel(2).txToneType, NoTone);
    EXPECT_EQ(channel(2).rxToneIndex, 1);
    EXPECT_EQ(channel(2).busyLockout, Off);
    EXPECT_EQ(channel(2).txInhibitEnabled, Off);
    EXPECT_FALSE(screenShows("out of range"));

    // The same text is out of range for Tab.
    tk.toolkit_reset();
    type("0005000");
    keys({keyTab});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("RX frequency is out of range [402-512] MHz"));
}

TEST_F(ChannelEditorTest, ToneWithoutTxFrequencyMovesTheFocusToTxToneType) {
    storeProgrammed(1, 450, 0);
    // A click moves the focus without Up or Down. Going down from RX Frequency would fill the TX
    // frequency with 450, and the rule under test would no longer be broken.
    console.click(fieldRow(6), fieldColumn);  // TX Tone Type
    keys({"+", keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("You cannot select TX tone"));
    EXPECT_TRUE(screenShows("while TX frequency equals zero"));

    tk.toolkit_reset();
    console.click(fieldRow(6), fieldColumn);
    // The first Enter brings the message, the second closes it, and the focus is then on the field
    // that failed.
    keys({"+", keyEnter, keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(labelSwapped(6));
    EXPECT_FALSE(labelSwapped(3));
    EXPECT_EQ(channel(1).txToneType, NoTone);  // nothing stored
}

TEST_F(ChannelEditorTest, TimeOutSwitchIsCheckedOnlyOnTabOkOrAChannelChange) {
    const std::string message = "You cannot select Time Out Time while";
    storeProgrammed(1, 450, 450);
    console.click(fieldRow(9), fieldColumn);
    // The switch goes on, then off and on again after the trip up and back; Left has no effect
    // here. None of these keys checks the switch against the common timer.
    keys({" ", keyUp, keyDown, " ", " ", keyLeft});
    EXPECT_FALSE(runEditor());
    EXPECT_FALSE(screenShows(message));
    EXPECT_EQ(at(9, 33, 5), " ON  ");

    // Home is among them because Go To checks the channel before it opens its dialog. The run
    // stops at the message, and the channel must not have changed.
    for (const std::string& key : {keyTab, keyEnter, keyPgDn, keyPgUp, keyHome}) {
        tk.toolkit_reset();
        console.click(fieldRow(9), fieldColumn);
        keys({" ", key});
        EXPECT_FALSE(runEditor());
        EXPECT_TRUE(screenShows(message)) << int(key.back());
        EXPECT_TRUE(screenShows("Time Out Timer in COMMON DATA is off"));
        EXPECT_EQ(app.session.currentChannel, 1);
    }
    EXPECT_EQ(channel(1).txTimeOutEnabled, Off);
}

TEST_F(ChannelEditorTest, InhibitSwitchNeedsTheCommonTimer) {
    storeProgrammed(1, 450, 450);
    console.click(fieldRow(10), fieldColumn);
    keys({" ", keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("You cannot select Inhibit Time while"));

    tk.toolkit_reset();
    app.radio.common.timeOutTimer = On;
    console.click(fieldRow(10), fieldColumn);
    keys({" ", keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(1).txInhibitEnabled, On);
}

TEST_F(ChannelEditorTest, TxFrequencyIsFilledOncePerDisplay) {
    type("4500000");
    keys({keyDown});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(5, 34, 8), "450.0000");

    tk.toolkit_reset();
    type("4500000");
    keys({keyDown, keyUp});
    type("4600000");
    // The second Down finds the fill used up, so TX keeps 450 after RX has become 460.
    keys({keyDown, keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_DOUBLE_EQ(channel(1).rxFrequency, 460.0);
    EXPECT_DOUBLE_EQ(channel(1).txFrequency, 450.0);

    // Shown again with its TX frequency, the channel is not filled.
    type("4700000");
    keys({keyDown, keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_DOUBLE_EQ(channel(1).rxFrequency, 470.0);
    EXPECT_DOUBLE_EQ(channel(1).txFrequency, 450.0);
}

TEST_F(ChannelEditorTest, TxToneIsFilledFromRxOncePerDisplay) {
    storeProgrammed(1, 450, 450);
    // The tone is raised to index 2, 71.9, and the focus returns to RX Tone Type, because the copy
    // is made on leaving that field with Up or Down. The index goes along with the type.
    keys({keyDown, "+", keyRight, "+", keyLeft, keyDown});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(6, 33, 7), " CTCSS ");
    EXPECT_EQ(at(6, 49, 25), "TX Tone  [+/-] :  71.9   ");
    EXPECT_TRUE(labelSwapped(5));

    // The first Down from RX Tone Type finds no tone on either side and
    // uses up the copy: a tone chosen afterwards stays on the RX side.
    tk.toolkit_reset();
    // The second Down is the one that uses up the copy; the last Down then leaves TX without a
    // tone.
    keys({keyDown, keyDown, keyUp, "+", keyDown, keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(1).rxToneType, Ctcss);
    EXPECT_EQ(channel(1).txToneType, NoTone);

    // A TX side with its own tone keeps it and leaves the copy for later.
    channel(1) = radio::ChannelRecord{};
    storeProgrammed(1, 450, 450);
    channel(1).txToneType = Ctcss;
    channel(1).txToneIndex = 5;
    // The first Down from RX Tone Type keeps TX tone 5. Minus then sets TX to no tone, two Ups
    // return to RX Tone Type, and the Down from there copies the RX tone, index 1.
    keys({keyDown, "+", keyDown, keyDown, "-", keyUp, keyUp, keyDown, keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(1).txToneType, Ctcss);
    EXPECT_EQ(channel(1).txToneIndex, 1);
}

TEST_F(ChannelEditorTest, FrequencyTypingAroundTheFixedPoint) {
    // The digits jump over the point; a typed point is refused with a beep.
    type("4501250");
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(3, 34, 8), "450.1250");
    // The bell count runs on across runs. The second run types the same seven digits, hence the
    // same number of beeps again, plus one for the refused point.
    const int bells = console.bells();
    tk.toolkit_reset();
    type("4501.250");
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(3, 34, 8), "450.1250");
    EXPECT_EQ(console.bells(), 2 * bells + 1);

    // Emptied with Del and Backspace, the field shows placeholders and its
    // value is 0: the channel is stored empty without a message.
    tk.toolkit_reset();
    storeProgrammed(1, 450, 450);
    emptyFrequencyField();
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(3, 34, 8), "___.____");

    tk.toolkit_reset();
    emptyFrequencyField();
    // Tab accepts the emptied field because its value is 0. Enter then works OK, which drops the
    // TX frequency of 450 as well.
    keys({keyTab, keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_EQ(channel(1).rxFrequency, 0.0);
    EXPECT_EQ(channel(1).txFrequency, 0.0);
}

// A blank typed into a frequency is refused with a beep and the digits go on
// where they were: the field shows what the digits alone give.
TEST_F(ChannelEditorTest, ABlankTypedIntoAFrequencyIsRefused) {
    // The TX case first types 450 into RX Frequency; the Down after it fills TX, so 4455 is typed
    // over 450.0000 there and over 000.0000 in the RX case.
    struct Case {
        const char* field;
        std::vector<std::string> before;  // the keys that reach the field
        int row;
    } cases[] = {
        {"RX Frequency", {}, 3},
        {"TX Frequency", {"4", "5", "0", keyDown, keyDown}, 5},
    };
    for (const Case& c : cases) {
        const auto shownAfter = [&](const std::string& typed) {
            tk.toolkit_reset();
            for (const std::string& key : c.before) keys({key});
            type(typed);
            // Read before the run, so the difference counts the beeps of this run alone.
            const int bellsBefore = console.bells();
            EXPECT_FALSE(runEditor());
            return std::pair(at(c.row, 34, 8), console.bells() - bellsBefore);
        };
        // The run with digits alone gives the text and the beeps to compare with; the blank may
        // add one beep and change nothing in the text.
        const auto [digitsAlone, bells] = shownAfter("4455");
        EXPECT_EQ(digitsAlone, "445.5000") << c.field;
        EXPECT_EQ(shownAfter("44 55"), std::pair(digitsAlone, bells + 1)) << c.field;
    }
}

TEST_F(ChannelEditorTest, ClearedCheckShowsTheEmptyChannelWhenTheActionIsAbandoned) {
    // A channel without RX frequency but with settings, then Home: the check
    // empties it; the go-to dialog is cancelled.
    keys({keyDown, "+", keyDown, keyDown, keyDown, " ", keyHome, keyEsc});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(3, 34, 8), "000.0000");
    EXPECT_EQ(at(4, 33, 41), " NO TONE " + std::string(32, ' '));
    EXPECT_EQ(at(7, 33, 5), " OFF ");
    EXPECT_TRUE(labelSwapped(7));

    // A frequency typed afterwards is what gets stored (by a click on OK:
    // Enter would work "Home: Goto Ch." again, the default since its key).
    tk.toolkit_reset();
    // The tone is cleared by the check on Home, so the stored record has none although one was
    // chosen before. Up returns to RX Frequency for the typing.
    keys({keyDown, "+", keyHome, keyEsc, keyUp});
    type("4500000");
    console.click(fieldRow(13), 8);
    EXPECT_TRUE(runEditor());
    EXPECT_DOUBLE_EQ(channel(1).rxFrequency, 450.0);
    EXPECT_EQ(channel(1).rxToneType, NoTone);
}

TEST_F(ChannelEditorTest, ClearAsksAndRedisplaysTheChannel) {
    storeProgrammed(1, 450, 450);
    channel(1).busyLockout = On;
    console.click(fieldRow(13), 44);
    EXPECT_FALSE(runEditor());
    EXPECT_TRUE(screenShows("Do you really want to erase data of CHANNEL 1 ?"));

    tk.toolkit_reset();
    console.click(fieldRow(13), 44);
    keys({keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(channel(1).rxFrequency, 0.0);
    EXPECT_EQ(channel(1).busyLockout, Off);
    EXPECT_EQ(at(3, 34, 8), "000.0000");
    EXPECT_EQ(at(7, 33, 5), " OFF ");
    EXPECT_TRUE(labelSwapped(3));
    EXPECT_EQ(cursor(), std::make_pair(fieldRow(3), fieldColumn));
}

TEST_F(ChannelEditorTest, CancelledClearKeepsTheEdits) {
    storeProgrammed(1, 450, 450);
    type("4600000");
    console.click(fieldRow(13), 44);
    // Esc declines the question. Clear is now the default button, so Enter alone would ask again;
    // Tab goes to OK first.
    keys({keyEsc, keyTab, keyEnter});
    EXPECT_TRUE(runEditor());
    EXPECT_DOUBLE_EQ(channel(1).rxFrequency, 460.0);
}

TEST_F(ChannelEditorTest, GoToRefusesNumbersThatNameNoChannel) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"9", "Invalid Channel"}, {"0", "Invalid Channel"}, {"", "Invalid Input"}};
    for (const Case& c : cases) {
        tk.toolkit_reset();
        keys({keyHome});
        type(c.typed);
        keys({keyEnter});
        EXPECT_FALSE(runEditor());
        EXPECT_TRUE(screenShows(c.message)) << c.typed;
        EXPECT_TRUE(screenShows("Go to channel [1..8]"));
    }
    // The box closes and the dialog goes on with its text.
    tk.toolkit_reset();
    keys({keyHome});
    type("9");
    // The first Enter brings the message, the second closes it; the 9 is still in the dialog's
    // field.
    keys({keyEnter, keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_FALSE(screenShows("Invalid Channel"));
    EXPECT_TRUE(screenShows("Go to channel [1..8]"));
    EXPECT_EQ(console.text(9, 52, 54), "9  ");
}

// A blank typed into the channel number is refused with a beep: "1 2" is
// typed as 12, which names no channel.
TEST_F(ChannelEditorTest, ABlankTypedIntoTheChannelNumberIsRefused) {
    keys({keyHome});
    type("1 2");
    keys({keyEnter, keyEnter});  // the second closes the message box
    EXPECT_FALSE(runEditor());
    // The box is closed by the end of the run, so the message is looked for in what was shown
    // earlier.
    EXPECT_TRUE(console.everShown("Invalid Channel"));
    EXPECT_EQ(console.bells(), 1);
    EXPECT_EQ(console.text(9, 52, 54), "12 ");
}

TEST_F(ChannelEditorTest, GoToStoresTheShownChannelThenShowsTheChosenOne) {
    type("4500000");
    keys({keyHome});
    type("8");
    keys({keyEnter});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(1, 10, 2), " 8");
    // Channel 1 is stored once a number has been chosen, not when Home is pressed; the cancelled
    // case below leaves channel 2 unstored.
    EXPECT_DOUBLE_EQ(channel(1).rxFrequency, 450.0);
    EXPECT_EQ(app.session.currentChannel, 8);
    EXPECT_TRUE(labelSwapped(3));

    // Cancelled: the channel and its edits stay.
    tk.toolkit_reset();
    app.session.currentChannel = 2;
    type("4600000");
    // Home is pressed on TX Frequency, row 5, and the focus must be there again after Esc.
    keys({keyDown, keyDown, keyHome, keyEsc});
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(at(1, 10, 2), " 2");
    EXPECT_EQ(at(3, 34, 8), "460.0000");
    EXPECT_EQ(channel(2).rxFrequency, 0.0);
    EXPECT_TRUE(labelSwapped(5));
}

TEST_F(ChannelEditorTest, HelpShowsTheEditorScreen) {
    console.click(fieldRow(13), 32);
    EXPECT_FALSE(runEditor());
    EXPECT_EQ(app.session.helpContext, 2);
    EXPECT_TRUE(screenShows("Go to a specified channel."));
}

}  // namespace
}  // namespace app
