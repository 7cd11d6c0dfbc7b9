#include "platform/clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ClockTest, TickIsThePcTimeOfDayTick) {
    EXPECT_NEAR(defaultTickLength.count() / 1e6, 54.9254, 0.0001);
}

TEST(ClockTest, VirtualClockMovesOnlyWhenSleepingOrAdvanced) {
    VirtualClock c;
    EXPECT_EQ(c.ticks(), 0);
    c.sleepUntil(defaultTickLength * 500);
    EXPECT_EQ(c.ticks(), 500);
    c.sleepUntil(Nanoseconds{0});  // a past deadline returns at once
    EXPECT_EQ(c.ticks(), 500);
    c.advance(defaultTickLength / 2);
    EXPECT_EQ(c.ticks(), 500);
    c.advance(defaultTickLength / 2 + Nanoseconds{1});
    EXPECT_EQ(c.ticks(), 501);
}

TEST(ClockTest, MonotonicSleepReachesItsDeadline) {
    MonotonicClock c;
    const Nanoseconds deadline = c.now() + std::chrono::milliseconds(5);
    c.sleepUntil(deadline);
    EXPECT_GE(c.now(), deadline);
}

}  // namespace
}  // namespace platform
