#pragma once
// Monotonic time and absolute-deadline sleeps. Every pause and time-out of the
// program is counted in ticks of 65536/1193180 s, the PC's time-of-day tick.

#include <chrono>
#include <cstdint>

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
    virtual Nanoseconds tickLength() const = 0;

    // The tick counter: whole ticks elapsed since the clock's start.
    int64_t ticks() { return now().count() / tickLength().count(); }
};

// The real monotonic clock (CLOCK_MONOTONIC, absolute-deadline sleeps).
class MonotonicClock final : public Clock {
  public:
    explicit MonotonicClock(Nanoseconds tick = defaultTickLength);
    Nanoseconds now() override;
    void sleepUntil(Nanoseconds deadline) override;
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

}  // namespace platform
