#include "app/files/file_trap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "kit/test_app.h"
#include "ui/keys.h"

namespace app {
namespace {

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
        EXPECT_LE(std::abs((notice.col1 - 1) - (80 - notice.col2)), 1) << shown << ": centred";
        EXPECT_EQ(notice.row1, 6);
        EXPECT_EQ(notice.row2, 10);  // two lines, a blank one, the rule and the button

        testkit::TestApp test;
        test.console.pressKey(ui::keyEnter);
        EXPECT_EQ(showNotice(test.tk, notice, "Cancel"), 1) << shown << ": the box was shown";
        EXPECT_TRUE(test.console.everShown(heading)) << shown;
        EXPECT_TRUE(test.console.everShown(shown)) << shown;
        EXPECT_TRUE(test.console.everShown("< Cancel >")) << shown;
    }
}

}  // namespace
}  // namespace app
