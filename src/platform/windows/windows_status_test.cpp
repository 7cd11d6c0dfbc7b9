/*
 * Checks that windowsFailure gives each listed error its condition, subject and trimmed reason,
 * and that text survives the trip from UTF-8 to wide and back.
 */
#include "platform/windows/windows_status.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WindowsStatusTest, ErrorClassesAndTheSystemsWords) {
    struct Case {
        DWORD error;
        Condition condition;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, Condition::NotFound},
        {ERROR_PATH_NOT_FOUND, Condition::NotFound},
        {ERROR_DISK_FULL, Condition::DiskFull},
        {ERROR_HANDLE_DISK_FULL, Condition::DiskFull},
        {ERROR_ACCESS_DENIED, Condition::AccessDenied},
        {ERROR_WRITE_PROTECT, Condition::AccessDenied},
        {ERROR_NOT_READY, Condition::NotReady},
        {ERROR_GEN_FAILURE, Condition::NotReady},
        {ERROR_ALREADY_EXISTS, Condition::Other},
    };
    for (const Case& c : cases) {
        const Status status = windowsFailure(c.error, "COM3", "Cannot open COM3");
        EXPECT_EQ(status.condition, c.condition) << c.error;
        EXPECT_EQ(status.subject, "COM3");
        // The system's text follows what was being done, without its own full
        // stop and line end.
        EXPECT_TRUE(status.reason.starts_with("Cannot open COM3: ")) << status.reason;
        // Something must follow the prefix, be it the system's message or the numbered fallback.
        EXPECT_GT(status.reason.size(), std::string("Cannot open COM3: ").size()) << c.error;
        EXPECT_NE(status.reason.back(), '\n') << c.error;
        EXPECT_NE(status.reason.back(), '.') << c.error;
    }
}

TEST(WindowsStatusTest, TextsGoBetweenUtf8AndWideUnchanged) {
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the "e"
    // would join \x9f. The two bytes c3 9f become one wide character, and the three bytes e2 94 82
    // also become one.
    const std::string text =
        "Stra\xc3\x9f"
        "e \xe2\x94\x82 COM3";  // with a frame glyph
    EXPECT_EQ(wideText(text), L"Stra\u00dfe \u2502 COM3");
    EXPECT_EQ(utf8Text(wideText(text)), text);
    EXPECT_EQ(wideText(""), L"");
}

}  // namespace
}  // namespace platform
