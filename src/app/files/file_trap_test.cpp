/*
 * Checks the text and box coordinates that errorTrapNotice and notSavedNotice compute, from tables
 * with reasons on both sides of the lengths where a box starts to grow or a reason is cut. The
 * first two tests compare the returned notices alone. The last one also shows each notice on a
 * test console, to see that the computed box really displays its lines and its button.
 */
#include "app/files/file_trap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kit/test_app.h"
#include "ui/keys.h"

namespace app {
namespace {

using platform::Condition;

TEST(ErrorTrapNoticeTest, APrinterFaultTellsItsReasonInABoxThatFitsIt) {
    const std::string longest(73, 'R');
    const struct {
        std::string reason;
        std::string line;  // the second line shown
        // Both columns belong to the box, so its width is col2 - col1 + 1. A reason of 34
        // characters needs 38 columns: col1 = 40 - 37 / 2 = 22 and col2 = 59, so the box first
        // grows to the right. At 35 the width is 39 and col1 moves to 21.
        int col1, col2;
    } cases[] = {
        {"", "", 22, 58},
        {"No such file or directory", "No such file or directory", 22, 58},
        {"the queue q is stopped", "The queue q is stopped", 22, 58},
        {std::string(33, 'R'), std::string(33, 'R'), 22, 58},  // just fits the narrowest box
        {std::string(34, 'R'), std::string(34, 'R'), 22, 59},
        {std::string(35, 'R'), std::string(35, 'R'), 21, 59},
        {longest, longest, 2, 78},          // the widest the screen holds
        {longest + "cut", longest, 2, 78},  // the rest is cut
    };
    for (Condition fault : {Condition::OutOfPaper, Condition::IoError, Condition::TimedOut}) {
        for (const auto& c : cases) {
            const auto notice = errorTrapNotice(platform::failure(fault, "q", c.reason));
            ASSERT_TRUE(notice.has_value()) << c.reason;
            EXPECT_EQ(notice->text, "Printer fault|" + c.line + "|") << c.reason;
            EXPECT_EQ(notice->row1, 6);
            EXPECT_EQ(notice->row2, 10);
            EXPECT_EQ(notice->col1, c.col1) << c.reason;
            EXPECT_EQ(notice->col2, c.col2) << c.reason;
        }
    }
}

TEST(ErrorTrapNoticeTest, DiskFaultsKeepTheirOneLineBoxes) {
    const struct {
        Condition condition;
        std::string text;
        int col2;
    } cases[] = {
        {Condition::DiskFull, "Disk is full|", 59},
        {Condition::AccessDenied, "Disk is write-protected|", 62},
        {Condition::NotReady, "Disk is not ready|", 55},
    };
    // The reason "why" must not reach the text: the disk conditions have fixed messages, and only
    // printer faults add the status's reason.
    for (const auto& c : cases) {
        const auto notice = errorTrapNotice(platform::failure(c.condition, "A.DAT", "why"));
        ASSERT_TRUE(notice.has_value()) << c.text;
        EXPECT_EQ(notice->text, c.text);
        EXPECT_EQ(notice->row1, 6);
        EXPECT_EQ(notice->col1, 35);
        EXPECT_EQ(notice->row2, 9);
        EXPECT_EQ(notice->col2, c.col2);
    }
    // These reach the default branch and get no notice.
    for (Condition other : {Condition::Ok, Condition::NotFound, Condition::Other}) {
        EXPECT_FALSE(errorTrapNotice(platform::failure(other, "A.DAT", "why")).has_value());
    }
}

TEST(NotSavedNoticeTest, TheBoxFitsItsLinesAndStaysOnTheScreen) {
    const std::string heading = "The file was not saved:";
    const struct {
        std::string reason;
        std::size_t shownLength;  // the reason is cut beyond 72 characters
    } cases[] = {
        {"Is a directory", 14},
        {"Invalid cross-device link", 25},
        {std::string(72, 'r'), 72},
        {std::string(100, 'r'), 72},
    };
    for (const auto& c : cases) {
        const Notice notice = notSavedNotice(c.reason);
        const std::string shown = c.reason.substr(0, c.shownLength);
        EXPECT_EQ(notice.text, heading + "|" + shown + "|");
        const int width = notice.col2 - notice.col1 + 1;
        EXPECT_EQ(width, static_cast<int>(std::max(heading.size(), shown.size())) + 6) << shown;
        EXPECT_GE(notice.col1, 2) << shown;  // the frame on column 1 at the most
        EXPECT_LE(notice.col2, 79) << shown;
        // The free columns left and right differ by one when the width is odd. For "Is a
        // directory" the heading's 23 characters set the width at 29, giving columns 26 to 54 with
        // 25 free on the left and 26 on the right.
        EXPECT_LE(std::abs((notice.col1 - 1) - (80 - notice.col2)), 1) << shown << ": centred";
        EXPECT_EQ(notice.row1, 6);
        EXPECT_EQ(notice.row2, 10);  // two lines, a blank one, the rule and the button

        testkit::TestApp test;
        // The key is queued first because showNotice waits for the user's choice before it
        // returns.
        test.console.pressKey(ui::keyEnter);
        EXPECT_EQ(showNotice(test.tk, notice, "Cancel"), 1) << shown << ": the box was shown";
        EXPECT_TRUE(test.console.everShown(heading)) << shown;
        EXPECT_TRUE(test.console.everShown(shown)) << shown;
        EXPECT_TRUE(test.console.everShown("< Cancel >")) << shown;
    }
}

}  // namespace
}  // namespace app
