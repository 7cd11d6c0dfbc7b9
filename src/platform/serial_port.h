#pragma once
// Serial devices as the radio link needs them: one port open with the radio's
// line settings (9600 baud, 8 data bits, even parity, 2 stop bits, raw, DTR
// on, RTS off), byte by byte, and the service that finds and opens ports by
// device name.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/status.h"

namespace platform {

enum class ReadStatus {
    Received,  // byte holds the next received byte
    TimedOut,  // nothing arrived before the deadline
    Failed,    // the device failed; failure says why
};

struct ReadResult {
    ReadStatus status = ReadStatus::TimedOut;
    uint8_t byte = 0;
    Status failure;  // when Failed: why, in words for the user that name the device
};

// A write that the device has not taken within this time means the device is
// gone or stuck: at 9600 baud without flow control a byte leaves in 1.15 ms.
constexpr Nanoseconds writeStallLimit = std::chrono::seconds(1);

// One open port. Closing is destroying it; DTR stays as it was set.
class SerialPort {
  public:
    virtual ~SerialPort() = default;
    // Hands one byte to the device, failing when the device has not taken it
    // within writeStallLimit. A failure's reason is in words for the user and
    // names the device.
    virtual Status writeByte(uint8_t byte) = 0;
    // The next received byte, waiting at most until deadline on the clock the
    // port was opened with; at once when a byte is already waiting.
    virtual ReadResult readByte(Nanoseconds deadline) = 0;
    // Drops whatever was received and not yet read.
    virtual void discardInput() = 0;
    // Whether the device is a pseudo-terminal (no parity, no modem lines).
    virtual bool isPseudoTerminal() const = 0;
};

class SerialPorts {
  public:
    virtual ~SerialPorts() = default;
    // Whether a port is really there at device. Never opens it.
    virtual bool present(const std::string& device) = 0;
    // Opens device with the radio's line settings and discards anything
    // pending on it; `port` is set only when the status is ok. A failure's
    // reason is in words for the user and names the device.
    virtual Status open(const std::string& device, std::unique_ptr<SerialPort>& port) = 0;
};

// The serial ports of this machine, paced and timed on `clock`.
std::unique_ptr<SerialPorts> systemSerialPorts(Clock& clock);

// The devices behind COM1 and COM2 until the user names others: the first
// two serial ports by this system's own names.
extern const char* const defaultCom1Device;
extern const char* const defaultCom2Device;

}  // namespace platform
