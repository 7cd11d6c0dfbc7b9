/*
 * Tests the menu bar from input to screen, using a headless console in place of a real one. A Rig
 * defines a complete menu, and tests script key presses, Alt changes and mouse states in the order
 * they should arrive, then let run() feed them through the menu bar's keyboard read. What happened
 * is judged from the pending choice, the characters and colours on the screen, and the bells and
 * tones sounded. A script that runs out during an interaction leaves the menu open, which is how
 * open states are inspected. Input must be scripted before run(), and a choice collected before
 * the next one.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include "kit/headless_console.h"
#include "ui/keys.h"

namespace ui {
namespace {

// A letter typed with Alt has the same form as a function key, character 0 and a scan code. It
// becomes a letter only if Alt is still down when the interaction reads it.
std::string altKey(int scanCode) {
    return extendedKey(scanCode);
}
const std::string altF = altKey(33);
const std::string altD = altKey(32);

// Colours chosen so that every role can be told apart on the screen.
constexpr int cNormal = 0, cBack = 7, cLetter = 4, cDisabled = 8, cHighText = 15, cHighBack = 0,
              cHighLetter = 12;
// Background in the high four bits, foreground in the low four: the desktop's 15 on 1 gives 1 * 16
// + 15 = 31.
constexpr int attr(int fore, int back) {
    return back * 16 + fore;
}

// A headless screen with the program's own menu: File, Freq.Band, Data,
// Transfer, Port and the hint.
struct Rig {
    // The order matters: reset wipes definitions, shortcuts and colours, so it comes first. Build
    // works out the columns from the definitions, and draw writes the titles at those columns.
    Rig() {
        // A desktop under the menu, so that restored screens can be told apart.
        tk.text_colours(15, 1);
        tk.text_clear();
        menu.menubar_reset();
        define();
        menu.menubar_enable();
        menu.menubar_set_colours(cNormal, cBack, cLetter, cDisabled, cHighText, cHighBack,
                                 cHighLetter);
        menu.menubar_build();
        menu.menubar_draw();
    }

    // Kept apart from the constructor so that a test can reset the menu and load the same
    // definitions and shortcuts again.
    void define() {
        struct Entry {
            int title, item;
            const char* text;
            int hot;
            int key;  // scan code of the shortcut, 0 none, 24 Ctrl-X
        };
        // The value of hot counts leading blanks: 5 in "   Freq.Band" picks the r. Title 6 is
        // defined as enabled but has no items, so build disables it. The order of the entries is
        // also the age of their shortcuts, which makes F4 the oldest binding.
        const Entry entries[] = {
            {1, 0, "  File", 3, 0},
            {1, 1, "Load      F4", 1, 62},
            {1, 2, "Save      F2", 1, 60},
            {1, 3, "Delete      ", 1, 0},
            {1, 4, "Print     F5", 1, 63},
            {1, 5, "-", 1, 0},
            {1, 6, "Help      F1", 1, 59},
            {1, 7, "Exit      Ctrl-X", 2, 24},
            {2, 0, "   Freq.Band", 5, 0},
            {2, 1, " UHF   ", 2, 0},
            {2, 2, " VHF   ", 2, 0},
            {3, 0, "   Data", 4, 0},
            {3, 1, "Copy           F10", 2, 68},
            {3, 2, "Clear          F3", 1, 61},
            {3, 3, "Channel Data   F8", 2, 66},
            {3, 4, "Common Data    F9", 3, 67},
            {4, 0, "   Transfer", 4, 0},
            {4, 1, "Program      F6", 1, 64},
            {4, 2, "Read         F7", 1, 65},
            {5, 0, "   Port", 4, 0},
            {5, 1, " COM1   ", 5, 0},
            {5, 2, " COM2   ", 5, 0},
            {6, 0, "      Alt= Menu", 1, 0},
        };
        for (const Entry& e : entries) {
            menu.menubar_define(e.title, e.item, 1, e.text, e.hot);
            // Ctrl-X arrives as the single character 24, not as character 0 with a scan code, so
            // extendedKey(24) would never match it.
            if (e.key == 24) menu.menubar_bind_key(e.title, e.item, keyCtrlX);
            if (e.key > 24) menu.menubar_bind_key(e.title, e.item, extendedKey(e.key));
        }
        menu.menubar_set_item_state(2, 1, 2);  // UHF marked
    }

    // Reads keys through the menu bar as the main loop does. Returns "menu"
    // once a choice is pending, "waiting" when the menu waits for input
    // after the script, and otherwise the last key read.
    std::string run() {
        // The exception leaves the interaction halfway, with no closing or redrawing on the way
        // out. The highlight is drawn before the menu waits for a key, so the screen then shows
        // the open menu as a user would see it.
        try {
            std::string key;
            do {
                key = menu.menubar_read_key();
                if (key == "menu") return key;
            } while (!console.scriptDone());
            return key;
        } catch (const testkit::ScriptExhausted&) {
            return "waiting";
        }
    }

    // Selector 0 has to come first: it moves the pending choice into the latch that selector 1
    // reads. It also clears the choice, so a second call gives (0, 0).
    std::pair<int, int> choice() {
        const int t = menu.menubar_selection(0);
        return {t, menu.menubar_selection(1)};
    }

    // Because a key arrives while Alt is down, the release that follows is not taken as a lone
    // press of Alt and does not close the drop-down.
    void openWithAlt(const std::string& altLetterKey) {
        console.altDown();
        console.pressKey(altLetterKey);
        console.altUp();
    }

    // On an idle bar the press starts the interaction and its own release is ignored. During an
    // interaction the release counts, and closes the drop-down or ends the run.
    void pressAlt() {
        console.altDown();
        console.altUp();
    }

    int shownAttr(int row, int col) { return console.attribute(row, col); }
    std::string shown(int row, int c1, int c2) { return console.text(row, c1, c2); }
    // The key read here is thrown away, so call this only before input is scripted or after it has
    // been used up.
    platform::ScreenImage presented() {
        // A poll presents the screen; a key read goes with a mouse read, as
        // in the program's loops.
        tk.keyboard_read();
        int row, col;
        bool left, right;
        tk.mouse_read(row, col, left, right);
        return console.shown();
    }

    // The order of these members matters: the menu bar's destructor still calls the toolkit to
    // remove its reader, so the toolkit must be destroyed after it.
    testkit::HeadlessConsole console;
    Toolkit tk{console};
    MenuBar menu{tk};
};

TEST(MenuBar, BarLayoutAndDrawing) {
    Rig r;
    // A title takes its trimmed length plus two columns. "  File" has 6 characters from column 2,
    // so the next title begins at 2 + 6 + 2 = 10 and its text at 11.
    const int textStarts[] = {3, 11, 25, 34, 47, 56};
    for (int t = 1; t <= 6; ++t) {
        EXPECT_EQ(r.menu.title(t).bar_left + 1, textStarts[t - 1]) << "title " << t;
        EXPECT_EQ(r.menu.title(t).drop_left, r.menu.title(t).bar_left - 1);
    }
    // The hint begins at column 55 and has 15 characters, so bar_right is 55 + 15 + 1 = 71, a
    // blank after the text.
    EXPECT_EQ(r.menu.title(6).bar_right, 71);  // the hint ends at column 70
    EXPECT_EQ(r.menu.title(6).state, 0);       // no items: disabled
    EXPECT_EQ(r.menu.title(7).state, -1);
    EXPECT_EQ(r.menu.title(1).max_len, 16);
    // From drop_left 1: 16 characters of text plus 3 give column 20.
    EXPECT_EQ(r.menu.title(1).drop_right, 20);
    // Seven items fill rows 3 to 9, the bottom border is row 10 and the shadow row 11.
    EXPECT_EQ(r.menu.title(1).last_row, 11);
    EXPECT_EQ(r.menu.item(1, 7).row, 9);
    EXPECT_EQ(r.menu.item(1, 3).row_item, 3);

    r.presented();
    const std::string bar = r.console.rowText(1);
    EXPECT_EQ(bar.substr(0, 26), "    File     Freq.Band    ");
    EXPECT_EQ(bar.substr(55, 16), "      Alt= Menu ");
    // Column 5 is bar_left 2 plus hot 3, the F of File. Letters get their own colour only during
    // an interaction.
    EXPECT_EQ(r.shownAttr(1, 5), attr(cNormal, cBack));  // access letters not marked
    EXPECT_EQ(r.shownAttr(1, 66), attr(cDisabled, cBack));
    EXPECT_EQ(r.shownAttr(1, 80), attr(cNormal, cBack));
}

TEST(MenuBar, DropDownsLastColumnsMoveLeftToFitTheScreen) {
    Rig r;
    r.menu.menubar_reset();
    // Each title of 15 characters takes 17 columns, so the four begin at columns 2, 19, 36 and 53.
    // Titles 1 to 3 have no items and end up disabled, but they still take their place on the bar.
    r.menu.menubar_define(1, 0, 1, std::string(14, ' ') + "A", 15);
    r.menu.menubar_define(2, 0, 1, std::string(14, ' ') + "B", 15);
    r.menu.menubar_define(3, 0, 1, std::string(14, ' ') + "C", 15);
    r.menu.menubar_define(4, 0, 1, std::string(14, ' ') + "D", 15);
    r.menu.menubar_define(4, 1, 1, std::string(20, 'x'), 1);
    r.menu.menubar_build();
    // Title 4 starts at column 53; its drop-down would end at 52 + 23 = 75.
    EXPECT_EQ(r.menu.title(4).drop_left, 52);
    EXPECT_EQ(r.menu.title(4).drop_right, 75);
    r.menu.menubar_define(4, 1, 1, std::string(26, 'x'), 1);
    // Building again starts afresh from column 2. The drop-down would now end at 52 + 26 + 3 = 81,
    // three past the limit of 78, so both edges move left by three and the width is kept.
    r.menu.menubar_build();
    EXPECT_EQ(r.menu.title(4).drop_right, 78);
    EXPECT_EQ(r.menu.title(4).drop_left, 49);
}

TEST(MenuBar, BarLongerThanTheScreenStopsTheProgram) {
    Rig r;
    std::string stopped;
    // With this handler the stop only records its message and the test goes on. The build gives up
    // at the title that did not fit.
    r.tk.set_fatal([&](const std::string& message) { stopped = message; });
    r.menu.menubar_reset();
    for (int t = 1; t <= 5; ++t) r.menu.menubar_define(t, 0, 1, std::string(15, 'T'), 1);
    r.menu.menubar_build();  // 5 titles of 17 columns from column 2 reach column 86
    EXPECT_EQ(stopped, "Menu bar longer than screen!  Cannot function!");
    EXPECT_EQ(r.console.bells(), 1);
    EXPECT_EQ(r.console.text(1, 1, 46), "Menu bar longer than screen!  Cannot function!");
    EXPECT_EQ(r.console.text(2, 1, 80), std::string(80, ' '));

    stopped.clear();
    r.menu.menubar_reset();
    for (int t = 1; t <= 4; ++t) r.menu.menubar_define(t, 0, 1, std::string(15, 'T'), 1);
    // Title 5 begins at column 70, so 9 characters give a bar_right of 70 + 9 + 1 = 80. Only a
    // value above 80 is refused.
    r.menu.menubar_define(5, 0, 1, std::string(9, 'T'), 1);  // ends exactly at column 80
    r.menu.menubar_build();
    EXPECT_EQ(stopped, "");
    EXPECT_EQ(r.menu.title(5).bar_right, 80);
}

TEST(MenuBar, InvalidDefinitionsSoundTonesAndChangeNothing) {
    Rig r;
    // The pitch tells which check failed: 3000 and 4000 for defining a title or an item, 5000 and
    // 6000 for setting the state of one. Setting a state also fails on an absent entry, such as
    // title 7, even when the state itself is valid.
    struct Case {
        int title, item, state, hertz;
        bool define;
    } cases[] = {
        {1, 0, 2, 3000, true},  {1, 0, -2, 3000, true}, {1, 1, 3, 4000, true},
        {1, 0, 2, 5000, false}, {7, 0, 1, 5000, false}, {1, 1, 3, 6000, false},
        {2, 3, 1, 6000, false},  // an absent item
    };
    for (const Case& c : cases) {
        const std::string before = r.menu.title(c.title).text + r.menu.item(c.title, 1).text;
        const int titleState = r.menu.title(c.title).state;
        const size_t tones = r.console.tones().size();
        if (c.define)
            r.menu.menubar_define(c.title, c.item, c.state, "changed", 1);
        else
            r.menu.menubar_set_item_state(c.title, c.item, c.state);
        ASSERT_EQ(r.console.tones().size(), tones + 1) << c.title << "," << c.item;
        // 2197 milliseconds are 40 timer ticks of about 54.9 milliseconds each, cut to a whole
        // number.
        EXPECT_EQ(r.console.tones().back(), std::make_pair(c.hertz, 2197));
        EXPECT_EQ(r.menu.title(c.title).text + r.menu.item(c.title, 1).text, before);
        EXPECT_EQ(r.menu.title(c.title).state, titleState);
    }
    // Numbers out of range are ignored without a tone.
    r.menu.menubar_define(11, 0, 1, "x", 1);
    r.menu.menubar_define(1, 21, 1, "x", 1);
    r.menu.menubar_set_item_state(0, 1, 1);
    EXPECT_EQ(r.console.tones().size(), std::size(cases));
    // Texts are kept padded to their sizes and hot is cut to the text.
    r.menu.menubar_define(9, 1, 2, "Item", 9);
    EXPECT_EQ(r.menu.item(9, 1).text, "Item" + std::string(26, ' '));
    // The 9 passed in is cut to the 4 characters given, not to the padded size of 30.
    EXPECT_EQ(r.menu.item(9, 1).hot, 4);
    EXPECT_EQ(r.menu.item(9, 1).state, 2);
}

TEST(MenuBar, AltPressAndReleaseHighlightsTheFirstTitleAndShowsTheLetters) {
    Rig r;
    r.pressAlt();
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.shown(1, 2, 9), "   File ");
    EXPECT_EQ(r.shownAttr(1, 2), attr(cHighText, cHighBack));
    EXPECT_EQ(r.shownAttr(1, 5), attr(cHighLetter, cHighBack));  // F of File
    // Column 15 is bar_left 10 plus hot 5. The letters of titles other than the current one keep
    // the normal background.
    EXPECT_EQ(r.shownAttr(1, 15), attr(cLetter, cBack));         // F of Freq.Band
    EXPECT_EQ(r.shownAttr(1, 28), attr(cLetter, cBack));         // D of Data
    EXPECT_EQ(r.shownAttr(1, 16), attr(cNormal, cBack));
    EXPECT_EQ(r.shownAttr(1, 56), attr(cDisabled, cBack));  // the disabled hint has none
    EXPECT_EQ(r.shownAttr(2, 2), attr(15, 1));              // no drop-down
}

TEST(MenuBar, AltPressedAndReleasedAgainLeavesTheMenuWithoutAChoice) {
    Rig r;
    const platform::ScreenImage before = r.presented();
    // The first press enters the menu. The second is a fresh press with no key in between, so its
    // release ends the run, and the letters go back to the normal colour.
    r.pressAlt();
    r.pressAlt();
    EXPECT_EQ(r.run(), "");
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
    EXPECT_EQ(r.menu.menubar_selection(0), 0);
    EXPECT_EQ(r.presented().cells, before.cells);
}

TEST(MenuBar, AltWithAnAccessLetterOpensTheDropDownOnItsFirstItem) {
    Rig r;
    r.openWithAlt(altD);
    EXPECT_EQ(r.run(), "waiting");
    // Data: drop-down from column 23, items of up to 18 characters.
    EXPECT_EQ(r.shown(1, 24, 32), "    Data ");
    EXPECT_EQ(r.shownAttr(1, 25), attr(cHighText, cHighBack));
    EXPECT_EQ(r.shown(2, 23, 44), "\xDA" + std::string(20, '\xC4') + "\xBF");
    EXPECT_EQ(r.shown(3, 23, 44), "\xB3 Copy           F10 \xB3");
    EXPECT_EQ(r.shownAttr(3, 24), attr(cHighText, cHighBack));
    // An item's letter is at drop_left + hot + 1, here 23 + 2 + 1 = 26, because the border and the
    // mark column come before the text.
    EXPECT_EQ(r.shownAttr(3, 26), attr(cHighLetter, cHighBack));  // o of Copy
    EXPECT_EQ(r.shownAttr(4, 24), attr(cNormal, cBack));
    EXPECT_EQ(r.shownAttr(4, 25), attr(cLetter, cBack));  // C of Clear
    // Four items fill rows 3 to 6, so the bottom border is on row 7 and the shadow on row 8.
    EXPECT_EQ(r.shown(7, 23, 44), "\xC0" + std::string(20, '\xC4') + "\xD9");
    // The shadow: two columns right of the box, one row below it.
    EXPECT_EQ(r.shownAttr(3, 45), 8);
    EXPECT_EQ(r.shownAttr(8, 46), 8);
    EXPECT_EQ(r.shownAttr(8, 25), 8);
    // The shadow starts one row below the box's top and two columns in from its left, so column 24
    // on row 8 and column 45 on row 2 keep the desktop's colours.
    EXPECT_EQ(r.shownAttr(8, 24), attr(15, 1));
    EXPECT_EQ(r.shownAttr(2, 45), attr(15, 1));
    // With the drop-down open the title letters are hidden.
    EXPECT_EQ(r.shownAttr(1, 5), attr(cNormal, cBack));
}

TEST(MenuBar, ChoicesByKeyboard) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;  // after Alt
        std::pair<int, int> expected;
    } cases[] = {
        {"access letter then Enter", {altD, keyEnter}, {3, 1}},
        {"Down past the separator", {altF, keyDown, keyDown, keyDown, keyDown, keyEnter}, {1, 6}},
        {"Up wraps and skips the separator", {altF, keyUp, keyUp, keyUp, keyEnter}, {1, 4}},
        {"item access letter", {altF, "x"}, {1, 7}},
        {"Left wraps to the last enabled title", {altF, keyLeft, keyEnter}, {5, 1}},
        {"Right opens the next title", {altD, keyRight, keyDown, keyEnter}, {4, 2}},
        {"F-key names a later item", {altD, functionKey(3)}, {3, 2}},
        {"F10", {altD, keyDown, functionKey(10)}, {3, 1}},
        {"Ctrl-X", {altF, keyCtrlX}, {1, 7}},
        {"F-key in another title", {altF, functionKey(5)}, {1, 4}},
    };
    // The arrows skip absent items as well as separators. In File, Up from item 1 passes the empty
    // records 20 to 8 and lands on 7, then 6, then 4. A key search starts at the highlighted item
    // and wraps, which is how F10 is found above it in Data.
    for (const Case& c : cases) {
        Rig r;
        r.console.altDown();
        r.console.pressKey(c.keys[0]);
        r.console.altUp();
        for (size_t k = 1; k < c.keys.size(); ++k) r.console.pressKey(c.keys[k]);
        ASSERT_EQ(r.run(), "menu") << c.what;
        EXPECT_EQ(r.choice(), c.expected) << c.what;
        EXPECT_EQ(r.menu.menubar_selection(2), 0);
        // A script used up to its end shows that the last key made the choice and not an earlier
        // one.
        ASSERT_TRUE(r.console.scriptDone()) << c.what;
        EXPECT_EQ(r.console.bells(), 0) << c.what;
    }
}

TEST(MenuBar, AltThenEnterOpensTheTitleAndArrowsWork) {
    Rig r;
    r.pressAlt();
    r.console.pressKey(keyRight);
    r.console.pressKey(keyEnter);  // opens Freq.Band
    // Enter on a title opens the drop-down without highlighting an item, so the first Down only
    // reaches item 1 and the second reaches item 2.
    r.console.pressKey(keyDown);
    r.console.pressKey(keyDown);
    r.console.pressKey(keyEnter);
    ASSERT_EQ(r.run(), "menu");
    EXPECT_EQ(r.choice(), std::make_pair(2, 2));
}

TEST(MenuBar, DownInADropDownOpenedByEnterHidesTheLettersAndKeepsTheTitleHighlighted) {
    // Both keys take the same path: with no item highlighted, Down and the title's own access
    // letter each go to the first item of the drop-down that is already open.
    for (const std::string& key : {keyDown, std::string("f")}) {
        Rig r;
        r.pressAlt();
        r.console.pressKey(keyEnter);  // opens File, only the title highlighted
        r.console.pressKey(key);       // to its first item
        EXPECT_EQ(r.run(), "waiting");
        EXPECT_EQ(r.shownAttr(3, 2), attr(cHighText, cHighBack));  // Load
        // Columns 2 to 9 are the whole title with its blanks. The access letter in column 5 has
        // the plain highlight colour too, because the title is rewritten as one text.
        for (int col = 2; col <= 9; ++col)
            EXPECT_EQ(r.shownAttr(1, col), attr(cHighText, cHighBack)) << col;
        EXPECT_EQ(r.shownAttr(1, 15), attr(cNormal, cBack));  // r of Freq.Band
        EXPECT_EQ(r.shownAttr(1, 28), attr(cNormal, cBack));  // D of Data
    }
}

TEST(MenuBar, FunctionKeyWithOnlyTheBarHighlightedBeeps) {
    Rig r;
    r.pressAlt();
    // F3 is bound to an item in Data, but shortcuts are not looked up during an interaction, and
    // with no item highlighted there is nothing to search.
    r.console.pressKey(functionKey(3));
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.console.bells(), 1);
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
    EXPECT_EQ(r.shownAttr(1, 2), attr(cHighText, cHighBack));  // still on the bar
}

TEST(MenuBar, FunctionKeyThatNoItemNamesDoesNothing) {
    Rig r;
    r.openWithAlt(altD);
    // F5 and F2 are named by items in File. The search stays within the open title, so they
    // neither choose anything nor beep.
    r.console.pressKey(functionKey(5));  // no Data item names F5
    r.console.pressKey(functionKey(2));
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.console.bells(), 0);
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
    EXPECT_EQ(r.shownAttr(3, 24), attr(cHighText, cHighBack));  // Copy still highlighted
}

TEST(MenuBar, DisabledItemIsHighlightedAndEnterOnItBeeps) {
    Rig r;
    r.menu.menubar_set_item_state(1, 3, 0);  // Delete
    r.openWithAlt(altF);
    // Down stops on disabled items as on enabled ones, so two presses lead from Load to Delete.
    r.console.pressKey(keyDown);
    r.console.pressKey(keyDown);
    r.console.pressKey(keyEnter);
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.console.bells(), 1);
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
    EXPECT_EQ(r.shown(5, 2, 19), " Delete           ");
    EXPECT_EQ(r.shownAttr(5, 3), attr(cHighText, cHighBack));
    // Column 3 holds the D, where an enabled item would show its letter in another colour than
    // column 4.
    EXPECT_EQ(r.shownAttr(5, 3), r.shownAttr(5, 4));  // no access letter when disabled
}

TEST(MenuBar, DisabledItemCanBeLeftForAnEnabledOne) {
    Rig r;
    r.menu.menubar_set_item_state(1, 3, 0);
    r.openWithAlt(altF);
    r.console.pressKey(keyDown);
    r.console.pressKey(keyDown);
    r.console.pressKey(keyEnter);
    r.console.pressKey(keyDown);
    r.console.pressKey(keyEnter);
    ASSERT_EQ(r.run(), "menu");
    EXPECT_EQ(r.choice(), std::make_pair(1, 4));
    EXPECT_EQ(r.console.bells(), 1);
}

TEST(MenuBar, DisabledItemIsGreyAndItsLetterChoosesNothing) {
    Rig r;
    r.menu.menubar_set_item_state(1, 3, 0);
    r.openWithAlt(altF);
    // The search passes over disabled items. It beeps only when the last record it reaches, the
    // one just before the highlight, is the match; from Load that is the empty record 20.
    r.console.pressKey("d");
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.console.bells(), 0);
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
    EXPECT_EQ(r.shownAttr(5, 3), attr(cDisabled, cBack));
    EXPECT_EQ(r.shownAttr(5, 4), attr(cDisabled, cBack));
    EXPECT_EQ(r.shownAttr(3, 3), attr(cHighLetter, cHighBack));  // Load stays highlighted
}

TEST(MenuBar, DisabledItemJustBeforeTheHighlightIsHighlightedByItsLetterWithABeep) {
    Rig r;
    r.menu.menubar_set_item_state(1, 3, 0);
    r.openWithAlt(altF);
    // With Print highlighted, the search wraps around and ends at Delete, item 3. That is the one
    // place where a disabled match takes the highlight and beeps.
    for (int n = 0; n < 3; ++n) r.console.pressKey(keyDown);  // to Print
    r.console.pressKey("d");
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.console.bells(), 1);
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
    EXPECT_EQ(r.shownAttr(5, 2), attr(cHighText, cHighBack));
    EXPECT_EQ(r.shownAttr(5, 3), attr(cHighText, cHighBack));
    EXPECT_EQ(r.shownAttr(6, 3), attr(cLetter, cBack));  // Print no longer highlighted
    EXPECT_EQ(r.shownAttr(6, 4), attr(cNormal, cBack));
}

TEST(MenuBar, MarkedItemShowsItsMark) {
    Rig r;
    r.openWithAlt(altKey(33));
    r.console.pressKey(keyRight);
    EXPECT_EQ(r.run(), "waiting");
    // The text " UHF" is 4 wide. With the border and mark before it and a blank and border after
    // it, the row fills columns 9 to 16.
    EXPECT_EQ(r.shown(3, 9, 16), "\xB3\xAF UHF \xB3");
    EXPECT_EQ(r.shown(4, 9, 16), "\xB3  VHF \xB3");
    EXPECT_EQ(r.shownAttr(3, 10), attr(cHighText, cHighBack));
}

TEST(MenuBar, EscapeRestoresTheScreenUnderTheDropDown) {
    Rig r;
    const platform::ScreenImage before = r.presented();
    r.openWithAlt(altF);
    // Each move to another title restores the screen under the old drop-down before the next area
    // is saved, so the comparison below covers three drop-downs.
    r.console.pressKey(keyRight);
    r.console.pressKey(keyRight);
    r.console.pressKey(keyEsc);
    EXPECT_EQ(r.run(), "");
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
    EXPECT_EQ(r.presented().cells, before.cells);
}

// Esc and the next key come together, as a burst (automation, key macros, a
// fast typist): no poll in between sees Alt up, yet the next press of Alt
// is a fresh one.
TEST(MenuBar, AltPressRightAfterEscapeHighlightsTheBarAgain) {
    Rig r;
    r.openWithAlt(altF);
    // The Esc is read with Alt up, and that is remembered as the previous state of Alt. It is what
    // lets the next press count although Alt was not armed again.
    r.console.pressKey(keyEsc);
    r.pressAlt();
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.shown(2, 1, 3), "   ");
    EXPECT_EQ(r.shownAttr(1, 2), attr(cHighText, cHighBack));
    EXPECT_EQ(r.shownAttr(1, 15), attr(cLetter, cBack));
}

TEST(MenuBar, AltLetterRightAfterEscapeOpensItsDropDown) {
    Rig r;
    r.openWithAlt(altF);
    r.console.pressKey(keyEsc);
    r.openWithAlt(altD);
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.shown(2, 23, 44), "\xDA" + std::string(20, '\xC4') + "\xBF");
    EXPECT_EQ(r.shownAttr(1, 25), attr(cHighText, cHighBack));
}

// The choice opens a dialog that Esc closes; F12 came with the Esc.
TEST(MenuBar, AltPressRightAfterTheDialogOfAChoiceHighlightsTheBar) {
    Rig r;
    r.openWithAlt(altF);
    r.console.pressKey(keyEnter);
    r.console.pressKey(keyEsc);
    r.pressAlt();
    // One call is enough, as the whole interaction runs inside it. The Esc and the second press of
    // Alt stay in the script.
    EXPECT_EQ(r.menu.menubar_read_key(), "menu");
    // The choice has to be collected here: while one is pending, the keyboard read answers "menu"
    // instead of entering the menu again.
    EXPECT_EQ(r.choice(), std::make_pair(1, 1));
    EXPECT_EQ(r.tk.keyboard_read(), keyEsc);  // the dialog's
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.shownAttr(1, 2), attr(cHighText, cHighBack));
    EXPECT_EQ(r.shownAttr(1, 15), attr(cLetter, cBack));
}

TEST(MenuBar, AltReleasedInADropDownClosesItAndStaysOnTheBar) {
    Rig r;
    r.openWithAlt(altF);
    // The first release only closes the drop-down; it would take another press and release to
    // leave the bar.
    r.pressAlt();
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.shown(2, 1, 3), "   ");
    EXPECT_EQ(r.shownAttr(1, 2), attr(cHighText, cHighBack));
    EXPECT_EQ(r.shownAttr(1, 15), attr(cLetter, cBack));
}

TEST(MenuBar, MouseReleaseOverATitleLeavesItsDropDownOpenForTheKeyboard) {
    Rig r;
    r.console.click(1, 12);  // on Freq.Band
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.shown(2, 9, 16), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(r.shownAttr(3, 10), attr(cHighText, cHighBack));
    EXPECT_EQ(r.shownAttr(4, 10), attr(cNormal, cBack));
}

TEST(MenuBar, MouseReleaseOverATitleThenKeys) {
    Rig r;
    r.console.click(1, 12);
    // Releasing the button over the title has already highlighted item 1, so a single Down reaches
    // item 2, unlike after Enter.
    r.console.pressKey(keyDown);
    r.console.pressKey(keyEnter);
    ASSERT_EQ(r.run(), "menu");
    EXPECT_EQ(r.choice(), std::make_pair(2, 2));
}

TEST(MenuBar, MouseDragAndRelease) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> drag;  // cells with the button held, released on the last
        std::pair<int, int> expected;           // (0, 0): no choice, menu left
    } cases[] = {
        {"onto an item", {{1, 4}, {2, 4}, {4, 6}}, {1, 2}},
        {"across titles", {{1, 4}, {1, 26}, {5, 30}}, {3, 3}},
        {"onto a separator", {{1, 4}, {7, 6}}, {0, 0}},
        {"off the drop-down", {{1, 4}, {4, 6}, {12, 6}}, {0, 0}},
        {"beside the drop-down", {{1, 4}, {4, 21}}, {0, 0}},
        {"beside the titles", {{1, 75}}, {0, 0}},
        {"onto the hint", {{1, 4}, {1, 60}}, {0, 0}},
    };
    // The separator is on row 7. Row 12 lies below File's last row 11, and column 21 is just past
    // its drop_right of 20, on the shadow. The hint is disabled, so it counts as no title and
    // closes File's drop-down.
    for (const Case& c : cases) {
        Rig r;
        const platform::ScreenImage before = r.presented();
        for (auto [row, col] : c.drag) r.console.mouse(row, col, true);
        // The release repeats the last cell, since what it does depends on where the pointer is at
        // that moment.
        r.console.mouse(c.drag.back().first, c.drag.back().second, false);
        const std::string result = r.run();
        if (c.expected.first == 0) {
            EXPECT_EQ(result, "") << c.what;
            EXPECT_EQ(r.menu.menubar_selection(2), 0) << c.what;
            EXPECT_EQ(r.presented().cells, before.cells) << c.what;
        } else {
            ASSERT_EQ(result, "menu") << c.what;
            EXPECT_EQ(r.choice(), c.expected) << c.what;
        }
    }
}

TEST(MenuBar, MouseBackOnTheOpenTitleLeavesNoItemChosen) {
    Rig r;
    r.console.mouse(1, 4, true);
    r.console.mouse(4, 6, true);
    // Going back to the title clears the highlighted item. The release therefore opens the menu
    // for the keyboard instead of choosing item 2.
    r.console.mouse(1, 5, true);
    r.console.mouse(1, 5, false);
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
    EXPECT_EQ(r.shownAttr(3, 2), attr(cHighText, cHighBack));  // first item, for the keyboard
    EXPECT_EQ(r.shownAttr(4, 2), attr(cNormal, cBack));
}

TEST(MenuBar, MouseOnADisabledItemBeepsAndKeepsTheMenuOpen) {
    Rig r;
    r.menu.menubar_set_item_state(1, 2, 0);
    r.console.mouse(1, 4, true);
    r.console.mouse(4, 6, true);
    r.console.mouse(4, 6, false);
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_EQ(r.console.bells(), 1);
    // The highlight stays on the disabled item, so the arrow keys go on from there.
    EXPECT_EQ(r.shownAttr(4, 2), attr(cHighText, cHighBack));
    // The drop-down stays open for the keyboard, with the letters shown.
    EXPECT_EQ(r.shownAttr(1, 15), attr(cLetter, cBack));
}

TEST(MenuBar, KeysTypedWhileTheMouseButtonIsHeldDoNotStopTheMenu) {
    Rig r;
    r.console.mouse(1, 4, true);
    // The key comes between two mouse states and is discarded while the button is held, so the
    // pointer still reaches item 1 on row 3.
    r.console.pressKey("q");
    r.console.mouse(3, 6, true);
    r.console.mouse(3, 6, false);
    ASSERT_EQ(r.run(), "menu");
    EXPECT_EQ(r.choice(), std::make_pair(1, 1));
}

TEST(MenuBar, ShortcutKeysChooseEnabledItemsOnly) {
    Rig r;
    // No drop-down opens for a shortcut: the key is looked up as it is read, and the choice is
    // pending at once.
    r.console.pressKey(functionKey(6));
    EXPECT_EQ(r.run(), "menu");
    EXPECT_EQ(r.menu.menubar_selection(2), -1);
    EXPECT_EQ(r.choice(), std::make_pair(4, 1));
    EXPECT_EQ(r.menu.menubar_selection(2), 0);

    r.console.pressKey(keyCtrlX);
    EXPECT_EQ(r.run(), "menu");
    EXPECT_EQ(r.choice(), std::make_pair(1, 7));

    r.menu.menubar_set_item_state(1, 2, 0);
    r.console.pressKey(functionKey(2));
    // The binding is found but its item is disabled, so the application receives the key itself.
    EXPECT_EQ(r.run(), functionKey(2));  // passed through, no choice
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
    EXPECT_EQ(r.menu.menubar_selection(0), 0);

    r.console.pressKey("a");  // an unbound key is passed through
    EXPECT_EQ(r.run(), "a");
}

TEST(MenuBar, BindingAgainReplacesTheKeyAndAFullTableDropsTheOldest) {
    Rig r;
    // An item has one key at most: binding "s" removes F2 first. Keys are compared exactly, so "S"
    // would not match.
    r.menu.menubar_bind_key(1, 2, "s");
    r.console.pressKey(functionKey(2));
    EXPECT_EQ(r.run(), functionKey(2));
    r.console.pressKey("s");
    EXPECT_EQ(r.run(), "menu");
    EXPECT_EQ(r.choice(), std::make_pair(1, 2));

    r.menu.menubar_bind_key(1, 2, "");  // unbinds
    r.console.pressKey("s");
    EXPECT_EQ(r.run(), "s");

    // The program binds 11 keys; 15 more push out the oldest binding, F4.
    r.menu.menubar_reset();
    r.define();
    // New bindings go in at the front of a table of 25, so 11 + 15 = 26 push one off the end.
    // Binding does not check that the item exists.
    for (int n = 0; n < 15; ++n) r.menu.menubar_bind_key(9, n + 1, std::string(1, 'A' + n));
    // A shortcut chooses only an enabled item, so item 15 needs a definition before its key "O",
    // the letter 14 places after A, can work.
    r.menu.menubar_define(9, 15, 1, "X", 1);
    r.console.pressKey(functionKey(4));
    EXPECT_EQ(r.run(), functionKey(4));
    r.console.pressKey(functionKey(2));
    EXPECT_EQ(r.run(), "menu");
    EXPECT_EQ(r.choice(), std::make_pair(1, 2));
    r.console.pressKey("O");
    EXPECT_EQ(r.run(), "menu");
    EXPECT_EQ(r.choice(), std::make_pair(9, 15));
}

TEST(MenuBar, SelectionLatchesUntilTheNextChoice) {
    Rig r;
    r.console.pressKey(functionKey(7));
    ASSERT_EQ(r.run(), "menu");
    EXPECT_EQ(r.menu.menubar_selection(0), 4);
    EXPECT_EQ(r.menu.menubar_selection(1), 2);
    EXPECT_EQ(r.menu.menubar_selection(1), 2);
    // With nothing pending, selector 0 latches zeros over the old choice, so the item read after
    // it is 0 as well.
    EXPECT_EQ(r.menu.menubar_selection(0), 0);
    EXPECT_EQ(r.menu.menubar_selection(1), 0);
}

TEST(MenuBar, NonModalDialogsReadKeysThroughTheMenuBar) {
    Rig r;
    // The third argument from the end is the modal flag: 0 here, -1 for the second window below.
    r.tk.window_create(1, 5, 10, 10, 60, 0, 7, 0, 7, 15, 0, 0, 0, 0, 1, "");
    r.console.pressKey(functionKey(8));
    // The dialog reads through the menu bar, gets "menu" and reports it as an event. The choice
    // stays pending until it is collected.
    r.tk.dialog_wait_event(0, 0, 0, 0);
    EXPECT_EQ(r.tk.dialog_event_info(0), DialogEvent::Menu);
    EXPECT_EQ(r.choice(), std::make_pair(3, 3));

    // Modal windows read the keyboard itself: the shortcut is only a key.
    r.tk.window_create(2, 5, 10, 10, 60, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    r.console.pressKey(functionKey(8));
    r.console.pressKey(keyEnter);
    // Had F8 gone through the menu bar, the wait would have ended with a Menu event before Enter
    // was reached.
    r.tk.dialog_wait_event(0, 0, 0, 0);
    EXPECT_EQ(r.tk.dialog_event_info(0), DialogEvent::Enter);
    EXPECT_EQ(r.menu.menubar_selection(2), 0);
}

}  // namespace
}  // namespace ui
