#pragma once
// Monotonic time and absolute-deadline sleeps. Every pause and time-out of the
// program is counted in ticks of 65536/1193180 s, the PC's time-of-day tick.

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

using Nanoseconds = std::chrono::nanoseconds;

// Length of one tick: 54.9254 ms.
constexpr Nanoseconds defaultTickLength{54925493};

class Clock {
  public:
    virtual ~Clock() = default;
    // Time since an arbitrary fixed start, never going back.
    virtual Nanoseconds now() = 0;
    // Returns once now() >= deadline (at once when it already is).
    virtual void sleepUntil(Nanoseconds deadline) = 0;
    // As sleepUntil, but returning as soon after the deadline as the machine
    // allows, for the byte pause: a clock whose sleeps are exact needs no more.
    virtual void sleepUntilPrecisely(Nanoseconds deadline) { sleepUntil(deadline); }
    virtual Nanoseconds tickLength() const = 0;

    // The tick counter: whole ticks elapsed since the clock's start.
    int64_t ticks() { return now().count() / tickLength().count(); }
};

// How long before a precise deadline the real clock's sleep ends, the rest
// being waited out on the clock: a sleep's wake-up comes some tens of
// microseconds late (70 to 100 on a virtual machine), so this is also the
// most busy waiting that one precise sleep does.
constexpr Nanoseconds preciseSleepMargin = std::chrono::microseconds(150);

// The real monotonic clock (CLOCK_MONOTONIC, absolute-deadline sleeps).
class MonotonicClock final : public Clock {
  public:
    explicit MonotonicClock(Nanoseconds tick = defaultTickLength);
    Nanoseconds now() override;
    void sleepUntil(Nanoseconds deadline) override;
    // Sleeps until preciseSleepMargin before the deadline, then reads the
    // clock until it is reached.
    void sleepUntilPrecisely(Nanoseconds deadline) override;
    Nanoseconds tickLength() const override { return tick_; }

  private:
    Nanoseconds tick_;
};

// A clock for tests: time moves only when the code sleeps or the test advances
// it, so long time-outs take no real time.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(Nanoseconds tick = defaultTickLength) : tick_(tick) {}
    Nanoseconds now() override { return now_; }
    void sleepUntil(Nanoseconds deadline) override {
        if (deadline > now_) now_ = deadline;
    }
    Nanoseconds tickLength() const override { return tick_; }
    void advance(Nanoseconds by) { now_ += by; }

  private:
    Nanoseconds tick_;
    Nanoseconds now_{0};
};

// The local date and time now, as "2025-03-14 09:26:53 +0100", for the
// header of a trace.
std::string localTimeNow();

}  // namespace platform
