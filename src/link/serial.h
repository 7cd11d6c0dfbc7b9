#pragma once
// The serial driver of the radio link: finds the two ports, sets one up for
// the radio, sends bytes at the radio's pace and receives with time-outs. All
// times are in ticks of the clock (54.9254 ms).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/serial_port.h"
#include "radio/radio_data.h"

namespace radiolink {

// After every byte sent: a tenth of a tick (about 5.49 ms), several times the
// 1.25 ms that a character of 12 bits takes at 9600 baud.
platform::Nanoseconds bytePause(const platform::Clock& clock);
// After setting a port up: an eighth of a tick (about 6.87 ms).
platform::Nanoseconds settlePause(const platform::Clock& clock);

// Tick changes after which the wait for the radio's start gives up (about
// 27.5 s), and after which the wait for a further byte gives up (about 5.5 s).
constexpr int64_t startTimeOutTicks = 500;
constexpr int64_t byteTimeOutTicks = 100;

// Sets comPortsPresent (0 none, 1 COM1, 2 COM2, 3 both) from whether the
// devices of COM1 and COM2 are present. Never opens a device.
void detectPorts(const std::string& com1Device, const std::string& com2Device,
                 platform::SerialPorts& ports, radio::SessionState& session);

// The driver's state: the port in use and the clock that paces it.
struct SerialLine {
    explicit SerialLine(platform::Clock& c) : clock(c) {}
    platform::Clock& clock;
    std::unique_ptr<platform::SerialPort> port;
    // Why the last failed operation failed, its reason in words for the user;
    // ok while none has failed since serialInit.
    platform::Status failure;
};

// Opens device for the radio (9600 baud, 8 data bits, even parity, 2 stop
// bits, DTR on, RTS off), drops anything pending and keeps the settle pause.
// False with line.failure when the device cannot be used.
bool serialInit(SerialLine& line, platform::SerialPorts& ports, const std::string& device);

// Sends one byte and keeps the byte pause after it. False with line.failure
// when the device failed.
bool serialSendByte(SerialLine& line, uint8_t byte);

// Drops what arrived before, then waits for the bytes 0x10, 0x20, 0x30
// received in a row. False after more
// than startTimeOutTicks tick changes, or at once when the device fails
// (line.failure set then).
bool serialWaitForStart(SerialLine& line);

// The next received byte; nothing after more than byteTimeOutTicks tick
// changes or when the device fails (line.failure set then).
std::optional<uint8_t> serialReceiveByte(SerialLine& line);

// Ends a Read: drops the rest of the radio's transmission, so that a later
// wait sees only what is sent after it.
void serialEndRead(SerialLine& line);

}  // namespace radiolink
