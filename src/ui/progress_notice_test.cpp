/*
 * Opens the progress notice on a headless console and checks its size, its centring, the handle it
 * takes and what happens when it cannot open. The call returns at once, so no input is queued and
 * the notice is still on the screen while the test reads it. The expected geometry follows from
 * the longest line L: the interior runs from column 37 - L / 2 to 80 minus that column, and from
 * row 6 to row 8 plus the number of lines.
 */
#include "ui/progress_notice.h"

#include <gtest/gtest.h>

#include "kit/headless_console.h"

namespace ui {
namespace {

class ProgressNoticeTest : public ::testing::Test {
  protected:
    std::string row(int r, int c1, int c2) {
        std::string s;
        for (int c = c1; c <= c2; ++c) s += static_cast<char>(tk.screen().at(r, c).character);
        return s;
    }

    testkit::HeadlessConsole console;
    Toolkit tk{console};
};

TEST_F(ProgressNoticeTest, OneLineIsCentredInABoxSizedByTheLine) {
    const int h = progress_notice_open(tk, "Saving data file", "", "");
    ASSERT_EQ(h, 1);
    EXPECT_EQ(tk.current_window(), 1);
    // L = 16: interior rows 6 to 9, columns 29 to 51.
    EXPECT_EQ(tk.window_height(h), 4);
    EXPECT_EQ(tk.window_width(h), 23);
    EXPECT_EQ(row(5, 28, 52), "\xDA" + std::string(23, '\xC4') + "\xBF");
    EXPECT_EQ(row(10, 28, 28), "\xC0");
    EXPECT_EQ(row(6, 29, 51), std::string(23, ' '));
    EXPECT_EQ(row(7, 29, 51), "   Saving data file    ");
    EXPECT_EQ(tk.screen().at(7, 32).attribute, 0x70);
    EXPECT_EQ(row(8, 29, 51), std::string(23, ' '));
    // The notice is on the terminal before the work behind it starts.
    EXPECT_EQ(testkit::screenText(console.shown(), 7, 32, 47), "Saving data file");
}

TEST_F(ProgressNoticeTest, ThreeLinesTakeThreeRowsAndTheLongestSetsTheWidth) {
    const int h = progress_notice_open(tk, "Programming", "Press Esc to stop", "Block 1");
    // L = 17: columns 37 - 8 = 29 to 51; rows 6 to 11. Odd lengths centre
    // on the nearest column, halves to the even one.
    EXPECT_EQ(tk.window_height(h), 6);
    EXPECT_EQ(tk.window_width(h), 23);
    // Column 12 is the middle of 23. Programming starts at 12 - 5.5 = 6.5, taken to 6, so after 5
    // blanks; the 17 characters below it at 12 - 8.5 = 3.5, taken to 4; Block 1 at 8.5, taken to
    // 8.
    EXPECT_EQ(row(7, 29, 51), "     Programming       ");
    EXPECT_EQ(row(8, 29, 51), "   Press Esc to stop   ");
    EXPECT_EQ(row(9, 29, 51), "       Block 1         ");
    EXPECT_EQ(row(10, 29, 51), std::string(23, ' '));
}

TEST_F(ProgressNoticeTest, TwoLinesWhenOnlyTheThirdIsEmpty) {
    const int h = progress_notice_open(tk, "Reading", "Press Esc to stop", "");
    // Two lines end the interior at row 10, and rows 6 to 10 make 5.
    EXPECT_EQ(tk.window_height(h), 5);
}

TEST_F(ProgressNoticeTest, TakesTheLowestFreeHandleAndClosesCleanly) {
    tk.window_create(1, 3, 2, 24, 79, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    const platform::ScreenImage before = tk.screen();
    const int h = progress_notice_open(tk, "Deleting data file", "", "");
    EXPECT_EQ(h, 2);
    EXPECT_NE(tk.screen().cells, before.cells);
    tk.window_destroy(h);
    EXPECT_EQ(tk.current_window(), 1);
    EXPECT_EQ(tk.screen().cells, before.cells);
}

TEST_F(ProgressNoticeTest, NothingIsDrawnWithoutAFreeHandleOrRoom) {
    for (int h = 1; h <= 10; ++h)
        tk.window_create(h, 3 + h, 2, 12 + h, 40, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    platform::ScreenImage before = tk.screen();
    EXPECT_EQ(progress_notice_open(tk, "Printing", "", ""), 0);
    EXPECT_EQ(tk.screen().cells, before.cells);

    tk.window_destroy(0);
    tk.window_create(1, 3, 2, 24, 79, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    before = tk.screen();
    // 37 - 74 / 2 = 0 leaves no column for the frame, so no window opens. The text must then not
    // be written at all, since it would land in window 1, still the current one.
    const int h = progress_notice_open(tk, std::string(74, 'x'), "", "");
    EXPECT_EQ(tk.current_window(), 1);
    EXPECT_EQ(tk.screen().cells, before.cells);
    tk.window_destroy(h);  // a handle that never opened: nothing happens
    EXPECT_EQ(tk.current_window(), 1);
}

}  // namespace
}  // namespace ui
