#include "link/serial.h"

#include <utility>

namespace radiolink {
namespace {

// Waits for the next byte, counting the tick changes since lastTick into
// changes (both carried across calls by the caller). Nothing once changes
// exceeds limit, or when the device fails.
std::optional<uint8_t> receiveCountingTicks(SerialLine& line, int64_t& lastTick, int64_t& changes,
                                            int64_t limit) {
    const platform::Nanoseconds tick = line.clock.tickLength();
    for (;;) {
        const platform::ReadResult r = line.port->readByte(tick * (lastTick + 1));
        if (r.status == platform::ReadStatus::Received) return r.byte;
        if (r.status == platform::ReadStatus::Failed) {
            line.failure = r.failure;
            return std::nullopt;
        }
        // A late wake-up may have missed several tick edges; each counts.
        const int64_t now = line.clock.ticks();
        changes += now - lastTick;
        lastTick = now;
        if (changes > limit) return std::nullopt;
    }
}

}  // namespace

platform::Nanoseconds bytePause(const platform::Clock& clock) {
    return clock.tickLength() / 10;
}
platform::Nanoseconds settlePause(const platform::Clock& clock) {
    return clock.tickLength() / 8;
}

void detectPorts(const std::string& com1Device, const std::string& com2Device,
                 platform::SerialPorts& ports, radio::SessionState& session) {
    const bool com1 = ports.present(com1Device);
    const bool com2 = ports.present(com2Device);
    session.comPortsPresent = static_cast<int16_t>((com1 ? 1 : 0) + (com2 ? 2 : 0));
}

bool serialInit(SerialLine& line, platform::SerialPorts& ports, const std::string& device) {
    line.port.reset();
    line.failure = ports.open(device, line.port);
    if (!line.failure.ok()) return false;
    line.clock.sleepUntil(line.clock.now() + settlePause(line.clock));
    return true;
}

bool serialSendByte(SerialLine& line, uint8_t byte) {
    if (platform::Status status = line.port->writeByte(byte); !status.ok()) {
        line.failure = std::move(status);
        return false;
    }
    // The next byte goes one full pause after this write returned, however
    // long the caller takes in between, and as little later than that as
    // the clock can manage: a late wake-up after each of the 56000 bytes of
    // a Program would add up to seconds.
    line.clock.sleepUntilPrecisely(line.clock.now() + bytePause(line.clock));
    return true;
}

bool serialWaitForStart(SerialLine& line) {
    static constexpr uint8_t start[] = {0x10, 0x20, 0x30};
    // What arrived before the wait (while the user was being asked to switch
    // the radio on) is stale; a UART would have kept one byte of it at most.
    line.port->discardInput();
    int64_t lastTick = line.clock.ticks();
    int64_t changes = 0;  // runs across the whole wait, whatever was received
    size_t matched = 0;
    while (matched < std::size(start)) {
        const std::optional<uint8_t> b =
            receiveCountingTicks(line, lastTick, changes, startTimeOutTicks);
        if (!b) return false;
        // A wrong byte, whatever it is, sends the search back to waiting for 0x10.
        matched = *b == start[matched] ? matched + 1 : 0;
    }
    return true;
}

std::optional<uint8_t> serialReceiveByte(SerialLine& line) {
    int64_t lastTick = line.clock.ticks();
    int64_t changes = 0;
    return receiveCountingTicks(line, lastTick, changes, byteTimeOutTicks);
}

void serialEndRead(SerialLine& line) {
    line.port->discardInput();
}

}  // namespace radiolink
