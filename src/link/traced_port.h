#pragma once
// The trace of the serial traffic, for finding out why a cable or a radio
// does not answer: every byte that a port sends or receives, one line each,
//
//   MICROSECONDS DEVICE > HH     a byte sent (when its write returned)
//   MICROSECONDS DEVICE < HH     a byte received
//   MICROSECONDS DEVICE opened   the port was opened and set up
//   MICROSECONDS DEVICE ! REASON the device failed
//
// the microseconds on the monotonic clock the ports are paced on, after a
// header line of the run that the command writes first. Each line goes to
// the file whole or not at all, so that a crash loses at most the last. The
// first line that cannot be written stops the trace, and its failure is
// told once; the transfer goes on as without a trace.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/append_log.h"
#include "platform/clock.h"
#include "platform/serial_port.h"

namespace radiolink {

class Trace {
  public:
    // Called once, with why, when the first line fails to be written; from
    // the thread that wrote it.
    using FailureHandler = std::function<void(const platform::Status& failure)>;

    Trace(std::unique_ptr<platform::AppendLog> log, platform::Clock& clock,
          FailureHandler onFailure = {})
        : log_(std::move(log)), clock_(clock), onFailure_(std::move(onFailure)) {}
    // Adds `line` as it is (with its line feed), as the run's header.
    void note(std::string_view line);
    // Adds the line of `event` on `device` at the clock's time now. Safe to
    // call from several threads.
    void record(std::string_view device, std::string_view event);

  private:
    void write(std::string_view line);

    std::mutex mutex_;
    std::unique_ptr<platform::AppendLog> log_;
    platform::Clock& clock_;
    FailureHandler onFailure_;
    bool stopped_ = false;  // a line failed: nothing more is written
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
