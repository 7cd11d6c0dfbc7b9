/*
 * Checks that opening and closing a progress notice leaves the other windows and the screen as
 * they were, with and without a free window handle.
 */
#include "app/progress.h"

#include <gtest/gtest.h>

#include "kit/test_app.h"

namespace app {
namespace {

class ProgressTest : public ::testing::Test, protected testkit::TestApp {};

TEST_F(ProgressTest, ClosingANoticeThatCouldNotOpenLeavesTheOtherWindows) {
    // With handles 1 to maxWindows all taken the notice gets 0. Closing must not pass that 0 to
    // window_destroy, which would close every window.
    for (int h = 1; h <= ui::Toolkit::maxWindows; ++h)
        tk.window_create(h, 3, 3, 5, 20, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    openProgressNotice(app, "....Working....", "", "");
    EXPECT_EQ(app.progressNotice, 0);
    closeProgressNotice(app);
    EXPECT_EQ(tk.current_window(), ui::Toolkit::maxWindows);  // nothing was closed
}

TEST_F(ProgressTest, OpenAndCloseRestoreTheScreen) {
    const auto before = tk.screen().cells;
    openProgressNotice(app, "....Working....", "Please Wait", "");
    EXPECT_NE(app.progressNotice, 0);
    EXPECT_NE(tk.screen().cells, before);
    closeProgressNotice(app);
    EXPECT_EQ(app.progressNotice, 0);
    EXPECT_EQ(tk.screen().cells, before);
}

}  // namespace
}  // namespace app
