#include "kit/headless_console.h"

#include <gtest/gtest.h>

#include <chrono>

namespace testkit {
namespace {

using std::chrono::milliseconds;

std::string headKey(HeadlessConsole& console) {
    const platform::InputEvent* head = console.peek();
    return head ? head->key : "nothing";
}

TEST(HeadlessConsoleTest, AQuietTimeHoldsBackWhatFollowsUntilAWaitPassesIt) {
    HeadlessConsole console;
    console.pause(milliseconds(200));  // from the start
    console.pressKey("a");
    console.pause(milliseconds(300));
    console.pressKey("b");

    EXPECT_EQ(headKey(console), "nothing");
    console.waitForInput();
    EXPECT_EQ(console.clock().now(), milliseconds(200));
    EXPECT_EQ(headKey(console), "a");
    console.pop();

    // The second quiet time runs from the moment "a" was taken.
    console.waitForInputUntil(milliseconds(350));
    EXPECT_EQ(console.clock().now(), milliseconds(350));
    EXPECT_EQ(headKey(console), "nothing");
    EXPECT_FALSE(console.scriptDone());
    console.waitForInputUntil(milliseconds(900));
    EXPECT_EQ(console.clock().now(), milliseconds(500));
    EXPECT_EQ(headKey(console), "b");
    console.pop();
    EXPECT_TRUE(console.scriptDone());

    // With the script used up, a wait with a deadline ends the test too.
    EXPECT_THROW(console.waitForInputUntil(milliseconds(600)), ScriptExhausted);
    EXPECT_EQ(console.clock().now(), milliseconds(500));
}

}  // namespace
}  // namespace testkit
