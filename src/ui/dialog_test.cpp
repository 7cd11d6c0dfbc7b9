/*
 * Checks the dialog loop and its buttons and fields by running a real Toolkit on a scripted
 * console. Input is queued first, then one run of the loop takes it until an event ends the wait;
 * the event code is read before its details, because reading the code is what makes the details
 * available. Results are compared with the screen cells, stored states and texts, and the bell
 * count, which adds up over a whole test. A run that finds no more input throws ScriptExhausted,
 * and tests use that to look at the screen in the middle of a wait or to see that no event came.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "kit/headless_console.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace ui {
namespace {

// A modal dialog with its interior at rows 5 to 15, columns 10 to 60, and
// the buttons OK (1, the default, screen row 14 from column 14) and Cancel
// (2, from column 29).
class DialogTest : public ::testing::Test {
  protected:
    DialogTest() {
        // The -1 near the end makes the window modal, so a release outside it is not looked up in
        // other windows. Tests that want that lookup pass 0 there.
        tk.window_create(1, 5, 10, 15, 60, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
        // Button positions count from 1 inside the window: row 10 is screen row 5 + 10 - 1 = 14,
        // column 5 is 10 + 5 - 1 = 14, and column 20 below is 29.
        tk.button_create(1, 2, "OK", 10, 5, 10, 5, ButtonKind::Command);
        tk.button_create(2, 1, "Cancel", 10, 20, 10, 20, ButtonKind::Command);
    }

    // Runs the loop once and returns the event code.
    int wait(int focus = 0, int field = 0, int kind = 0, int point = 0) {
        tk.dialog_wait_event(focus, field, kind, point);
        // Reading item 0 also latches the details of the event. A test must therefore read them
        // after this call and must not ask for item 0 again first, or they come back as 0.
        return tk.dialog_event_info(0);
    }

    std::string row(int r, int c1, int c2) { return testkit::screenText(tk.screen(), r, c1, c2); }
    int attr(int r, int c) { return tk.screen().at(r, c).attribute; }

    // Declared before the toolkit, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the console outlives its user.
    testkit::HeadlessConsole console;
    Toolkit tk{console};
};

TEST_F(DialogTest, CommandButtonLooks) {
    EXPECT_EQ(row(14, 14, 19), "< OK >");
    EXPECT_EQ(attr(14, 14), 0x7F);  // default: "<" and ">" in the accent colour
    EXPECT_EQ(attr(14, 15), 0x70);
    EXPECT_EQ(attr(14, 19), 0x7F);
    EXPECT_EQ(row(14, 29, 38), "< Cancel >");
    EXPECT_EQ(attr(14, 29), 0x70);
    tk.button_set_state(2, 3);
    EXPECT_EQ(attr(14, 29), 0x07);  // pressed: reversed
    tk.button_set_state(2, 4);      // not a command button state
    EXPECT_EQ(tk.button_state(2), 3);
    // The default button goes from state 2 to state 1, so its brackets lose the accent: 0x7F
    // becomes 0x70.
    tk.button_toggle(1);
    EXPECT_EQ(tk.button_state(1), 1);
    EXPECT_EQ(attr(14, 14), 0x70);
    // Removal blanks the cells of the button, and a handle that is no longer found has state 0.
    tk.button_remove(1);
    EXPECT_EQ(row(14, 14, 19), "      ");
    EXPECT_EQ(tk.button_state(1), 0);
}

TEST_F(DialogTest, CheckBoxOptionAndScrollBars) {
    // For both kinds state 2 is marked and state 1 is not, so the box starts as [X] and the option
    // as ( ).
    tk.button_create(3, 2, "Lock", 2, 1, 2, 1, ButtonKind::CheckBox);
    tk.button_create(4, 1, "Wide", 3, 1, 3, 1, ButtonKind::Option);
    EXPECT_EQ(row(6, 10, 17), "[X] Lock");
    EXPECT_EQ(row(7, 10, 17), "( ) Wide");
    tk.button_toggle(4);
    EXPECT_EQ(row(7, 10, 13), "(\x04) ");

    // Five rows hold two arrows and a track of three, which is why the 9 is cut to 3. The thumb
    // 0xDB then stands at row 5 + 3 = 8, the fourth character of the string read below.
    tk.button_create(5, 9, "", 1, 40, 5, 40, ButtonKind::VerticalScrollBar);  // clamped to 3
    EXPECT_EQ(tk.button_state(5), 3);
    std::string bar;
    for (int r = 5; r <= 9; ++r) bar += static_cast<char>(tk.screen().at(r, 49).character);
    EXPECT_EQ(bar, "\x18\xB0\xB0\xDB\x19");
    EXPECT_EQ(attr(5, 49), 0x70);
    // Moving the thumb has to redraw its old cell as well: row 6 gets the thumb and row 8 goes
    // back to plain track.
    tk.button_set_state(5, 1);
    EXPECT_EQ(tk.screen().at(6, 49).character, 0xDB);
    EXPECT_EQ(tk.screen().at(8, 49).character, 0xB0);

    tk.button_create(6, 2, "", 11, 1, 11, 6, ButtonKind::HorizontalScrollBar);
    EXPECT_EQ(row(15, 10, 15), "\x1B\xB0\xDB\xB0\xB0\x1A");
    // Handle 0 removes all the buttons at once: the bar, the check box and the stored state of
    // button 3 are checked as samples.
    tk.button_remove(0);
    EXPECT_EQ(row(15, 10, 15), "      ");
    EXPECT_EQ(row(6, 10, 17), "        ");
    EXPECT_EQ(tk.button_state(3), 0);
}

TEST_F(DialogTest, ScrollBarTakesAnyStateAndShowsAThumbOnlyOnItsTrack) {
    tk.button_create(5, 1, "", 1, 40, 5, 40, ButtonKind::VerticalScrollBar);    // rows 5-9
    tk.button_create(6, 1, "", 11, 1, 11, 6, ButtonKind::HorizontalScrollBar);  // columns 10-15
    const auto column = [&] {
        std::string bar;
        // Row 10 lies one below the bar. Reading it too catches a thumb drawn past the second
        // arrow.
        for (int r = 5; r <= 10; ++r) bar += static_cast<char>(tk.screen().at(r, 49).character);
        return bar;
    };
    struct Case {
        int handle, state;
        std::string drawn;
    } cases[] = {
        {5, 2, "\x18\xB0\xDB\xB0\x19 "},     {5, 0, "\x18\xB0\xB0\xB0\x19 "},
        {5, 4, "\x18\xB0\xB0\xB0\x19 "},     {5, 9, "\x18\xB0\xB0\xB0\x19 "},
        {6, 4, "\x1B\xB0\xB0\xB0\xDB\x1A "}, {6, 0, "\x1B\xB0\xB0\xB0\xB0\x1A "},
        {6, 5, "\x1B\xB0\xB0\xB0\xB0\x1A "}, {6, 40, "\x1B\xB0\xB0\xB0\xB0\x1A "},
    };
    for (const Case& c : cases) {
        // Unlike creation, setting a state does not clamp it. The vertical bar has track positions
        // 1 to 3, so 4 would fall on its lower arrow at row 9 and 9 on row 14; both are stored as
        // given but draw no thumb.
        tk.button_set_state(c.handle, c.state);
        EXPECT_EQ(tk.button_state(c.handle), c.state);
        EXPECT_EQ(c.handle == 5 ? column() : row(15, 10, 16), c.drawn) << c.state;
    }
    // State 40 would put a thumb at column 10 + 40 = 50. The 44 columns from 17 to 60 must stay
    // blank.
    EXPECT_EQ(row(15, 17, 60), std::string(44, ' '));
}

TEST_F(DialogTest, PressDraggedOffAndReleasedElsewhereGivesNoEvent) {
    // The press gives OK the pressed look and remembers state 2. The move to column 17 is still on
    // the button, and the move to row 20 is off every entry, so the old look returns there.
    console.mouse(14, 15, true);
    console.mouse(14, 17, true);
    console.mouse(20, 40, true);
    console.mouse(20, 40, false);
    // The release hits no entry and the window is modal, so nothing has ended the wait yet;
    // without this key the run would end in ScriptExhausted.
    console.pressKey(keyEsc);
    EXPECT_EQ(wait(1), DialogEvent::Esc);
    EXPECT_EQ(tk.button_state(1), 2);
    EXPECT_EQ(attr(14, 14), 0x7F);
}

TEST_F(DialogTest, HeldPressShowsThePressedLook) {
    console.mouse(14, 16, true);
    // The script ends with the button still down, so the loop is left inside its wait for the next
    // mouse event. The pressed look is on the screen by then, because the image is presented
    // before waiting, and it has not been restored yet.
    EXPECT_THROW(wait(), testkit::ScriptExhausted);
    EXPECT_EQ(console.attribute(14, 14), 0x07);
    EXPECT_EQ(console.attribute(14, 19), 0x07);
    // A press puts the text cursor one column inside the button, 14 + 1 = 15.
    EXPECT_EQ(console.shown().cursorColumn, 15);
}

TEST_F(DialogTest, PressOnOneButtonAndReleaseOnAnotherReportsTheSecond) {
    console.mouse(14, 15, true);
    // Moving onto Cancel first restores OK and then presses Cancel, so only one button looks
    // pressed at a time. The release at column 31 is inside Cancel's columns 29 to 38 and reports
    // button 2.
    console.mouse(14, 30, true);
    console.mouse(14, 31, false);
    EXPECT_EQ(wait(1), DialogEvent::Button);
    EXPECT_EQ(tk.dialog_event_info(1), 2);
    // Both buttons are back in the states they had before the press, 2 and 1: the pressed look is
    // never left behind as a state.
    EXPECT_EQ(tk.button_state(1), 2);
    EXPECT_EQ(tk.button_state(2), 1);
}

TEST_F(DialogTest, EventDetailsAreLatchedOnce) {
    console.click(14, 16);
    tk.dialog_wait_event(1, 0, 0, 0);
    EXPECT_EQ(tk.dialog_event_info(0), DialogEvent::Button);
    EXPECT_EQ(tk.dialog_event_info(1), 1);
    // A second read repeats the code, but there are no details left to latch, so the button number
    // that was 1 now reads 0.
    EXPECT_EQ(tk.dialog_event_info(0), DialogEvent::Button);
    EXPECT_EQ(tk.dialog_event_info(1), 0);
    EXPECT_EQ(tk.dialog_event_info(5), 0);
}

TEST_F(DialogTest, KeysGiveTheirEventsInButtonMode) {
    const std::pair<std::string, int> cases[] = {
        {keyEnter, DialogEvent::Enter},
        {keyTab, DialogEvent::Tab},
        {keyShiftTab, DialogEvent::ShiftTab},
        {keyEsc, DialogEvent::Esc},
        {keyUp, DialogEvent::Up},
        {keyDown, DialogEvent::Down},
        {keyLeft, DialogEvent::Left},
        {keyRight, DialogEvent::Right},
        {" ", DialogEvent::Space},
        {keyHome, DialogEvent::Home},
        {keyEnd, DialogEvent::End},
        {keyPgUp, DialogEvent::PgUp},
        {keyPgDn, DialogEvent::PgDn},
        {"+", DialogEvent::Plus},
        {"-", DialogEvent::Minus},
    };
    for (const auto& [key, event] : cases) {
        console.pressKey("x");  // no event: the wait goes on
        console.pressKey(functionKey(5));
        console.pressKey(key);
        EXPECT_EQ(wait(2), event);
        // One wait must have taken all three keys: the two that give no event and the one that
        // does. A key left over would end the next round's wait with the wrong event.
        EXPECT_TRUE(console.scriptDone());
    }
    EXPECT_EQ(console.bells(), 0);
}

TEST_F(DialogTest, ButtonModeCursorSitsOnTheFocusButton) {
    console.pressKey("x");
    // Running out of input leaves the loop in its wait, where the cursor can be seen on Cancel,
    // one column inside it: 29 + 1 = 30.
    EXPECT_THROW(wait(2), testkit::ScriptExhausted);
    EXPECT_TRUE(console.shown().cursorVisible);
    EXPECT_EQ(console.shown().cursorRow, 14);
    EXPECT_EQ(console.shown().cursorColumn, 30);
}

TEST_F(DialogTest, FullDigitFieldOverwritesItsLastColumn) {
    tk.field_create(1, "123", 3, 5, 0, 0, 3, 3);  // screen row 7, columns 14 to 16
    console.pressKey(keyRight);
    console.pressKey(keyRight);
    console.pressKey(keyRight);  // already on the last column: beep
    console.typeText("98");      // both overwrite the last column, each with a beep
    console.pressKey(keyEnter);
    EXPECT_EQ(wait(0, 1, FieldKind::Digits), DialogEvent::Enter);
    EXPECT_EQ(tk.field_text(1), "128");
    EXPECT_EQ(console.bells(), 3);
    // The cursor stays on the third column, 14 + 2 = 16, while the digits overwrite it. The
    // toolkit hides it again once the wait is over.
    EXPECT_EQ(console.shown().cursorColumn, 16);
    EXPECT_EQ(row(7, 14, 16), "128");
    EXPECT_FALSE(tk.screen().cursorVisible);
}

TEST_F(DialogTest, DigitOverASpaceOnTheLastColumnDoesNotBeep) {
    tk.field_create(1, "12", 3, 5, 0, 0, 3, 3);
    // End gives an event in this kind and does not move the cursor. The next wait starts again at
    // the first column, so "456" replaces the whole text.
    console.pressKey(keyEnd);
    EXPECT_EQ(wait(0, 1, FieldKind::Digits), DialogEvent::End);
    console.typeText("456a");  // the letter is refused
    console.pressKey(keyTab);
    EXPECT_EQ(wait(0, 1, FieldKind::Digits), DialogEvent::Tab);
    EXPECT_EQ(tk.field_text(1), "456");
    // The 6 lands on the blank third column without a beep; the single bell is for the refused
    // letter.
    EXPECT_EQ(console.bells(), 1);
}

TEST_F(DialogTest, DecimalFieldSkipsItsPoint) {
    tk.field_create(1, "123.4567", 3, 5, 0, 0, 8, 8);
    // The first three digits fill positions 0 to 2, the cursor jumps over the point at 3, and 654
    // fills positions 4 to 6. The old 7 at position 7 stays, which gives "987.6547".
    console.typeText("987654");
    console.typeText(".");  // the point is never typed
    console.pressKey(keyEnter);
    EXPECT_EQ(wait(0, 1, FieldKind::Decimal, 4), DialogEvent::Enter);
    EXPECT_EQ(tk.field_text(1), "987.6547");
    EXPECT_EQ(console.bells(), 1);

    // From the first column after the point, Backspace jumps back over it;
    // Del and Backspace leave "_" behind.
    for (int i = 0; i < 4; ++i) console.pressKey(keyRight);  // 0, 1, 2, 4, 5
    console.pressKey(keyLeft);                               // 4
    console.pressKey(keyBackspace);                          // 2
    console.pressKey(keyDel);
    console.pressKey(keyRight);  // 4
    console.pressKey(keyRight);  // 5
    console.pressKey(keyBackspace);
    console.pressKey(keyEnter);
    // This wait edits the text the first one left. Position 2 is emptied by the first Backspace
    // and Del, position 4 by the last Backspace, so "987.6547" becomes "98_._547". The bell count
    // is still the 1 from before.
    EXPECT_EQ(wait(0, 1, FieldKind::Decimal, 4), DialogEvent::Enter);
    EXPECT_EQ(tk.field_text(1), "98_._547");
    EXPECT_EQ(console.bells(), 1);
}

TEST_F(DialogTest, DecimalFieldEndsAtItsLastColumn) {
    tk.field_create(1, "123.4567", 3, 5, 0, 0, 8, 8);
    // Six moves go through positions 1, 2, 4, 5, 6 and 7, so the seventh has nowhere to go. The
    // digit typed next replaces the 7 in the last position and beeps as well.
    for (int i = 0; i < 7; ++i) console.pressKey(keyRight);  // the last one beeps
    console.typeText("1");
    console.pressKey(keyLeft);
    console.pressKey(keyLeft);
    console.pressKey(keyLeft);
    console.pressKey(keyLeft);  // from 4 over the point to 2
    console.typeText("0");
    console.pressKey(keyEnter);
    EXPECT_EQ(wait(0, 1, FieldKind::Decimal, 4), DialogEvent::Enter);
    EXPECT_EQ(tk.field_text(1), "120.4561");
    EXPECT_EQ(console.bells(), 2);  // Right past the end, then the digit over the 7
}

TEST_F(DialogTest, TextFieldInsertsUpperCaseAndIgnoresPlusAndMinus) {
    tk.field_create(1, "", 3, 5, 0, 0, 6, 12);
    console.typeText("a+b-c");
    console.pressKey(keyLeft);
    console.pressKey(keyLeft);
    console.typeText("x_");
    console.pressKey(keyEnter);
    // The letters become "ABC" with the cursor behind them. Two steps left put it on the B, so X
    // and then "_" are inserted there: "AX_BC", filled up with a blank to the width of 6.
    EXPECT_EQ(wait(0, 1, FieldKind::Text), DialogEvent::Enter);
    EXPECT_EQ(tk.field_text(1), "AX_BC ");
    EXPECT_EQ(console.bells(), 0);
    EXPECT_EQ(row(7, 14, 19), "AX_BC ");

    // A full field loses its last character; with the cursor on the last
    // column over a non-blank, that is a beep.
    console.typeText("1234567");
    // The first five digits push the old text along silently and leave "12345A" with the cursor on
    // the last column. There 6 replaces A and 7 replaces 6, each with a beep, and Del then blanks
    // the 7.
    console.pressKey(keyDel);
    console.pressKey(keyEnter);
    EXPECT_EQ(wait(0, 1, FieldKind::Text), DialogEvent::Enter);
    EXPECT_EQ(tk.field_text(1), "12345 ");
    EXPECT_EQ(console.bells(), 2);  // "6" and "7" each push out a character
}

// In the kinds that take typing a blank is a refused character: the wait
// goes on with the cursor where it was, so the text is what the same keys
// without the blank give. Digit kinds beep for it as for a letter; a text
// field ignores it as it ignores a key that no kind takes.
TEST_F(DialogTest, ABlankTypedIntoATypedFieldIsRefused) {
    struct Case {
        int kind, point;
        std::string text, typed;
        int blankBells;
    } cases[] = {
        {FieldKind::Digits, 0, "000", "1 2", 1},
        {FieldKind::Hex, 0, "000", "A B", 1},
        {FieldKind::Decimal, 4, "000.0000", "44 55", 1},
        {FieldKind::Text, 0, "", "AB CD", 0},
    };
    for (const Case& c : cases) {
        const auto typedText = [&](const std::string& keys) {
            // Creating the field anew under the same handle gives both runs the same starting
            // text. The width leaves three columns spare, so the last column adds no beeps of its
            // own; for "44 55" it is 5 + 3 = 8, the length of "000.0000".
            tk.field_create(1, c.text, 3, 5, 0, 0, static_cast<int>(c.typed.size()) + 3, 12);
            console.typeText(keys);
            console.pressKey(keyEnter);
            // The console's count runs on through the whole test, so each run is measured by its
            // difference.
            const int bellsBefore = console.bells();
            EXPECT_EQ(wait(0, 1, c.kind, c.point), DialogEvent::Enter) << keys;
            return std::pair(tk.field_text(1), console.bells() - bellsBefore);
        };
        std::string withoutBlank = c.typed;
        std::erase(withoutBlank, ' ');
        const auto [expectedText, bells] = typedText(withoutBlank);
        // The run without the blank sets the standard. With the blank the text must be equal and
        // the bells higher by exactly the blank's own, 1 for the digit kinds and 0 for text.
        EXPECT_EQ(typedText(c.typed), std::pair(expectedText, bells + c.blankBells)) << c.typed;
    }
}

TEST_F(DialogTest, SpaceEndsTheWaitInTheKindsThatTakeNoTyping) {
    // One field serves all the kinds, because the kind is given to the wait and not to the field.
    tk.field_create(1, "N", 3, 5, 0, 0, 1, 1);
    for (int kind : {FieldKind::NoTyping, FieldKind::YesNo, FieldKind::Stepped, FieldKind::LetterCT,
                     FieldKind::LetterUV, FieldKind::Binary}) {
        console.pressKey(" ");
        EXPECT_EQ(wait(0, 1, kind), DialogEvent::Space) << kind;
    }
    EXPECT_EQ(console.bells(), 0);
}

TEST_F(DialogTest, SteppedFieldShowsNoCursorAndGivesStepEvents) {
    tk.field_create(1, "VALUE", 3, 5, 0, 0, 6, 6);
    const std::pair<std::string, int> cases[] = {
        {keyLeft, DialogEvent::Left}, {keyRight, DialogEvent::Right}, {"+", DialogEvent::Plus},
        {"-", DialogEvent::Minus},    {" ", DialogEvent::Space},      {keyDown, DialogEvent::Down},
    };
    for (const auto& [key, event] : cases) {
        console.typeText("7");  // refused with a beep; the wait goes on
        console.pressKey(key);
        EXPECT_EQ(wait(0, 1, FieldKind::Stepped), event);
        EXPECT_FALSE(console.shown().cursorVisible);
    }
    EXPECT_EQ(console.bells(), 6);
    // A stepped wait leaves the stored text empty although the old value is still on the screen,
    // so a caller cannot read the value back from the field afterwards.
    EXPECT_EQ(tk.field_text(1), "");
    EXPECT_EQ(row(7, 14, 18), "VALUE");  // nothing was drawn over it
}

TEST_F(DialogTest, LetterAnswersAndBinaryFields) {
    tk.field_create(1, "N", 3, 5, 0, 0, 1, 1);
    // The accepted letter is turned into upper case and ends the wait as Enter by itself; no Enter
    // key is queued.
    console.typeText("ay");  // "a" is no answer
    EXPECT_EQ(wait(0, 1, FieldKind::YesNo), DialogEvent::Enter);
    EXPECT_EQ(tk.field_text(1), "Y");
    EXPECT_EQ(console.bells(), 1);
    // A binary field refuses the 2 with a beep and takes the 1, but unlike the yes or no answer it
    // waits for the Enter key.
    console.typeText("21");
    console.pressKey(keyEnter);
    EXPECT_EQ(wait(0, 1, FieldKind::Binary), DialogEvent::Enter);
    EXPECT_EQ(tk.field_text(1), "1");
    EXPECT_EQ(console.bells(), 2);
}

TEST_F(DialogTest, HotAreaAndScrollBarReportWherePressed) {
    tk.button_create(3, 1, "", 2, 3, 4, 12, ButtonKind::HotArea);  // rows 6-8, columns 12-21
    tk.button_create(4, 1, "", 2, 40, 7, 40, ButtonKind::VerticalScrollBar);  // column 49
    console.click(7, 15);
    EXPECT_EQ(wait(), DialogEvent::Button);
    EXPECT_EQ(tk.dialog_event_info(1), 3);
    // Places in the area count from 1: row 7 - 6 + 1 = 2 and column 15 - 12 + 1 = 4.
    EXPECT_EQ(tk.dialog_event_info(17), 2);
    EXPECT_EQ(tk.dialog_event_info(18), 4);
    // The bar covers rows 6 to 11. Its end rows give the arrow results -1 and -2, and a row
    // between them gives its distance from the first: 7 - 6 = 1, 9 - 6 = 3.
    const std::pair<int, int> bar[] = {{6, -1}, {11, -2}, {7, 1}, {9, 3}};
    for (const auto& [r, result] : bar) {
        console.click(r, 49);
        EXPECT_EQ(wait(), DialogEvent::Button);
        EXPECT_EQ(tk.dialog_event_info(1), 4);
        EXPECT_EQ(tk.dialog_event_info(19), result) << r;
    }
    // A press held on the bar gives one event, not one per poll.
    console.mouse(6, 49, true);
    EXPECT_EQ(wait(), DialogEvent::Button);
    // The pointer is still in the same cell and the repeat delay of 500 ms has not passed, so this
    // report gives no event and the wait runs out of input.
    console.mouse(6, 49, true);
    EXPECT_THROW(wait(), testkit::ScriptExhausted);
}

// A hot area at rows 6 to 8, columns 12 to 21; a scroll bar in column 49
// with its arrows on rows 6 and 11 and track positions 1 to 4 between; a
// field on row 7 from column 39.
class HeldPressTest : public DialogTest {
  protected:
    HeldPressTest() {
        tk.button_create(3, 1, "", 2, 3, 4, 12, ButtonKind::HotArea);
        tk.button_create(4, 1, "", 2, 40, 7, 40, ButtonKind::VerticalScrollBar);
        tk.field_create(7, "abc", 3, 30, 0, 0, 4, 4);
    }

    // A press on each cell of the path in turn, held for `hold` on the last
    // one and released there.
    void drag(const std::vector<std::pair<int, int>>& path,
              std::chrono::milliseconds hold = std::chrono::milliseconds(0)) {
        for (auto [r, c] : path) console.mouse(r, c, true);
        // The pause lies between the last press and the release, so any repeats belong to the last
        // cell of the path. The path must not be empty, since the release is placed on its last
        // cell.
        console.pause(hold);
        console.mouse(path.back().first, path.back().second, false);
    }

    // The loop's events until the script is used up.
    std::vector<std::string> events() {
        std::vector<std::string> seen;
        try {
            // The exception is the only way out of this loop and its normal end. The wait latches
            // the details before describe() reads them, so each event is described with its own.
            for (;;) seen.push_back(describe(wait()));
        } catch (const testkit::ScriptExhausted&) {
        }
        return seen;
    }

    std::string describe(int code) {
        const int button = tk.dialog_event_info(EventInfo::Button);
        if (code == DialogEvent::EditField)
            return "field " + std::to_string(tk.dialog_event_info(EventInfo::Field));
        if (code != DialogEvent::Button) return "event " + std::to_string(code);
        // Handles 3 and 4 are the area and the bar made in the constructor; other handles, such as
        // the 1 of OK, fall through to the plain form.
        if (button == 3)
            return "area " + std::to_string(tk.dialog_event_info(EventInfo::HotRow)) + "," +
                   std::to_string(tk.dialog_event_info(EventInfo::HotColumn));
        if (button == 4) return "bar " + std::to_string(tk.dialog_event_info(EventInfo::Scroll));
        return "button " + std::to_string(button);
    }
};

// One event at the press, the first repeat half a second later, then ten a
// second until the release.
TEST_F(HeldPressTest, APressHeldOnAHotAreaOrAScrollBarRepeatsAtTheTypematicPace) {
    struct Place {
        const char* what;
        int row, col;
        std::string event;
    } places[] = {
        {"first arrow", 6, 49, "bar -1"},
        {"second arrow", 11, 49, "bar -2"},
        {"track", 8, 49, "bar 2"},
        {"hot area", 7, 15, "area 2,4"},
    };
    // The press itself gives one event, and repeats follow at 500 ms and then every 100 ms. A hold
    // of 450 ms ends before the first; 1550 ms has repeats at 500, 600 and so on to 1500, which is
    // 11, and 12 events with the press.
    const std::pair<int, size_t> holds[] = {{0, 1}, {450, 1}, {550, 2}, {1550, 12}};
    for (const Place& p : places) {
        for (auto [milliseconds, count] : holds) {
            drag({{p.row, p.col}}, std::chrono::milliseconds(milliseconds));
            EXPECT_EQ(events(), std::vector<std::string>(count, p.event))
                << p.what << " held " << milliseconds << " ms";
        }
    }
}

TEST_F(HeldPressTest, ADragActsAtOnceInEveryNewCell) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> path;
        std::vector<std::string> events;
    } cases[] = {
        {"along the track", {{7, 49}, {8, 49}, {10, 49}}, {"bar 1", "bar 2", "bar 4"}},
        {"from the track onto an arrow", {{9, 49}, {11, 49}}, {"bar 3", "bar -2"}},
        {"over the rows", {{6, 15}, {7, 15}, {8, 16}}, {"area 1,4", "area 2,4", "area 3,5"}},
        {"off and back", {{7, 15}, {12, 30}, {7, 15}}, {"area 2,4", "area 2,4"}},
        {"onto a button", {{7, 15}, {14, 16}}, {"area 2,4"}},
        {"onto a field", {{7, 15}, {7, 40}}, {"area 2,4"}},
    };
    for (const Case& c : cases) {
        // No time is spent in a cell, so each event after the first comes from a change of cell
        // and not from the repeat. Coming back to a cell after leaving the area counts as a change
        // too. Once a press has given its event, buttons and fields passed on the way stay silent,
        // even when the release is on one.
        drag(c.path);
        EXPECT_EQ(events(), c.events) << c.what;
    }
}

TEST_F(HeldPressTest, APressHeldOnAButtonOrAFieldGivesOneEvent) {
    const std::pair<std::pair<int, int>, std::string> cases[] = {
        {{14, 16}, "button 1"},
        {{7, 40}, "field 7"},
    };
    for (const auto& [place, event] : cases) {
        // The same hold gives 12 events on a hot area. Here the button answers only at the release
        // and the field only at the press, and neither repeats.
        drag({place}, std::chrono::milliseconds(1550));
        EXPECT_EQ(events(), std::vector<std::string>{event});
    }
}

TEST_F(DialogTest, ReleaseAreaAnswersTheRelease) {
    tk.button_create(3, 1, "", 2, 3, 2, 8, ButtonKind::ReleaseArea);  // row 6, columns 12-17
    // A release area has no press entry, so the press and the second report do nothing but keep
    // the loop waiting for the release.
    console.mouse(6, 13, true);
    console.mouse(6, 13, true);
    console.pressKey(keyTab);  // typed while held: kept for after the release
    console.mouse(6, 14, false);
    EXPECT_EQ(wait(), DialogEvent::Button);
    EXPECT_EQ(tk.dialog_event_info(1), 3);
    // The Tab was set aside while the loop looked for the next mouse event. It must still be there
    // for the next wait, neither lost nor taken before the release.
    EXPECT_EQ(wait(), DialogEvent::Tab);
}

TEST_F(DialogTest, PressOnAFieldReportsIt) {
    tk.field_create(7, "abc", 3, 5, 0, 0, 4, 4);  // row 7, columns 14 to 18 answer
    // The entry runs from the field's column to that column plus its width, 14 + 4 = 18, so the
    // cell just behind the field answers as well. The event comes with the press; no release is
    // queued.
    console.mouse(7, 18, true);
    EXPECT_EQ(wait(1), DialogEvent::EditField);
    EXPECT_EQ(tk.dialog_event_info(2), 7);
}

TEST_F(DialogTest, PressOnTheMenuRowIsNotADialogPress) {
    console.click(1, 14);
    // Presses on row 1 are passed over, so this key is what ends the wait.
    console.pressKey(keyEsc);
    EXPECT_EQ(wait(), DialogEvent::Esc);
}

TEST_F(DialogTest, NothingLeftToReadEndsTheTestInsteadOfHanging) {
    EXPECT_THROW(wait(1), testkit::ScriptExhausted);
}

TEST(DialogWindowTest, NonModalWindowReadsThroughTheMenuBarAndSeesOtherWindows) {
    testkit::HeadlessConsole console;
    Toolkit tk{console};
    int menuReads = 0;
    // The loop of a non-modal window gets its keys through this callback, which has to read the
    // keyboard itself. The answer "menu" becomes the Menu event; another key is handed back
    // unchanged.
    tk.set_menubar_reader([&] {
        ++menuReads;
        const std::string key = tk.keyboard_read();
        return key == "m" ? std::string("menu") : key;
    });
    tk.window_create(1, 5, 10, 15, 60, 0, 7, 0, 7, 15, 0, 0, 0, 0, 1, "");
    tk.window_create(2, 8, 30, 12, 50, 0, 7, 0, 7, 15, 0, 1, 0, 0, 1, "");
    console.pressKey("m");
    tk.dialog_wait_event(0, 0, 0, 0);
    EXPECT_EQ(tk.dialog_event_info(0), DialogEvent::Menu);
    EXPECT_GT(menuReads, 0);

    // Window 2 is current and has no entry at this cell. The release is then looked up in the
    // windows below it, and window 1 with its frame covers rows 4 to 16 and columns 9 to 61.
    console.click(6, 12);  // inside window 1 only
    tk.dialog_wait_event(0, 0, 0, 0);
    EXPECT_EQ(tk.dialog_event_info(0), DialogEvent::OtherWindow);
    EXPECT_EQ(tk.dialog_event_info(3), 1);

    // The box sits on the frame corner, one row above and one column left of the interior at 8,
    // 30. The cell is also inside window 1, but the current window's release entries are tried
    // first.
    console.click(7, 29);  // the close box of window 2
    tk.dialog_wait_event(0, 0, 0, 0);
    EXPECT_EQ(tk.dialog_event_info(0), DialogEvent::CloseBox);
}

TEST_F(DialogTest, ExtremeCoordinatesAndStatesAreHarmless) {
    const platform::ScreenImage before = tk.screen();
    for (int v : {INT_MIN, INT_MAX}) {
        for (int kind = ButtonKind::Command; kind <= ButtonKind::HorizontalScrollBar; ++kind) {
            tk.button_create(3, 1, "far", v, v, v, v, kind);
            tk.button_set_state(3, v);
            tk.button_toggle(3);
            tk.button_remove(3);
        }
        tk.field_create(3, "far", v, v, 0, 0, 3, 3);
        tk.field_remove(3);
        tk.mouse_confine(v, v, v, v);
    }
    // None of the far buttons and fields may have left a mark on the visible screen.
    EXPECT_EQ(tk.screen().cells, before.cells);
    // A field of any width: the loop edits exactly that many characters.
    tk.field_create(3, "12", 3, 5, 0, 0, INT_MAX, INT_MAX);
    console.typeText("7");
    console.pressKey(keyEnter);
    EXPECT_EQ(wait(0, 3, FieldKind::Decimal, INT_MIN), DialogEvent::Enter);
    // The width is held to 32767 characters: the 7 replaces the 1 of "12", and 32765 blanks
    // follow. With INT_MIN as the point position no column is skipped.
    EXPECT_EQ(tk.field_text(3), "72" + std::string(32765, ' '));
}

TEST(DialogWindowTest, ResizableWindowRefusesButtonsAndFields) {
    testkit::HeadlessConsole console;
    Toolkit tk{console};
    std::string stopped;
    tk.set_fatal([&](const std::string& m) { stopped = m; });
    tk.window_create(1, 5, 10, 15, 60, 0, 7, 0, 7, 15, 0, 0, 1, -1, 1, "");
    // The refusal is printed at the text cursor, so the cursor is first set on a row below the
    // window, where the message can be read back whole.
    tk.text_locate(20, 1);
    tk.button_create(1, 1, "OK", 2, 2, 2, 2, ButtonKind::Command);
    EXPECT_EQ(stopped, "Cannot open button on window that can be re-sized!");
    // The handler returns to the caller here, and the button must still not have been created.
    EXPECT_EQ(tk.button_state(1), 0);
    EXPECT_EQ(console.text(20, 1, 50), "Cannot open button on window that can be re-sized!");

    tk.button_create(2, 1, "", 2, 2, 6, 2, ButtonKind::VerticalScrollBar);  // allowed
    EXPECT_EQ(tk.button_state(2), 1);

    tk.text_locate(21, 1);
    tk.field_create(1, "x", 2, 2, 0, 0, 3, 3);
    EXPECT_EQ(testkit::screenText(tk.screen(), 21, 1, 60),
              "EditField cannot be opened on a window that can be re-sized!");
    EXPECT_EQ(tk.field_text(1), "");
}

TEST(DialogWindowTest, ClosingAWindowRemovesItsButtonsAndFields) {
    testkit::HeadlessConsole console;
    Toolkit tk{console};
    tk.window_create(1, 5, 10, 15, 60, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    tk.button_create(1, 1, "Lower", 2, 2, 2, 2, ButtonKind::Command);
    tk.window_create(2, 8, 30, 12, 50, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    tk.button_create(1, 2, "Upper", 2, 2, 2, 2, ButtonKind::Command);
    tk.field_create(1, "text", 3, 2, 0, 0, 4, 4);
    EXPECT_EQ(tk.button_state(1), 2);  // looked up in the current window
    tk.window_destroy(2);
    // Handle 1 exists in both windows. With window 2 gone, window 1 is current again and the
    // handle finds "Lower" with its state 1.
    EXPECT_EQ(tk.button_state(1), 1);
    EXPECT_EQ(tk.field_text(1), "");
    tk.window_destroy(1);
    // No window is left, so the lookup finds nothing and gives 0.
    EXPECT_EQ(tk.button_state(1), 0);
}

TEST(DialogWindowTest, WithoutMouseClicksAreDroppedAndKeysStillWork) {
    testkit::HeadlessConsole console(false);
    Toolkit tk{console};
    tk.window_create(1, 5, 10, 15, 60, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    tk.button_create(1, 2, "OK", 10, 5, 10, 5, ButtonKind::Command);
    // With a mouse this click on OK would end the wait as a Button event. It has to vanish without
    // blocking the key queued behind it.
    console.click(14, 15);
    console.pressKey(keyEnter);
    tk.dialog_wait_event(1, 0, 0, 0);
    EXPECT_EQ(tk.dialog_event_info(0), DialogEvent::Enter);
}

}  // namespace
}  // namespace ui
