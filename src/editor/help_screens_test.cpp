/*
 * Checks the help screens by context number: box corners, line counts, a few exact lines, and the
 * contexts that have none. Both content tests split the text at its bars through linesOf.
 */
#include "editor/help_screens.h"

#include <gtest/gtest.h>

#include <vector>

namespace editor {
namespace {

// Each '|' ends a line, so "a||" gives "a" and an empty line, while text after the last bar is
// dropped.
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
    // The box must leave two rows free: context 1 spans rows 5 to 22, which is 18 rows, so 16
    // remain for its 15 lines.
    for (const Case& c : {Case{1, 5, 3, 22, 77, 15}, Case{2, 5, 26, 21, 78, 15},
                          Case{3, 8, 29, 19, 78, 8}, Case{4, 8, 29, 20, 78, 9},
                          Case{7, 11, 29, 23, 75, 10}}) {
        SCOPED_TRACE(c.context);
        auto screen = helpScreen(c.context);
        ASSERT_TRUE(screen.has_value());
        EXPECT_EQ(screen->row1, c.row1);
        EXPECT_EQ(screen->col1, c.col1);
        EXPECT_EQ(screen->row2, c.row2);
        EXPECT_EQ(screen->col2, c.col2);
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
    EXPECT_EQ(linesOf(helpScreen(1)->text)[6],
              " Freq.Band  : UHF, VHF- Selects frequency band [402-512] or [136-175] MHz.");
    EXPECT_EQ(linesOf(helpScreen(4)->text)[4], " OK           : Save  all of current values & go");
}

TEST(HelpScreensTest, OtherContextsShowNothing) {
    // 5 and 6 lie in the gap between the valid contexts 4 and 7; the others lie outside the range.
    for (int context : {0, 5, 6, 8, 100, -1}) EXPECT_FALSE(helpScreen(context).has_value());
}

}  // namespace
}  // namespace editor
