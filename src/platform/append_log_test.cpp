/*
 * Checks on a real file that opening empties it, that appended lines follow in order, and that a
 * failed open explains itself and leaves the log pointer null.
 */
#include "platform/append_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kit/test_directory.h"

namespace platform {
namespace {

TEST(AppendLogTest, ATraceFileStartsEmptyAndOneThatCannotBeWrittenSaysWhy) {
    testkit::TestDirectory directory;
    const std::string path = (directory.path() / "old.txt").string();
    std::ofstream(path) << "an earlier run\n";
    std::unique_ptr<AppendLog> log;
    ASSERT_TRUE(AppendLog::open(path, log).ok());
    log->append("a\n");
    log->append("b\n");
    // Read while the log is still open: append writes straight to the descriptor, so nothing waits
    // for a flush.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "a\nb\n");

    std::unique_ptr<AppendLog> none;
    // Opening creates a missing file but not a missing directory.
    const std::string missing = (directory.path() / "no" / "t.txt").string();
    const Status status = AppendLog::open(missing, none);
    EXPECT_EQ(status.condition, Condition::NotFound);
    EXPECT_EQ(status.reason, "Cannot write " + missing + ": No such file or directory");
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace platform
