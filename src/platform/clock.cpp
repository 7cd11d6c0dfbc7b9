/*
 * Reads CLOCK_MONOTONIC and sleeps to absolute deadlines on that same clock, so a deadline
 * computed from now() can go straight to either sleep.
 */
#include "platform/clock.h"

#include <sys/prctl.h>
#include <time.h>

#include <cerrno>

namespace platform {

MonotonicClock::MonotonicClock(Nanoseconds tick) : tick_(tick) {
    // Pauses of a few milliseconds must not be stretched by the default 50 us
    // timer slack more than necessary.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
}

Nanoseconds MonotonicClock::now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return Nanoseconds{static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec};
}

void MonotonicClock::sleepUntil(Nanoseconds deadline) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(deadline.count() / 1000000000);
    ts.tv_nsec = static_cast<long>(deadline.count() % 1000000000);
    // The deadline is absolute, so a sleep cut short by a signal resumes with the same ts and adds
    // no drift.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

void MonotonicClock::sleepUntilPrecisely(Nanoseconds deadline) {
    // With the 150 us margin, a wake-up 80 us late still leaves 70 us to wait out below.
    sleepUntil(deadline - preciseSleepMargin);
    while (now() < deadline) {
    }
}

std::string localTimeNow() {
    const time_t now = ::time(nullptr);
    tm local{};
    char text[64] = {};
    if (::localtime_r(&now, &local) == nullptr ||
        ::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local) == 0) {
        return std::to_string(static_cast<long long>(now)) + " s since 1970";
    }
    return text;
}

}  // namespace platform
