/*
 * Checks the toolkit's drawing, snapshots, scrolling and key reading without a real terminal.
 * Input is scripted on a headless console and then taken through keyboard_read and mouse_read in
 * the order it was queued. Drawing is mostly checked in the toolkit's own screen image, which
 * changes at once, while the console sees it only when a read or a wait presents it. A new console
 * and toolkit are built for each test, so no state carries over.
 */
#include <gtest/gtest.h>

#include <climits>

#include "kit/headless_console.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace ui {
namespace {

class GeneralTest : public ::testing::Test {
  protected:
    std::string row(int r, int c1, int c2) { return testkit::screenText(tk.screen(), r, c1, c2); }
    int attr(int r, int c) { return tk.screen().at(r, c).attribute; }

    // Declared before the toolkit, which is constructed with a reference to it; members are built
    // in this order and destroyed in reverse.
    testkit::HeadlessConsole console;
    Toolkit tk{console};
};

// Nine different letters show which position of the frame string lands where. White 15 on blue 1
// gives 1 * 16 + 15 = 0x1F, and the cursor ends on the first inner cell, row 4, column 6.
TEST_F(GeneralTest, FrameBoxDrawsCornersEdgesAndFill) {
    tk.text_print("x");  // something under the box
    tk.draw_frame_box(3, 5, 6, 10, 15, 1, "ABCDEFGHI", true);
    EXPECT_EQ(row(3, 5, 10), "ABBBBC");
    EXPECT_EQ(row(4, 5, 10), "DEEEEF");
    EXPECT_EQ(row(5, 5, 10), "DEEEEF");
    EXPECT_EQ(row(6, 5, 10), "GHHHHI");
    EXPECT_EQ(attr(3, 5), 0x1F);
    EXPECT_EQ(attr(5, 8), 0x1F);
    EXPECT_EQ(tk.screen().cursorRow, 4);
    EXPECT_EQ(tk.screen().cursorColumn, 6);
}

TEST_F(GeneralTest, FrameBoxWithoutFillLeavesTheInterior) {
    tk.text_locate(4, 6);
    tk.text_print("keep");
    tk.draw_frame_box(3, 5, 5, 11, 0, 7, "ABCDEFGHI", false);
    // The word fills columns 6 to 9; column 10 was blank before and stays so.
    EXPECT_EQ(row(4, 5, 11), "Dkeep F");
}

TEST_F(GeneralTest, ShortFrameStringDrawsTheSingleLineDefault) {
    // Eight characters are one short of a full frame, so the whole string is ignored. Three by
    // three is also the smallest box allowed.
    tk.draw_frame_box(2, 1, 4, 3, 7, 0, "ABCDEFGH", true);
    EXPECT_EQ(row(2, 1, 3), "\xDA\xC4\xBF");
    EXPECT_EQ(row(3, 1, 3), "\xB3 \xB3");
    EXPECT_EQ(row(4, 1, 3), "\xC0\xC4\xD9");
}

TEST_F(GeneralTest, FrameBoxOutsideTheRulesDrawsNothing) {
    // Compared after each case, so a stray write is reported with the coordinates that caused it.
    const platform::ScreenImage before = tk.screen();
    struct Case {
        int r1, c1, r2, c2;
    } cases[] = {
        {1, 1, 5, 10},   // row 1 is the menu bar's
        {3, 1, 4, 10},   // two rows
        {3, 1, 6, 2},    // two columns
        {3, 0, 6, 10},   // column 0
        {3, 70, 6, 81},  // beyond column 80
        {20, 1, 26, 5},  // beyond row 25
        {3, INT_MIN, 6, 10}, {3, 1, INT_MIN, 10}, {INT_MAX, 1, 6, INT_MAX},
    };
    for (const Case& c : cases) {
        tk.draw_frame_box(c.r1, c.c1, c.r2, c.c2, 15, 1, "", true);
        EXPECT_EQ(tk.screen(), before) << c.r1 << "," << c.c1 << "-" << c.r2 << "," << c.c2;
    }
}

TEST_F(GeneralTest, SnapshotOfTheDesktopHoldsItsSizeBytes) {
    const ScreenSnapshot s = tk.save_screen_area(2, 1, 25, 80);
    // 24 rows of 80 cells at two bytes each, plus the two size bytes, make 3842. The sizes are
    // stored less one, hence 79 and 23.
    ASSERT_EQ(s.size(), 24u * 80 * 2 + 2);
    EXPECT_EQ(static_cast<uint8_t>(s[0]), 79);
    EXPECT_EQ(static_cast<uint8_t>(s[1]), 23);
}

TEST_F(GeneralTest, SnapshotRoundTripAndCellOrder) {
    tk.text_colours(14, 4);
    tk.text_locate(5, 10);
    tk.text_print("ab");
    tk.text_locate(6, 10);
    tk.text_print("cd");
    const ScreenSnapshot s = tk.save_screen_area(5, 10, 6, 11);
    // The literal is split because a hex escape takes in all hex digits that follow: written
    // together, "\x01a" would be one escape. The length 10 is two size bytes and four cells of two
    // bytes, with 4 * 16 + 14 = 0x4E as the attribute.
    EXPECT_EQ(s, std::string("\x01\x01"
                             "a\x4E"
                             "b\x4E"
                             "c\x4E"
                             "d\x4E",
                             10));
    tk.restore_screen_area(20, 30, s);
    EXPECT_EQ(row(20, 30, 31), "ab");
    EXPECT_EQ(row(21, 30, 31), "cd");
    EXPECT_EQ(attr(21, 31), 0x4E);
}

TEST_F(GeneralTest, InvalidSaveAndRestoreDoNothingAndNeverWriteOffTheScreen) {
    EXPECT_TRUE(tk.save_screen_area(0, 1, 5, 5).empty());
    EXPECT_TRUE(tk.save_screen_area(2, 1, 26, 5).empty());
    EXPECT_TRUE(tk.save_screen_area(2, 70, 5, 81).empty());
    const platform::ScreenImage before = tk.screen();
    tk.restore_screen_area(1, 1, ScreenSnapshot{});
    // The snapshot itself is valid here; row 0 alone makes the restore do nothing.
    tk.restore_screen_area(0, 5, tk.save_screen_area(2, 1, 3, 3));
    EXPECT_EQ(tk.screen(), before);
    // A snapshot put down near the corner is cut at the screen's edge.
    tk.text_print("zz");
    const ScreenSnapshot s = tk.save_screen_area(1, 1, 3, 3);
    // Of the three by three cells, only two rows and two columns fit at row 24, column 79. Row 25
    // receives the snapshot's second row, which is blank.
    tk.restore_screen_area(24, 79, s);
    EXPECT_EQ(row(24, 79, 80), "zz");
    EXPECT_EQ(row(25, 79, 80), "  ");
}

TEST_F(GeneralTest, ColourAreaChangesAttributesOnly) {
    tk.text_print("hello");
    // Covers columns 2 and 3 of rows 1 and 2, so columns 1 and 4 beside it must keep the starting
    // attribute 0x07.
    tk.colour_screen_area(1, 2, 2, 3, 0x08);
    EXPECT_EQ(row(1, 1, 5), "hello");
    EXPECT_EQ(attr(1, 1), 0x07);
    EXPECT_EQ(attr(1, 2), 0x08);
    EXPECT_EQ(attr(2, 3), 0x08);
    EXPECT_EQ(attr(1, 4), 0x07);
    tk.colour_screen_area(24, 79, 26, 82, 0x70);  // cut at the screen's edge
    EXPECT_EQ(attr(25, 80), 0x70);
}

TEST_F(GeneralTest, ScrollMovesUpAndBlanksInTheBackground) {
    for (int r = 3; r <= 5; ++r) {
        tk.text_locate(r, 1);
        tk.text_print(std::string(1, static_cast<char>('0' + r)) + "x");
    }
    // Only column 1 scrolls, so the "x" in column 2 stays in each row, including the one blanked
    // beside it.
    tk.scroll_screen_area(5, 1, 3, 1, 1, 12);  // corners given the other way round
    EXPECT_EQ(row(3, 1, 2), "4x");
    EXPECT_EQ(row(4, 1, 2), "5x");
    EXPECT_EQ(row(5, 1, 2), " x");
    EXPECT_EQ(attr(5, 1), 0x40);  // colour mod 8 as background, black text
    // Zero lines blanks column 2 from row 3 to 5, while the "4" scrolled into column 1 remains.
    tk.scroll_screen_area(3, 2, 5, 2, 0, 1);
    EXPECT_EQ(row(3, 1, 2), "4 ");
    EXPECT_EQ(row(5, 1, 2), "  ");
    EXPECT_EQ(attr(4, 2), 0x10);
    const platform::ScreenImage before = tk.screen();
    tk.scroll_screen_area(1, 1, 5, 5, 1, 1);  // row 1 is never touched
    EXPECT_EQ(tk.screen(), before);
}

// Codes 129 to 131 check bytes above 127. Code 39 falls in the gap between 38 and 44, and Enter is
// 13, so both give no letter.
TEST_F(GeneralTest, AltKeyLetter) {
    struct Case {
        std::string key, letter;
    } cases[] = {
        {extendedKey(30), "A"},    {extendedKey(131), "="},
        {extendedKey(120), "1"},   {extendedKey(129), "0"},
        {extendedKey(16), "Q"},    {extendedKey(50), "M"},
        {extendedKey(130), "-"},   {keyEnter, ""},
        {extendedKey(39), ""},     {"", ""},
        {std::string(1, 30), "A"},  // only the last character counts
    };
    for (const Case& c : cases) EXPECT_EQ(Toolkit::alt_key_letter(c.key), c.letter);
}

// Five queued events need five reads: one by the mouse read and four by the key read. Alt counts
// as down only from the read that takes its press to the read that takes its release, both of
// which return an empty string.
TEST_F(GeneralTest, KeyReadTakesOneEventAtATimeAndFollowsAlt) {
    console.mouse(5, 5, true);
    console.altDown();
    console.pressKey(extendedKey(33));
    console.altUp();
    console.pressKey("x");
    EXPECT_EQ(tk.keyboard_read(), "");  // the mouse event waits for the mouse read
    int row = 0, col = 0;
    bool left = false, right = false;
    tk.mouse_read(row, col, left, right);
    EXPECT_TRUE(left);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(tk.keyboard_read(), "");
    EXPECT_TRUE(tk.shift_key_down(3));
    EXPECT_EQ(tk.keyboard_read(), extendedKey(33));
    EXPECT_TRUE(tk.shift_key_down(3));
    EXPECT_EQ(tk.keyboard_read(), "");
    EXPECT_FALSE(tk.shift_key_down(3));
    EXPECT_EQ(tk.keyboard_read(), "x");
    EXPECT_TRUE(console.scriptDone());
    // Bits other than 3 are reported as up, even out of range.
    EXPECT_FALSE(tk.shift_key_down(8));
    EXPECT_FALSE(tk.shift_key_down(-1));
}

// The first key read stops at the mouse event. With no mouse read in between, the second one
// applies and drops both clicks and reaches Esc.
TEST_F(GeneralTest, LoopReadingOnlyKeysPassesOverMouseEvents) {
    console.click(5, 5);
    console.click(6, 6);
    console.pressKey(keyEsc);
    EXPECT_EQ(tk.keyboard_read(), "");  // a dialog loop would read the mouse next
    EXPECT_EQ(tk.keyboard_read(), keyEsc);
    EXPECT_TRUE(console.scriptDone());
    int row = 0, col = 0;
    // Both start as true, so the false found in left below must come from mouse_read.
    bool left = true, right = true;
    tk.mouse_read(row, col, left, right);
    EXPECT_EQ(row, 6);  // the mouse state followed the events passed over
    EXPECT_FALSE(left);
}

TEST_F(GeneralTest, PollPresentsOnlyAChangedScreen) {
    // Nothing has been presented yet, so this first read shows the screen and sets the count to
    // compare with.
    tk.keyboard_read();
    const int first = console.presentCount();
    tk.keyboard_read();
    EXPECT_EQ(console.presentCount(), first);
    tk.text_locate(10, 20);
    tk.text_colours(15, 1);
    tk.text_print("shown");
    // Printing alone presents nothing; this read shows all the changes since the last one in a
    // single presentation.
    tk.keyboard_read();
    EXPECT_EQ(console.presentCount(), first + 1);
    EXPECT_EQ(console.text(10, 20, 24), "shown");
    EXPECT_EQ(console.attribute(10, 20), 0x1F);
}

TEST_F(GeneralTest, PrintStopsAtTheRightEdge) {
    // Columns 78 to 80 take "abc"; the rest is dropped instead of running on into row 4, and the
    // cursor is held at column 80.
    tk.text_locate(3, 78);
    tk.text_print("abcdef");
    EXPECT_EQ(row(3, 78, 80), "abc");
    EXPECT_EQ(row(4, 1, 3), "   ");
    EXPECT_EQ(tk.screen().cursorColumn, 80);
}

TEST_F(GeneralTest, HeadlessConsoleEndsAWaitWithNothingLeft) {
    console.pressKey("a");
    // Waiting does not consume the key, so the read after it still gets "a". The second wait finds
    // the script empty and throws, where otherwise the test could hang.
    EXPECT_NO_THROW(tk.wait_for_input());
    EXPECT_EQ(tk.keyboard_read(), "a");
    EXPECT_THROW(tk.wait_for_input(), testkit::ScriptExhausted);
}

TEST_F(GeneralTest, ProgramStopGoesToTheHandler) {
    std::string stopped;
    // With no handler program_stop would call exit and end the whole test run.
    tk.set_fatal([&](const std::string& m) { stopped = m; });
    tk.program_stop("gone");
    EXPECT_EQ(stopped, "gone");
}

}  // namespace
}  // namespace ui
