#include "platform/clock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

// MinGW's headers of Debian 12 predate the flag (Windows 10 1803).
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace platform {
namespace {

int64_t counterFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

// A waitable timer of this thread's own, made once: the ports of a fleet
// pause in threads of their own. The high-resolution kind wakes within a
// fraction of a millisecond; where it does not exist (before Windows 10
// 1803), the ordinary kind.
HANDLE threadTimer() {
    thread_local HANDLE timer = [] {
        HANDLE made = CreateWaitableTimerExW(
            nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        return made != nullptr ? made
                               : CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }();
    return timer;
}

}  // namespace

MonotonicClock::MonotonicClock(Nanoseconds tick) : tick_(tick) {}

Nanoseconds MonotonicClock::now() {
    static const int64_t frequency = counterFrequency();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    const int64_t seconds = count.QuadPart / frequency;
    const int64_t rest = count.QuadPart % frequency;
    return Nanoseconds{seconds * 1000000000 + rest * 1000000000 / frequency};
}

void MonotonicClock::sleepUntil(Nanoseconds deadline) {
    // The timer counts relative times in units of 100 ns; it may wake a
    // little early on a coarse system timer, so sleep again until the
    // deadline has passed.
    for (Nanoseconds left = deadline - now(); left.count() > 0; left = deadline - now()) {
        LARGE_INTEGER due;
        due.QuadPart = -((left.count() + 99) / 100);
        HANDLE timer = threadTimer();
        if (timer == nullptr || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            Sleep(static_cast<DWORD>(left.count() / 1000000 + 1));
            continue;
        }
        WaitForSingleObject(timer, INFINITE);
    }
}

void MonotonicClock::sleepUntilPrecisely(Nanoseconds deadline) {
    // How late this thread's timer has woken lately, at most 2 ms: where
    // timers keep to whole milliseconds (wine, or a Windows without the
    // high-resolution kind) a wake-up comes up to a millisecond late, and the
    // margin alone would leave every pause that much too long. It follows a
    // later wake-up at once and an earlier one slowly.
    thread_local Nanoseconds lateness{0};
    const Nanoseconds wake = deadline - preciseSleepMargin - lateness;
    sleepUntil(wake);
    const Nanoseconds late = std::min(now() - wake, Nanoseconds{std::chrono::milliseconds(2)});
    lateness = late > lateness ? late : lateness - (lateness - late) / 16;
    while (now() < deadline) {
    }
}

std::string localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[64] = {};
    // The C library of Windows writes %z as the zone's name; the offset is
    // what a reader in another zone needs.
    if (localtime_s(&local, &now) != 0 ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0)
        return std::to_string(static_cast<long long>(now)) + " s since 1970";
    TIME_ZONE_INFORMATION zone;
    const DWORD kind = GetTimeZoneInformation(&zone);
    long bias = -zone.Bias;  // minutes east of UTC
    if (kind == TIME_ZONE_ID_DAYLIGHT) bias -= zone.DaylightBias;
    if (kind == TIME_ZONE_ID_STANDARD) bias -= zone.StandardBias;
    char offset[16];
    std::snprintf(offset, sizeof offset, " %c%02ld%02ld", bias < 0 ? '-' : '+',
                  std::labs(bias) / 60, std::labs(bias) % 60);
    return std::string(text) + offset;
}

}  // namespace platform
