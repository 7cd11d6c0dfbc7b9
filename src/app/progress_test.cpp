#include "app/progress.h"

#include <gtest/gtest.h>

#include "kit/headless_console.h"
#include "ui/toolkit.h"

namespace app {
namespace {

class ProgressTest : public ::testing::Test {
  protected:
    testkit::HeadlessConsole console;
    ui::Toolkit tk{console};
    int16_t notice = 0;
};

TEST_F(ProgressTest, ClosingANoticeThatCouldNotOpenLeavesTheOtherWindows) {
    for (int h = 1; h <= ui::Toolkit::maxWindows; ++h)
        tk.window_create(h, 3, 3, 5, 20, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    openProgressNotice(tk, notice, "....Working....", "", "");
    EXPECT_EQ(notice, 0);
    closeProgressNotice(tk, notice);
    EXPECT_EQ(tk.current_window(), ui::Toolkit::maxWindows);  // nothing was closed
}

TEST_F(ProgressTest, OpenAndCloseRestoreTheScreen) {
    const auto before = tk.screen().cells;
    openProgressNotice(tk, notice, "....Working....", "Please Wait", "");
    EXPECT_NE(notice, 0);
    EXPECT_NE(tk.screen().cells, before);
    closeProgressNotice(tk, notice);
    EXPECT_EQ(notice, 0);
    EXPECT_EQ(tk.screen().cells, before);
}

}  // namespace
}  // namespace app
