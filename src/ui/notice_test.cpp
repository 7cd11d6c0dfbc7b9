/*
 * Runs the two modal dialogs on a headless console and checks both the number they return and the
 * cells they leave on the screen. A test queues its keys, clicks or held presses first and then
 * makes the call, since the dialog reads its input while it blocks. A dialog still waiting when
 * the queue runs dry throws, which the helpers turn into an empty optional; its window stays open,
 * so layout, colours and scroll position can then be read from the toolkit's screen. The list
 * tests add readings by view row and track position.
 */
#include "ui/notice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/headless_console.h"
#include "ui/keys.h"

namespace ui {
namespace {

class NoticeTest : public ::testing::Test {
  protected:
    // The box's result, or nothing when it still waits after the script.
    std::optional<int> box(const std::string& message, int row1, int col1, int row2, int col2,
                           const std::string& l1, const std::string& l2 = "",
                           const std::string& l3 = "", int mode = 4) {
        // The exception unwinds out of the wait inside notice_box, so an empty result means the
        // queued input did not finish the dialog; 0 keeps its own meaning of a refused box or an
        // Esc without a Cancel button.
        try {
            return notice_box(tk, mode, message, row1, col1, row2, col2, l1, l2, l3);
        } catch (const testkit::ScriptExhausted&) {
            return std::nullopt;
        }
    }

    std::string row(int r, int c1, int c2) {
        std::string s;
        for (int c = c1; c <= c2; ++c) s += static_cast<char>(tk.screen().at(r, c).character);
        return s;
    }
    int attr(int r, int c) { return tk.screen().at(r, c).attribute; }

    void keys(std::initializer_list<std::string> list) {
        for (const std::string& k : list) console.pressKey(k);
    }

    // Must stay declared above tk: members are built in declaration order, and tk is constructed
    // from the console.
    testkit::HeadlessConsole console;
    Toolkit tk{console};
};

// The buttons take 6 and 10 of the 40 columns; the other 24 make three gaps of 8. Counted inside
// the box they begin at 8 + 1 = 9 and 9 + 6 + 8 = 23, which are screen columns 29 and 43.
TEST_F(NoticeTest, TwoButtonsInAFortyColumnBoxStandAtColumnsNineAndTwentyThree) {
    // Interior rows 6 to 9 and columns 21 to 60.
    EXPECT_EQ(box("Do you really want this ?|", 6, 21, 9, 60, "OK", "Cancel", ""), std::nullopt);
    EXPECT_EQ(row(9, 21, 60), std::string(8, ' ') + "< OK >" + std::string(8, ' ') + "< Cancel >" +
                                  std::string(8, ' '));
    EXPECT_EQ(attr(9, 29), 0x7F);  // the default's "<" in the accent colour
    EXPECT_EQ(attr(9, 30), 0x70);
    EXPECT_EQ(attr(9, 43), 0x70);
    EXPECT_EQ(row(8, 20, 61), "\xC3" + std::string(40, '\xC4') + "\xB4");
    // 25 characters in 40 columns leave 15 blanks, 7 before the text and 8 after it.
    EXPECT_EQ(row(6, 21, 60), "       Do you really want this ?        ");
    EXPECT_EQ(row(7, 21, 60), std::string(40, ' '));
    EXPECT_EQ(tk.current_window(), 1);
}

TEST_F(NoticeTest, LinesAreWrittenInTheLineModeFromTheFirstRow) {
    EXPECT_EQ(box("   1. One|   2. Two|", 8, 11, 14, 63, "OK", "Cancel", "", 1), std::nullopt);
    EXPECT_EQ(row(8, 11, 20), "   1. One ");
    EXPECT_EQ(row(9, 11, 20), "   2. Two ");
    EXPECT_EQ(row(10, 11, 63), std::string(53, ' '));
}

TEST_F(NoticeTest, EscChoosesTheLastCancelButtonOrNothing) {
    struct Case {
        const char *l1, *l2, *l3;
        int expected;
    } cases[] = {
        {"Abandon", "Overwrite", "", 0},
        {"OK", "Cancel", "", 2},
        {"Cancel", "", "", 1},
        {"cancel", "CANCEL", "Later", 2},
        {"Cancel", "", "Cancel", 1},  // the third label goes with
                                      // the second
        {"", "Cancel", "Cancel", 0},  // a single "OK" button
    };
    for (const Case& c : cases) {
        console.pressKey(keyEsc);
        EXPECT_EQ(box("Question", 6, 15, 9, 65, c.l1, c.l2, c.l3), c.expected)
            << c.l1 << "/" << c.l2 << "/" << c.l3;
        EXPECT_EQ(tk.current_window(), 0);
    }
}

TEST_F(NoticeTest, SingleCancelBoxAnswersEscAndEnterWithOne) {
    console.pressKey(keyEsc);
    EXPECT_EQ(box("No data file exist", 6, 18, 9, 62, "Cancel"), 1);
    console.pressKey(keyEnter);
    EXPECT_EQ(box("No data file exist", 6, 18, 9, 62, "Cancel"), 1);
    // The queue is empty here only if each call above took its one key, so this call must be left
    // waiting; its open box is what the rows below read.
    EXPECT_EQ(box("No data file exist", 6, 18, 9, 62, "Cancel"), std::nullopt);
    // W = 45, L = 10: gap 17.
    EXPECT_EQ(row(9, 18, 45), std::string(17, ' ') + "< Cancel >" + " ");
    EXPECT_EQ(row(6, 18, 62), "             No data file exist              ");
    EXPECT_EQ(row(7, 18, 62), std::string(45, ' '));
}

TEST_F(NoticeTest, EmptyFirstLabelGivesOneOkButton) {
    EXPECT_EQ(box("Invalid file name|", 9, 35, 12, 57, "", "Cancel", "Help"), std::nullopt);
    // W = 23, L = 6: gap 8.
    EXPECT_EQ(row(12, 35, 57), std::string(8, ' ') + "< OK >" + std::string(9, ' '));
}

// Tab moves the default one button on and Shift-Tab one back, wrapping at both ends; space chooses
// like Enter.
TEST_F(NoticeTest, TabAndShiftTabMoveTheDefaultAndWrap) {
    struct Case {
        std::vector<std::string> keys;
        int expected;
    } cases[] = {
        {{keyEnter}, 1},
        {{keyTab, keyEnter}, 2},
        {{keyTab, keyTab, " "}, 3},
        {{keyTab, keyTab, keyTab, keyEnter}, 1},  // from button 3 back to 1
        {{keyShiftTab, keyEnter}, 3},
        {{keyShiftTab, keyShiftTab, keyEnter}, 2},
        {{keyTab, keyShiftTab, keyEnter}, 1},
        {{keyUp, "x", keyTab, keyEnter}, 2},  // other keys change nothing
    };
    for (const Case& c : cases) {
        for (const std::string& k : c.keys) console.pressKey(k);
        EXPECT_EQ(box("Three buttons", 6, 10, 9, 70, "Yes", "No", "Later"), c.expected);
    }
    // Three tabs bring the default full circle, and without an Enter the box stays open so its
    // colours can be read. The gap is (61 - 22) / 4, rounded down to 9, and box column 10 is
    // screen column 19.
    keys({keyTab, keyTab, keyTab});
    EXPECT_EQ(box("Three buttons", 6, 10, 9, 70, "Yes", "No", "Later"), std::nullopt);
    // W = 61, L = 3 + 2 + 5 + 12 = 22, gap 9: buttons at 10, 26 and 41.
    EXPECT_EQ(attr(9, 19), 0x7F);
    EXPECT_EQ(attr(9, 35), 0x70);
    EXPECT_EQ(attr(9, 50), 0x70);
    EXPECT_EQ(row(9, 19, 59),
              "< Yes >" + std::string(9, ' ') + "< No >" + std::string(9, ' ') + "< Later >" + " ");
}

TEST_F(NoticeTest, ClickingAButtonChoosesIt) {
    console.click(9, 44);  // on "< Cancel >" from column 43
    EXPECT_EQ(box("Do you really want this ?|", 6, 21, 9, 60, "OK", "Cancel", ""), 2);
    console.click(9, 30);
    EXPECT_EQ(box("Do you really want this ?|", 6, 21, 9, 60, "OK", "Cancel", ""), 1);
}

TEST_F(NoticeTest, ClosingRestoresTheScreen) {
    tk.window_create(1, 3, 2, 24, 79, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    // A copy, since tk.screen() changes as the box is drawn over window 1; the comparison after
    // closing shows that the covered cells came back.
    const platform::ScreenImage before = tk.screen();
    console.pressKey(keyEnter);
    EXPECT_EQ(box("Printer fault|", 6, 22, 9, 58, "Cancel"), 1);
    EXPECT_EQ(tk.current_window(), 1);
    EXPECT_EQ(tk.screen().cells, before.cells);
}

// The frame takes one cell on each side of the interior, so an interior from column 1 would put it
// in column 0, and one from row 2 would put it on the menu bar in row 1.
TEST_F(NoticeTest, BoxThatCannotBeShownReturnsZeroAndDrawsNothing) {
    struct Case {
        const char* what;
        int row1, col1, row2, col2;
    } cases[] = {
        {"on the menu bar", 1, 10, 5, 60},
        {"below the screen", 20, 10, 26, 60},
        {"left of the screen", 6, 0, 9, 40},
        {"right of the screen", 6, 40, 9, 81},
        {"narrower than the buttons", 6, 10, 9, 33},  // need = 3 + 9 + 13 = 25
        {"two rows", 6, 10, 7, 60},
        {"frame off the screen", 6, 1, 9, 40},
        {"frame on the menu bar", 2, 10, 6, 60},
    };
    const platform::ScreenImage before = tk.screen();
    for (const Case& c : cases) {
        EXPECT_EQ(box("Message", c.row1, c.col1, c.row2, c.col2, "OK", "Cancel"), 0) << c.what;
        EXPECT_EQ(tk.screen().cells, before.cells) << c.what;
        EXPECT_LE(tk.current_window(), 0) << c.what;
    }
    // Runs last because this box does open and stays. Columns 10 to 34 are 25 wide: 16 for the
    // buttons and three gaps of 3.
    EXPECT_EQ(box("Message", 6, 10, 9, 34, "OK", "Cancel"), std::nullopt);  // 25 fit
}

TEST_F(NoticeTest, BoxWithAllWindowHandlesInUseReturnsZero) {
    // Ten windows use up the handles, so the box has none to take.
    for (int h = 1; h <= 10; ++h)
        tk.window_create(h, 3, 2 + h, 12, 40 + h, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    const platform::ScreenImage before = tk.screen();
    EXPECT_EQ(box("Message", 6, 10, 9, 60, "OK"), 0);
    EXPECT_EQ(tk.screen().cells, before.cells);
}

// ---- pick_list ----

class PickListTest : public NoticeTest {
  protected:
    std::vector<std::string> names(int count) {
        std::vector<std::string> items;
        for (int i = 1; i <= count; ++i) items.push_back("FILE" + std::to_string(i) + ".DAT");
        return items;
    }

    // width is a copy here, so the clamped value pick_list writes back is lost; the test of the
    // clamping calls pick_list itself.
    std::optional<int> pick(int count, int width = 14) {
        items = names(count);
        try {
            return pick_list(tk, items, count, width);
        } catch (const testkit::ScriptExhausted&) {
            return std::nullopt;
        }
    }

    // With width 14 the interior spans columns 26 to 54 and rows 4 to 20; the
    // list's rows are screen rows 5 to 16, its text from column 33.
    std::string listRow(int viewRow) { return trimmed(row(4 + viewRow, 33, 47)); }
    // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // erased.
    static std::string trimmed(std::string s) {
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    bool reversed(int viewRow) { return attr(4 + viewRow, 33) == 0x07; }
    // The track position whose cell shows the thumb, 0 when none does.
    int thumb() {
        // Position p is screen row 5 + p, between the arrows on rows 5 and 16. A second thumb
        // turns the result into -1, which no test expects, so a thumb left behind after a move is
        // noticed.
        int found = 0;
        for (int p = 1; p <= 10; ++p)
            if (tk.screen().at(5 + p, 49).character == 0xDB) found = found ? -1 : p;
        return found;
    }

    std::vector<std::string> items;
};

// On opening, entry 1 is selected and OK already shows as the default. The thumb would work out at
// 1 x 10 / 30 = 0.33 and is held at position 1.
TEST_F(PickListTest, LayoutOfTheList) {
    EXPECT_EQ(pick(30), std::nullopt);
    EXPECT_EQ(tk.current_window(), 1);
    EXPECT_EQ(tk.window_width(1), 29);
    EXPECT_EQ(tk.window_height(1), 17);
    EXPECT_EQ(row(4, 31, 49), "\xDA" + std::string(17, '\xC4') + "\xBF");
    EXPECT_EQ(row(17, 31, 49), "\xC0" + std::string(17, '\xC4') + "\xD9");
    EXPECT_EQ(row(5, 49, 49), "\x18");
    EXPECT_EQ(row(16, 49, 49), "\x19");
    EXPECT_EQ(thumb(), 1);
    EXPECT_EQ(listRow(1), "FILE1.DAT");
    EXPECT_TRUE(reversed(1));
    EXPECT_EQ(listRow(12), "FILE12.DAT");
    EXPECT_FALSE(reversed(12));
    EXPECT_EQ(row(19, 31, 36), "< OK >");
    EXPECT_EQ(attr(19, 31), 0x7F);
    EXPECT_EQ(row(19, 40, 49), "< Cancel >");
}

// The selected entry is top + sel - 1, so End gives 19 + 12 - 1 = 30. Paging moves the top by 12
// and keeps the view row: PgUp then gives 7 + 12 - 1 = 18. A second PgUp would pass the start and
// ends on entry 1.
TEST_F(PickListTest, ThirtyItemsEndPgUpAndHome) {
    console.pressKey(keyEnd);
    EXPECT_EQ(pick(30), std::nullopt);
    EXPECT_EQ(listRow(1), "FILE19.DAT");  // top 19
    EXPECT_EQ(listRow(12), "FILE30.DAT");
    EXPECT_TRUE(reversed(12));  // sel 12
    EXPECT_FALSE(reversed(1));
    EXPECT_EQ(thumb(), 10);

    struct Case {
        std::vector<std::string> keys;
        int expected;
    } cases[] = {
        {{keyEnd, keyEnter}, 30},
        {{keyEnd, keyPgUp, keyEnter}, 18},  // top 7, sel 12
        {{keyEnd, keyPgUp, keyPgUp, keyEnter}, 1},
        {{keyEnd, keyPgUp, keyHome, keyEnter}, 1},
        {{keyPgDn, keyEnter}, 13},
        {{keyPgDn, keyPgDn, keyEnter}, 30},  // 30 < 13 + 24: the last page
        {{keyDown, keyPgDn, keyPgUp, keyEnter}, 2},
        {{keyUp, keyEnter}, 1},
        {{keyEnd, keyDown, keyEnter}, 30},
        {{keyEnd, keyUp, keyEnter}, 29},
    };
    for (const Case& c : cases) {
        for (const std::string& k : c.keys) console.pressKey(k);
        EXPECT_EQ(pick(30), c.expected) << c.keys.size();
    }
    // Up past the top row scrolls the view up one line, down past the bottom
    // row one line down, up to the last entry.
    console.pressKey(keyEnd);
    // Eleven steps take the bar from row 12 to row 1, entry 19; the twelfth scrolls entry 18 into
    // view.
    for (int n = 0; n < 12; ++n) console.pressKey(keyUp);
    EXPECT_EQ(pick(30), std::nullopt);
    EXPECT_EQ(listRow(1), "FILE18.DAT");
    EXPECT_TRUE(reversed(1));
    console.pressKey(keyEnd);
    for (int n = 0; n < 12; ++n) console.pressKey(keyUp);
    for (int n = 0; n < 12; ++n) console.pressKey(keyDown);
    console.pressKey(keyEnter);
    EXPECT_EQ(pick(30), 30);
}

// Eleven steps reach entry 12 on the bottom row; the twelfth moves the top to 2 and leaves the bar
// on that row.
TEST_F(PickListTest, StepsScrollTheViewOneLineAtTheEdges) {
    for (int n = 0; n < 12; ++n) console.pressKey(keyDown);
    EXPECT_EQ(pick(30), std::nullopt);
    EXPECT_EQ(listRow(1), "FILE2.DAT");
    EXPECT_TRUE(reversed(12));
    EXPECT_EQ(listRow(12), "FILE13.DAT");
    EXPECT_EQ(thumb(), 4);  // 13 x 10 / 30 = 4.33
}

// A list shorter than the 12 rows leaves the rest blank, and neither Down nor PgDn carries the
// selection onto them. The thumb still reaches the end of the track: 5 x 10 / 5 = 10.
TEST_F(PickListTest, FiveItemsStopAtTheLast) {
    keys({keyDown, keyDown, keyDown, keyDown});
    EXPECT_EQ(pick(5), std::nullopt);
    EXPECT_TRUE(reversed(5));
    EXPECT_EQ(thumb(), 10);
    EXPECT_EQ(listRow(6), "");

    keys({keyDown, keyDown, keyDown, keyDown, keyDown, keyEnter});
    EXPECT_EQ(pick(5), 5);
    keys({keyRight, keyLeft, keyLeft, keyEnter});
    EXPECT_EQ(pick(5), 1);
    keys({keyPgDn, keyEnter});
    EXPECT_EQ(pick(5), 5);
}

// Tab runs from the list to OK, to Cancel and back to the list; Shift-Tab runs the other way.
// Enter on the list or on OK returns the selected entry, on Cancel 0. The first Down makes that
// entry 2, so it can be told from the opening entry 1.
TEST_F(PickListTest, FocusMovesBetweenListOkAndCancel) {
    struct Case {
        std::vector<std::string> keys;
        int expected;
    } cases[] = {
        {{keyDown, keyTab, keyDown, keyEnter}, 2},  // arrows only move the list
        {{keyDown, keyTab, keyTab, keyEnter}, 0},
        {{keyDown, keyTab, keyTab, keyTab, keyDown, " "}, 3},
        {{keyDown, keyShiftTab, keyEnter}, 0},
        {{keyDown, keyShiftTab, keyShiftTab, keyEnter}, 2},
        {{keyDown, keyShiftTab, keyShiftTab, keyShiftTab, keyDown, keyEnter}, 3},
        {{keyDown, keyEsc}, 0},
    };
    for (const Case& c : cases) {
        for (const std::string& k : c.keys) console.pressKey(k);
        EXPECT_EQ(pick(30), c.expected) << c.keys.size();
    }
    keys({keyTab, keyTab});
    EXPECT_EQ(pick(30), std::nullopt);
    EXPECT_EQ(attr(19, 31), 0x70);  // "OK" no longer the default
    EXPECT_EQ(attr(19, 40), 0x7F);
}

// Screen row 4 + n is view row n. The edges are the frame rows 4 and 17, and a click there steps
// by one: rows 16, 17, 17 give entries 12, 13, 14. Track position p leads to p x 30 / 10, so 5
// gives 15, but position 1 gives entry 1, not 3.
TEST_F(PickListTest, MouseOnTheListTheEdgesAndTheScrollBar) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> clicks;  // then Enter, unless the last click ends it
        int expected;
        // False where the last click is on a button: the list has closed by then, and an Enter
        // would stay in the queue.
        bool enter = true;
    } cases[] = {
        {"a row of the list", {{8, 35}}, 4},
        {"OK after a row", {{8, 35}, {19, 33}}, 4, false},
        {"Cancel", {{8, 35}, {19, 43}}, 0, false},
        {"bottom edge scrolls down", {{16, 35}, {17, 35}, {17, 35}}, 14},
        {"top edge steps up", {{16, 35}, {17, 35}, {4, 40}, {4, 40}}, 11},
        {"top edge scrolls up", {{16, 35}, {17, 35}, {17, 35}, {5, 35}, {4, 40}}, 2},
        {"down arrow", {{16, 49}, {16, 49}}, 3},
        {"track position 5", {{10, 49}}, 15},
        {"track position 1 after 10", {{15, 49}, {6, 49}}, 1},
    };
    for (const Case& c : cases) {
        for (auto [r, col] : c.clicks) console.click(r, col);
        if (c.enter) console.pressKey(keyEnter);
        EXPECT_EQ(pick(30), c.expected) << c.what;
        // Input left over would mean the list closed too early, and the next case would read it.
        EXPECT_TRUE(console.scriptDone()) << c.what;
    }
}

// Presses held on the arrows and the edges of the list step at the typematic
// pace: one step at once, the first repeat after half a second, then ten a
// second. The list has 30 entries.
TEST_F(PickListTest, HeldArrowsAndEdgesRepeatTheirStep) {
    struct Case {
        const char* what;
        int row, col;
        bool fromTheEnd;  // End first: entry 30 selected
    } places[] = {
        {"down arrow", 16, 49, false},
        {"bottom edge", 17, 35, false},
        {"up arrow", 5, 49, true},
        {"top edge", 4, 40, true},
    };
    // Steps fall at 0 ms, then at 500, 600 and so on. A hold of 1550 ms covers the first step and
    // the 11 repeats from 500 to 1500, 12 in all. The longer holds end 50 ms away from a step, so
    // the count is definite.
    const std::pair<int, int> holds[] = {{0, 1}, {450, 1}, {550, 2}, {1550, 12}};
    for (const Case& p : places) {
        for (auto [milliseconds, steps] : holds) {
            // The upward places need entries above the selection; from entry 1 they could not
            // step.
            if (p.fromTheEnd) console.pressKey(keyEnd);
            console.mouse(p.row, p.col, true);
            console.pause(std::chrono::milliseconds(milliseconds));
            console.mouse(p.row, p.col, false);
            console.pressKey(keyEnter);
            EXPECT_EQ(pick(30), p.fromTheEnd ? 30 - steps : 1 + steps)
                << p.what << " held " << milliseconds << " ms";
            EXPECT_TRUE(console.scriptDone());
        }
    }
}

// A drag follows the pointer: over the track the list, over the rows the
// selection, onto an edge the view scrolls. A press on a button that is
// dragged away and released there chooses nothing.
TEST_F(PickListTest, DragsFollowThePointer) {
    // The two button cases end with Down and Enter to show that the list is still open and has the
    // focus: left on OK the answer would be 1, on Cancel 0. Rows 15, 16 and 17 select entries 11
    // and 12 and then scroll to 13.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> path;  // held, released on the last cell
        std::vector<std::string> after;         // keys after the release
        int expected;
    } cases[] = {
        {"along the track", {{6, 49}, {8, 49}, {10, 49}}, {keyEnter}, 15},
        {"to the end of the track", {{6, 49}, {10, 49}, {15, 49}}, {keyEnter}, 30},
        {"back up the track", {{15, 49}, {10, 49}, {6, 49}}, {keyEnter}, 1},
        {"over the rows", {{5, 35}, {6, 35}, {8, 40}}, {keyEnter}, 4},
        {"back over the rows", {{12, 35}, {9, 35}}, {keyEnter}, 5},
        {"over the rows onto the bottom edge", {{15, 35}, {16, 35}, {17, 35}}, {keyEnter}, 13},
        {"OK dragged away", {{19, 33}, {19, 37}, {22, 70}}, {keyDown, keyEnter}, 2},
        {"Cancel dragged away", {{19, 43}, {10, 70}}, {keyDown, keyEnter}, 2},
    };
    for (const Case& c : cases) {
        for (auto [r, col] : c.path) console.mouse(r, col, true);
        console.mouse(c.path.back().first, c.path.back().second, false);
        for (const std::string& key : c.after) console.pressKey(key);
        EXPECT_EQ(pick(30), c.expected) << c.what;
        EXPECT_TRUE(console.scriptDone()) << c.what;
    }
}

// Calls pick_list directly because the width must be the caller's own variable. The clamped value
// comes back even when the list is cancelled.
TEST_F(PickListTest, WidthIsClampedForTheCaller) {
    int width = 5;
    items = names(3);
    console.pressKey(keyEsc);
    EXPECT_EQ(pick_list(tk, items, 3, width), 0);
    EXPECT_EQ(width, 14);
    width = 80;
    console.pressKey(keyEsc);
    EXPECT_EQ(pick_list(tk, items, 3, width), 0);
    EXPECT_EQ(width, 55);
}

// The text has columns 33 to 47, so 15 of the 40 characters show; column 48 stays blank and 49
// keeps the arrow. With no input queued the call throws, which is discarded so the open list can
// be read.
TEST_F(PickListTest, LongNamesAreCutBeforeTheScrollBar) {
    items = {std::string(40, 'N')};
    int width = 14;
    try {
        pick_list(tk, items, 1, width);
    } catch (const testkit::ScriptExhausted&) {
    }
    EXPECT_EQ(row(5, 33, 47), std::string(15, 'N'));
    EXPECT_EQ(row(5, 48, 49), " \x18");
}

TEST_F(PickListTest, EveryWindowIsClosedAfterTheList) {
    // Taken before the two windows open, because the list closes the caller's windows along with
    // its own: the screen must return to the state without any of them.
    const platform::ScreenImage before = tk.screen();
    tk.window_create(1, 5, 10, 9, 40, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    tk.window_create(2, 12, 10, 15, 40, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    keys({keyDown, keyEnter});
    EXPECT_EQ(pick(30), 2);
    EXPECT_EQ(tk.current_window(), 0);
    EXPECT_EQ(tk.screen().cells, before.cells);
    console.pressKey(keyEsc);
    EXPECT_EQ(pick(30), 0);
    EXPECT_EQ(tk.current_window(), 0);
}

// No input is queued, so a list that opened and waited would give an empty result in place of 0.
TEST_F(PickListTest, NoItemsShowsNothing) {
    const platform::ScreenImage before = tk.screen();
    EXPECT_EQ(pick(0), 0);
    EXPECT_EQ(tk.screen().cells, before.cells);
}

}  // namespace
}  // namespace ui
