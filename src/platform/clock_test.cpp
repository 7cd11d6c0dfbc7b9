/*
 * Checks the tick length, the tick counting of the virtual clock, and that sleeps on either clock
 * reach their deadline. The real clock is only held to not waking early, since how late it wakes
 * depends on the machine.
 */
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
    // Halving the odd tick length of 54925493 ns drops a nanosecond, so two halves make 54925492;
    // the extra one completes tick 501 exactly.
    c.advance(defaultTickLength / 2 + Nanoseconds{1});
    EXPECT_EQ(c.ticks(), 501);
}

TEST(ClockTest, MonotonicSleepReachesItsDeadline) {
    MonotonicClock c;
    const Nanoseconds deadline = c.now() + std::chrono::milliseconds(5);
    c.sleepUntil(deadline);
    EXPECT_GE(c.now(), deadline);
    // Also a precise sleep, whether its deadline is beyond its margin, within
    // it or past.
    for (const Nanoseconds ahead :
         {Nanoseconds(std::chrono::milliseconds(5)), preciseSleepMargin / 2, -preciseSleepMargin}) {
        const Nanoseconds precise = c.now() + ahead;
        c.sleepUntilPrecisely(precise);
        EXPECT_GE(c.now(), precise) << ahead.count();
    }
}

TEST(ClockTest, VirtualPreciseSleepIsItsSleep) {
    VirtualClock c;
    // VirtualClock inherits the base version, which forwards to sleepUntil and so lands exactly on
    // the deadline.
    c.sleepUntilPrecisely(defaultTickLength / 10);
    EXPECT_EQ(c.now(), defaultTickLength / 10);
}

}  // namespace
}  // namespace platform
