/*
 * Runs the toolkit's mouse calls against a scripted headless console. Each test builds its own
 * console and toolkit, queues input, then checks what reads or raw driver calls hand back. Queue
 * order matters throughout, since a read consumes no more than the one event at the head.
 */
#include <gtest/gtest.h>

#include "kit/headless_console.h"
#include "ui/toolkit.h"

namespace ui {
namespace {

TEST(MouseTest, ReadReportsCellsAndButtonsEventByEvent) {
    testkit::HeadlessConsole console;
    Toolkit tk{console};
    tk.mouse_reset();
    console.mouse(5, 12, true);
    console.mouse(7, 80, false, true);
    int row = 0, col = 0;
    bool left = false, right = false;
    tk.mouse_read(row, col, left, right);
    EXPECT_EQ(std::tie(row, col, left, right), std::make_tuple(5, 12, true, false));
    tk.mouse_read(row, col, left, right);
    EXPECT_EQ(std::tie(row, col, left, right), std::make_tuple(7, 80, false, true));
    tk.mouse_read(row, col, left, right);  // nothing new: the last state again
    EXPECT_EQ(std::tie(row, col, left, right), std::make_tuple(7, 80, false, true));
}

// Cell (25, 80) is reported as 24 * 8 = 192 and 79 * 8 = 632, as units count from 0 and cells from
// 1.
TEST(MouseTest, DriverCallUsesUnitsOfEightAndTheLimits) {
    testkit::HeadlessConsole console;
    Toolkit tk{console};
    int ax = 0, bx = 0, cx = 0, dx = 0;
    tk.mouse_driver_call(ax, bx, cx, dx);
    EXPECT_NE(ax, 0);  // the reset answers that a driver is there
    console.mouse(25, 80, true);
    ax = 3;
    tk.mouse_driver_call(ax, bx, cx, dx);
    EXPECT_EQ(bx, 1);
    EXPECT_EQ(cx, 79 * 8);
    EXPECT_EQ(dx, 24 * 8);
    tk.mouse_confine(3, 10, 20, 60);
    int row = 0, col = 0;
    bool left = false, right = false;
    // No event is queued here, so the change comes from the limits alone: the pointer's cell is
    // still (25, 80), pulled in to the corner (20, 60).
    tk.mouse_read(row, col, left, right);
    EXPECT_EQ(row, 20);
    EXPECT_EQ(col, 60);
}

TEST(MouseTest, KeyAtTheHeadIsLeftForTheKeyboard) {
    testkit::HeadlessConsole console;
    Toolkit tk{console};
    console.pressKey("k");
    console.mouse(4, 4, true);
    int row = 0, col = 0;
    // Starting from true shows that the read really writes the buttons even when it takes no
    // event.
    bool left = true, right = true;
    tk.mouse_read(row, col, left, right);
    EXPECT_FALSE(left);
    EXPECT_EQ(tk.keyboard_read(), "k");
    tk.mouse_read(row, col, left, right);
    EXPECT_TRUE(left);
    EXPECT_EQ(row, 4);
}

// With ax still 0 after the reset call, the distinct values in the other arguments prove that none
// was touched.
TEST(MouseTest, WithoutMouseNoCallIsMadeAndNoClickReported) {
    testkit::HeadlessConsole console(false);
    Toolkit tk{console};
    console.mouse(5, 5, true);
    int ax = 0, bx = 7, cx = 9, dx = 11;
    tk.mouse_driver_call(ax, bx, cx, dx);
    EXPECT_EQ(std::tie(ax, bx, cx, dx), std::make_tuple(0, 7, 9, 11));
    int row = 0, col = 0;
    bool left = true, right = true;
    tk.mouse_read(row, col, left, right);
    EXPECT_FALSE(left);
    EXPECT_FALSE(right);
    EXPECT_FALSE(console.scriptDone());  // the event was never taken
}

// A single show is enough after a reset, while two hides in a row need two shows before the
// pointer returns.
TEST(MouseTest, HidesAndShowsNest) {
    testkit::HeadlessConsole console;
    Toolkit tk{console};
    tk.mouse_reset();
    EXPECT_FALSE(tk.mouse_pointer_shown());
    tk.mouse_show();
    EXPECT_TRUE(tk.mouse_pointer_shown());
    tk.mouse_hide();
    tk.mouse_hide();
    tk.mouse_show();
    EXPECT_FALSE(tk.mouse_pointer_shown());
    tk.mouse_show();
    EXPECT_TRUE(tk.mouse_pointer_shown());
}

}  // namespace
}  // namespace ui
