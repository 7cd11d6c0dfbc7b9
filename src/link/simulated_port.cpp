#include "link/simulated_port.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/serial.h"
#include "link/simulated_radio_line.h"

namespace radiolink {
namespace {

using platform::Nanoseconds;

// One opened "sim" port. What is written goes to the radio; the first read
// puts the radio into its send mode, and its memory then arrives one byte per
// byte pause, once. A radio with a memory file owns its radio and keeps what
// it stores there.
class SimulatedRadioPort final : public platform::SerialPort {
  public:
    SimulatedRadioPort(SimulatedRadio& radio, platform::Clock& clock)
        : radio_(radio), clock_(clock) {}
    SimulatedRadioPort(std::unique_ptr<RadioMemoryFile> file, std::string device,
                       platform::Clock& clock)
        : owned_(std::make_unique<SimulatedRadio>(file->memory())),
          file_(std::move(file)),
          device_(std::move(device)),
          radio_(*owned_),
          clock_(clock) {}

    platform::Status writeByte(uint8_t byte) override {
        const Nanoseconds now = clock_.now();
        // A pause as long as the radio's quiet time ends a stream; a shorter
        // one is a sender held up between two bytes of the same stream.
        if (lastWrite_ && now - *lastWrite_ >= clock_.tickLength() * simulatedRadioQuietTicks)
            radio_.lineQuiet();
        lastWrite_ = now;
        if (radio_.receive(byte) != SimulatedRadio::Event::ImageStored || !file_) return {};
        const platform::Status stored = file_->store(radio_.memory());
        if (stored.ok()) return {};
        return platform::failure(stored.condition, device_, device_ + ": " + stored.reason);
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

    std::unique_ptr<SimulatedRadio> owned_;
    std::unique_ptr<RadioMemoryFile> file_;
    std::string device_;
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
                                                 const radio::RadioImage& memory,
                                                 DirectoryFiles files)
    : system_(system), clock_(clock), radio_(memory), files_(std::move(files)) {}

bool PortsWithSimulatedRadio::present(const std::string& device) {
    return device == simulatedRadioDevice || device.starts_with(simulatedRadioFilePrefix) ||
           system_.present(device);
}

platform::Status PortsWithSimulatedRadio::open(const std::string& device,
                                               std::unique_ptr<platform::SerialPort>& port) {
    if (device == simulatedRadioDevice) {
        // The simulated line cannot fail.
        port = std::make_unique<SimulatedRadioPort>(radio_, clock_);
        return {};
    }
    if (!device.starts_with(simulatedRadioFilePrefix)) return system_.open(device, port);
    std::unique_ptr<RadioMemoryFile> file;
    const platform::Status status =
        RadioMemoryFile::open(files_, device.substr(simulatedRadioFilePrefix.size()), file);
    if (!status.ok())
        return platform::failure(status.condition, device, device + ": " + status.reason);
    port = std::make_unique<SimulatedRadioPort>(std::move(file), device, clock_);
    return {};
}

}  // namespace radiolink
