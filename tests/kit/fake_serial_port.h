#pragma once
// Serial ports for tests, on a virtual clock: the bytes a test schedules arrive
// at their times, and every written byte is kept with the time of its write.

#include <cstddef>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/serial_port.h"

namespace testkit {

class FakeSerialPort final : public platform::SerialPort {
  public:
    struct Written {
        platform::Nanoseconds at;
        uint8_t byte;
    };

    explicit FakeSerialPort(platform::VirtualClock& clock) : clock_(clock) {}

    // Schedules bytes to arrive one every gap, the first at first.
    void arrive(platform::Nanoseconds first, platform::Nanoseconds gap,
                const std::vector<uint8_t>& bytes);
    // Every write after the first n fails, as when the adapter is pulled out.
    void failWritesAfter(size_t n) { writesBeforeFailure_ = n; }
    const std::vector<Written>& written() const { return written_; }

    platform::Status writeByte(uint8_t byte) override;
    platform::ReadResult readByte(platform::Nanoseconds deadline) override;
    void discardInput() override;
    bool isPseudoTerminal() const override { return false; }

  private:
    struct Arrival {
        platform::Nanoseconds at;
        uint8_t byte;
    };

    platform::VirtualClock& clock_;
    std::deque<Arrival> arrivals_;
    std::vector<Written> written_;
    size_t writesBeforeFailure_ = SIZE_MAX;
};

// Ports by device path: the present ones are listed, and open hands out the
// port the test prepared in next.
class FakeSerialPorts final : public platform::SerialPorts {
  public:
    std::set<std::string> presentDevices;
    std::unique_ptr<platform::SerialPort> next;
    std::vector<std::string> opened;  // the devices open was asked for, in order

    bool present(const std::string& device) override { return presentDevices.contains(device); }
    platform::Status open(const std::string& device,
                          std::unique_ptr<platform::SerialPort>& port) override;
};

}  // namespace testkit
