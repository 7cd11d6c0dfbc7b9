#pragma once
// The simulated radio inside the program, reached through the device value
// "sim" wherever a device path is accepted, so that Program and Read can be
// tried without a radio.

#include <memory>
#include <string>
#include <string_view>

#include "link/simulated_radio.h"
#include "platform/clock.h"
#include "platform/serial_port.h"
#include "radio/radio_image.h"

namespace radiolink {

inline constexpr std::string_view simulatedRadioDevice = "sim";

// The system's serial ports with the simulated radio beside them: "sim" is
// always present and opens a port to one radio that lives as long as this
// object, so that what a Program stored there a later Read finds. Every other
// device goes to the system's ports.
class PortsWithSimulatedRadio final : public platform::SerialPorts {
  public:
    PortsWithSimulatedRadio(platform::SerialPorts& system, platform::Clock& clock,
                            const radio::RadioImage& memory);

    bool present(const std::string& device) override;
    platform::Status open(const std::string& device,
                          std::unique_ptr<platform::SerialPort>& port) override;

    SimulatedRadio& radio() { return radio_; }

  private:
    platform::SerialPorts& system_;
    platform::Clock& clock_;
    SimulatedRadio radio_;
};

}  // namespace radiolink
