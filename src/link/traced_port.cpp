/*
 * Wraps serial ports so that opens, bytes and failures leave a line in a trace log, while results
 * pass through unchanged. A successful open replaces the caller's port with a wrapper that
 * forwards each call and records its outcome. Ports opened through the same trace share its log,
 * mutex and stop flag.
 */
#include "link/traced_port.h"

#include <chrono>
#include <cstdio>

namespace radiolink {
namespace {

std::string byteEvent(char direction, uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "%c %02X", direction, byte);
    return text;
}

std::string failureEvent(const platform::Status& status) {
    return "! " + status.reason;
}

// An open port whose every byte and failure also goes to the trace.
class TracedPort final : public platform::SerialPort {
  public:
    TracedPort(std::unique_ptr<platform::SerialPort> inner, std::string device, Trace& trace)
        : inner_(std::move(inner)), device_(std::move(device)), trace_(trace) {}

    // Recorded once the write has returned, so the time is that of completion; serialSendByte
    // starts its pause later still, so logging lengthens the gap between bytes, never shortens it.
    platform::Status writeByte(uint8_t byte) override {
        platform::Status status = inner_->writeByte(byte);
        trace_.record(device_, status.ok() ? byteEvent('>', byte) : failureEvent(status));
        return status;
    }

    platform::ReadResult readByte(platform::Nanoseconds deadline) override {
        platform::ReadResult r = inner_->readByte(deadline);
        // A time-out leaves no line.
        if (r.status == platform::ReadStatus::Received)
            trace_.record(device_, byteEvent('<', r.byte));
        if (r.status == platform::ReadStatus::Failed)
            trace_.record(device_, failureEvent(r.failure));
        return r;
    }

    void discardInput() override { inner_->discardInput(); }
    bool isPseudoTerminal() const override { return inner_->isPseudoTerminal(); }

  private:
    std::unique_ptr<platform::SerialPort> inner_;
    std::string device_;
    // Held by reference: the trace must outlive the port.
    Trace& trace_;
};

}  // namespace

void Trace::record(std::string_view device, std::string_view event) {
    // At 1500000 ns, sending 0x41 to "sim" gives "1500 sim > 41".
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock_.now());
    std::string line = std::to_string(micros.count());
    line += ' ';
    line += device;
    line += ' ';
    line += event;
    line += '\n';
    write(line);
}

// Adds no time, device or newline.
void Trace::note(std::string_view line) {
    write(line);
}

void Trace::write(std::string_view line) {
    const std::lock_guard lock(mutex_);
    if (stopped_) return;
    const platform::Status written = log_->append(line);
    if (written.ok()) return;
    // The first failed append silences the trace for good, so onFailure_ runs once, with mutex_
    // still held.
    stopped_ = true;
    if (onFailure_) onFailure_(written);
}

platform::Status TracedSerialPorts::open(const std::string& device,
                                         std::unique_ptr<platform::SerialPort>& port) {
    platform::Status status = inner_.open(device, port);
    if (!trace_) return status;
    if (!status.ok()) {
        trace_->record(device, failureEvent(status));
        return status;
    }
    trace_->record(device, "opened");
    port = std::make_unique<TracedPort>(std::move(port), device, *trace_);
    return status;
}

}  // namespace radiolink
