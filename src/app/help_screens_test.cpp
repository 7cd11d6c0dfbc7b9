/*
 * Checks the help table directly, then the viewer on a headless screen with scripted keys. The
 * table tests split each text at its bars and compare line counts, box corners and selected lines.
 * The viewer tests queue a key before showing, because showing blocks until the box is closed;
 * with no key left the wait throws ScriptExhausted, which some tests use to look at a box that is
 * still open.
 */
#include "app/help_screens.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "kit/file_command_fixture.h"
#include "ui/keys.h"

namespace app {
namespace {

// Collects only lines closed by a bar: "a||b|" gives "a", "" and "b", while text after the last
// bar would be dropped. A help line missing its final bar therefore shows up as a wrong count.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (auto bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        lines.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return lines;
}

TEST(HelpScreensTest, EachContextHasItsBoxAndLineCount) {
    struct Case {
        int context, row1, col1, row2, col2;
        size_t lines;
    };
    // Each row holds the context, the four box corners and the expected line count; a change to a
    // help text or its box must be made here too.
    for (const Case& c :
         {Case{1, 5, 3, 22, 77, 15}, Case{2, 5, 26, 21, 78, 15}, Case{3, 8, 29, 19, 78, 8},
          Case{4, 8, 29, 20, 78, 9}, Case{7, 11, 29, 23, 75, 10}}) {
        SCOPED_TRACE(c.context);
        auto screen = helpScreen(c.context);
        ASSERT_TRUE(screen.has_value());
        EXPECT_EQ(screen->row1, c.row1);
        EXPECT_EQ(screen->col1, c.col1);
        EXPECT_EQ(screen->row2, c.row2);
        EXPECT_EQ(screen->col2, c.col2);
        // The fit is tightest for context 2: 21 - 5 + 1 - 2 leaves 15 rows for 15 lines.
        auto lines = linesOf(screen->text);
        EXPECT_EQ(lines.size(), c.lines);
        // The lines fit above the box's rule and button row.
        EXPECT_LE(static_cast<int>(lines.size()), c.row2 - c.row1 + 1 - 2);
    }
}

TEST(HelpScreensTest, HeadingsAndExactLines) {
    EXPECT_EQ(linesOf(helpScreen(2)->text)[0], std::string(19, ' ') + "HELP FILE");
    EXPECT_EQ(linesOf(helpScreen(2)->text)[1], "");
    EXPECT_EQ(linesOf(helpScreen(7)->text)[0], std::string(16, ' ') + "HELP FILE");
    // Index 6 because the File entry takes the first six lines, 0 to 5.
    EXPECT_EQ(linesOf(helpScreen(1)->text)[6],
              " Freq.Band  : UHF, VHF- Selects frequency band [402-512] or [136-175] MHz.");
    EXPECT_EQ(linesOf(helpScreen(4)->text)[4], " OK           : Save  all of current values & go");
}

TEST(HelpScreensTest, OtherContextsShowNothing) {
    for (int context : {0, 5, 6, 8, 100, -1}) EXPECT_FALSE(helpScreen(context).has_value());
}

// The help viewer on a headless screen.
struct HelpViewer {
    // Must come before f, which is constructed with a reference to it.
    testkit::FakeFileSystem files;
    testkit::FileCommandFixture f{files};

    void show(int context) {
        f.app.session.helpContext = static_cast<int16_t>(context);
        showHelp(f.app);
    }
    std::string row(int r) const { return f.console.rowText(r); }
};

TEST(ShowHelpTest, ShowsTheLinesFromTheBoxLeftEdgeWithOneOkButton) {
    HelpViewer v;
    v.f.press(ui::keyEnter);
    v.show(1);
    // \xB3 is the vertical frame character of the DOS character set. Matching it together with the
    // text proves that the line starts right at the box's left edge, with only its own indent.
    EXPECT_TRUE(v.f.shown("\xB3 File       : Load    - Loads a programming data file from disk."));
    EXPECT_TRUE(v.f.shown(
        "\xB3 Freq.Band  : UHF, VHF- Selects frequency band [402-512] or [136-175] MHz. \xB3"));
    EXPECT_TRUE(v.f.shown("< OK >"));
    EXPECT_FALSE(v.f.shown("Cancel"));
    EXPECT_TRUE(v.f.scriptDone());
    EXPECT_LE(v.f.tk.current_window(), 0);  // closed
}

TEST(ShowHelpTest, OkEnterSpaceAndEscCloseEveryScreenAndNothingElseChanges) {
    for (int context : {1, 2, 3, 4, 7}) {
        for (const std::string& key : {ui::keyEnter, std::string(" "), ui::keyEsc}) {
            // The key is traced as a number because Enter and Esc are control characters that
            // would not print readably.
            SCOPED_TRACE(testing::Message() << context << " key " << static_cast<int>(key[0]));
            HelpViewer v;
            // Copied before the box opens, so that the band can be compared after it closes.
            const radio::RadioData before = v.f.app.radio;
            v.f.press(key);
            v.show(context);
            const auto screen = helpScreen(context);
            EXPECT_TRUE(v.f.shown(linesOf(screen->text)[1]));
            EXPECT_TRUE(v.f.scriptDone());
            EXPECT_LE(v.f.tk.current_window(), 0);
            EXPECT_EQ(v.f.app.session.helpContext, context);
            EXPECT_EQ(v.f.app.radio.band, before.band);
        }
    }
}

TEST(ShowHelpTest, TheChannelEditorsScreenTwiceIsTheSameScreen) {
    // What a first showing puts on the screen while it waits...
    HelpViewer once;
    // No key is queued, so the wait throws once the box is drawn and the screen can be captured
    // with the box still on it.
    EXPECT_THROW(once.show(2), testkit::ScriptExhausted);
    const platform::ScreenImage first = once.f.tk.screen();
    EXPECT_TRUE(once.f.shown(std::string(19, ' ') + "HELP FILE"));

    // ...a second showing right after a first one puts there too.
    HelpViewer twice;
    // This one key closes the first showing; the second finds the script empty and stays open.
    twice.f.press(ui::keyEsc);
    twice.show(2);
    EXPECT_THROW(twice.show(2), testkit::ScriptExhausted);
    // Compares whole screens, so anything the first showing left behind would fail here.
    EXPECT_EQ(twice.f.tk.screen(), first);
}

TEST(ShowHelpTest, OtherContextsShowNothingAndReturnAtOnce) {
    for (int context : {0, 5, 6, 100}) {
        HelpViewer v;
        v.show(context);  // a wait would end the test with ScriptExhausted
        EXPECT_FALSE(v.f.shown("OK"));
        EXPECT_LE(v.f.tk.current_window(), 0);
    }
}

}  // namespace
}  // namespace app
