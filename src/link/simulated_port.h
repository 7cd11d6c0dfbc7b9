#pragma once
// The simulated radio inside the program, reached through the device value
// "sim" wherever a device path is accepted, so that Program and Read can be
// tried without a radio; "sim:FILE" is a simulated radio whose memory lives
// in FILE (see radio_memory_file.h), so that it outlasts the program.

#include <memory>
#include <string>
#include <string_view>

#include "link/radio_memory_file.h"
#include "link/simulated_radio.h"
#include "platform/clock.h"
#include "platform/serial_port.h"
#include "radio/radio_image.h"

namespace radiolink {

inline constexpr std::string_view simulatedRadioDevice = "sim";
inline constexpr std::string_view simulatedRadioFilePrefix = "sim:";

// The system's serial ports with the simulated radios beside them: "sim" is
// always present and opens a port to one radio that lives as long as this
// object, so that what a Program stored there a later Read finds. "sim:FILE"
// is always present too and opens a port to a radio whose memory is read
// from FILE, through `files`, and stored there whenever the radio stores an
// image; a failure to store it fails the write. Every other device goes to
// the system's ports.
class PortsWithSimulatedRadio final : public platform::SerialPorts {
  public:
    PortsWithSimulatedRadio(platform::SerialPorts& system, platform::Clock& clock,
                            const radio::RadioImage& memory, DirectoryFiles files);

    bool present(const std::string& device) override;
    platform::Status open(const std::string& device,
                          std::unique_ptr<platform::SerialPort>& port) override;

    SimulatedRadio& radio() { return radio_; }

  private:
    platform::SerialPorts& system_;
    platform::Clock& clock_;
    SimulatedRadio radio_;
    DirectoryFiles files_;
};

}  // namespace radiolink
