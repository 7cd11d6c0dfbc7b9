/*
 * Simulates a serial port on a clock that the test shares. Bytes are queued with their arrival
 * times, and readByte moves the clock to the next arrival or to the deadline, whichever applies.
 * Written bytes are recorded with the time of writing.
 */
#include "kit/fake_serial_port.h"

#include <algorithm>

namespace testkit {

void FakeSerialPort::arrive(platform::Nanoseconds first, platform::Nanoseconds gap,
                            const std::vector<uint8_t>& bytes) {
    platform::Nanoseconds at = first;
    // With `first` 100 and `gap` 10, three bytes arrive at 100, 110 and 120.
    for (uint8_t b : bytes) {
        arrivals_.push_back({at, b});
        at += gap;
    }
    // Reading relies on the earliest byte being in front. The stable sort keeps bytes with equal
    // times in the order they were queued, across calls too.
    std::stable_sort(arrivals_.begin(), arrivals_.end(),
                     [](const Arrival& a, const Arrival& b) { return a.at < b.at; });
}

platform::Status FakeSerialPort::writeByte(uint8_t byte) {
    // A refused byte is not recorded, so the count stays at the limit and the next write fails as
    // well.
    if (written_.size() >= writesBeforeFailure_) {
        return platform::failure(platform::Condition::NotReady, "fake port",
                                 "fake port is no longer connected");
    }
    written_.push_back({clock_.now(), byte});
    return {};
}

platform::ReadResult FakeSerialPort::readByte(platform::Nanoseconds deadline) {
    // A byte due exactly at the deadline is still received; a later one stays queued for another
    // read.
    if (arrivals_.empty() || arrivals_.front().at > deadline) {
        clock_.sleepUntil(deadline);
        return {platform::ReadStatus::TimedOut, 0, {}};
    }
    const Arrival next = arrivals_.front();
    arrivals_.pop_front();
    clock_.sleepUntil(next.at);
    return {platform::ReadStatus::Received, next.byte, {}};
}

// Drops just the bytes that have arrived by now; those due later remain.
void FakeSerialPort::discardInput() {
    while (!arrivals_.empty() && arrivals_.front().at <= clock_.now()) arrivals_.pop_front();
}

platform::Status FakeSerialPorts::open(const std::string& device,
                                       std::unique_ptr<platform::SerialPort>& port) {
    // Recorded before the outcome is known, so failed attempts are listed too.
    opened.push_back(device);
    if (!next)
        return platform::failure(platform::Condition::Other, device, device + " cannot be opened");
    // Moving `next` out leaves it empty, so another open fails until a new port is set.
    port = std::move(next);
    return {};
}

}  // namespace testkit
