#pragma once
// The trace of the serial traffic, for finding out why a cable or a radio
// does not answer: every byte that a port sends or receives, one line each,
//
//   MICROSECONDS DEVICE > HH     a byte sent (when its write returned)
//   MICROSECONDS DEVICE < HH     a byte received
//   MICROSECONDS DEVICE opened   the port was opened and set up
//   MICROSECONDS DEVICE ! REASON the device failed
//
// the microseconds on the monotonic clock the ports are paced on. Each line
// goes to the file with one write, so that a crash loses at most the last.

#include <memory>
#include <string>
#include <string_view>

#include "platform/append_log.h"
#include "platform/clock.h"
#include "platform/serial_port.h"

namespace radiolink {

class Trace {
  public:
    Trace(std::unique_ptr<platform::AppendLog> log, platform::Clock& clock)
        : log_(std::move(log)), clock_(clock) {}
    // Adds the line of `event` on `device` at the clock's time now. Safe to
    // call from several threads.
    void record(std::string_view device, std::string_view event);

  private:
    std::unique_ptr<platform::AppendLog> log_;
    platform::Clock& clock_;
};

// The system's ports, or any others, with their traffic traced once
// traceTo() has been given a trace; until then they are the inner ports
// unchanged.
class TracedSerialPorts final : public platform::SerialPorts {
  public:
    explicit TracedSerialPorts(platform::SerialPorts& inner) : inner_(inner) {}
    void traceTo(std::unique_ptr<Trace> trace) { trace_ = std::move(trace); }

    bool present(const std::string& device) override { return inner_.present(device); }
    platform::Status open(const std::string& device,
                          std::unique_ptr<platform::SerialPort>& port) override;

  private:
    platform::SerialPorts& inner_;
    std::unique_ptr<Trace> trace_;
};

}  // namespace radiolink
