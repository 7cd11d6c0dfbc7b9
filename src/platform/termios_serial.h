#pragma once
// Serial ports on the operating system's terminal interface (termios).

#include <string>

#include "platform/serial_port.h"

namespace platform {

class TermiosSerialPorts final : public SerialPorts {
  public:
    // Reads and pauses of the ports it opens are on clock. sysfsRoot is where
    // the kernel's device tree is mounted (tests give a directory of their own).
    explicit TermiosSerialPorts(Clock& clock, std::string sysfsRoot = "/sys");

    // For /dev/ttyS*: the kernel reports a UART type other than 0 (Linux
    // creates those devices whether or not a UART is fitted). For any other
    // path: it exists and is a character device.
    bool present(const std::string& device) override;
    Status open(const std::string& device, std::unique_ptr<SerialPort>& port) override;

  private:
    Clock& clock_;
    std::string sysfsRoot_;
};

// The failure of a device that could not be opened (errno err): a lack of
// permission is told with advice from the device's owner, group and mode.
Status serialOpenFailure(const std::string& device, int err);

}  // namespace platform
