#include "link/simulated_port.h"

#include <optional>
#include <vector>

#include "link/serial.h"
#include "link/simulated_radio_line.h"

namespace radiolink {
namespace {

using platform::Nanoseconds;

// One opened "sim" port. What is written goes to the radio; the first read
// puts the radio into its send mode, and its memory then arrives one byte per
// byte pause, once.
class SimulatedRadioPort final : public platform::SerialPort {
  public:
    SimulatedRadioPort(SimulatedRadio& radio, platform::Clock& clock)
        : radio_(radio), clock_(clock) {}

    platform::Status writeByte(uint8_t byte) override {
        const Nanoseconds now = clock_.now();
        // A pause as long as the radio's quiet time ends a stream; a shorter
        // one is a sender held up between two bytes of the same stream.
        if (lastWrite_ && now - *lastWrite_ >= clock_.tickLength() * simulatedRadioQuietTicks)
            radio_.lineQuiet();
        lastWrite_ = now;
        radio_.receive(byte);
        return {};
    }

    platform::ReadResult readByte(Nanoseconds deadline) override {
        if (!sendStart_) {
            stream_ = radio_.sendStream(SendBehaviour::Normal);
            sendStart_ = clock_.now();
        }
        if (next_ >= stream_.size() || arrival(next_) > deadline) {
            clock_.sleepUntil(deadline);
            return {platform::ReadStatus::TimedOut, 0, {}};
        }
        clock_.sleepUntil(arrival(next_));
        return {platform::ReadStatus::Received, stream_[next_++], {}};
    }

    void discardInput() override {
        if (!sendStart_) return;
        while (next_ < stream_.size() && arrival(next_) <= clock_.now()) ++next_;
    }

    bool isPseudoTerminal() const override { return false; }

  private:
    Nanoseconds arrival(size_t index) const {
        return *sendStart_ + bytePause(clock_) * static_cast<int64_t>(index + 1);
    }

    SimulatedRadio& radio_;
    platform::Clock& clock_;
    std::optional<Nanoseconds> lastWrite_;
    std::optional<Nanoseconds> sendStart_;
    std::vector<uint8_t> stream_;
    size_t next_ = 0;
};

}  // namespace

PortsWithSimulatedRadio::PortsWithSimulatedRadio(platform::SerialPorts& system,
                                                 platform::Clock& clock,
                                                 const radio::RadioImage& memory)
    : system_(system), clock_(clock), radio_(memory) {}

bool PortsWithSimulatedRadio::present(const std::string& device) {
    return device == simulatedRadioDevice || system_.present(device);
}

platform::Status PortsWithSimulatedRadio::open(const std::string& device,
                                               std::unique_ptr<platform::SerialPort>& port) {
    if (device != simulatedRadioDevice) return system_.open(device, port);
    // The simulated line cannot fail.
    port = std::make_unique<SimulatedRadioPort>(radio_, clock_);
    return {};
}

}  // namespace radiolink
