#pragma once
// Serial ports on the operating system's terminal interface (termios).

#include <string>

#include "platform/serial_port.h"

namespace platform {

// Where serial programs keep the lock files of the ports they use.
inline constexpr const char* systemLockDirectory = "/var/lock";
// Where the kernel's device tree is mounted.
inline constexpr const char* systemSysfsRoot = "/sys";

class TermiosSerialPorts final : public SerialPorts {
  public:
    // Reads and pauses of the ports it opens are on clock. lockDirectory holds
    // the ports' lock files (systemLockDirectory but in tests); sysfsRoot is
    // where the kernel's device tree is mounted (tests give a directory of
    // their own).
    TermiosSerialPorts(Clock& clock, std::string lockDirectory,
                       std::string sysfsRoot = systemSysfsRoot);

    // serialDevicePresent in this port service's device tree.
    bool present(const std::string& device) override;
    // The port is this program's alone until it is closed: a port that
    // another program holds (its lock file, its advisory lock, its exclusive
    // mode) is refused as in use, by that program's process id where its lock
    // file tells it.
    Status open(const std::string& device, std::unique_ptr<SerialPort>& port) override;

  private:
    Clock& clock_;
    std::string lockDirectory_;
    std::string sysfsRoot_;
};

// Whether a serial port is really there at device, looked up without opening
// it. For /dev/ttyS*: the kernel, its device tree mounted at sysfsRoot,
// reports a UART type other than 0 (Linux creates those devices whether or
// not a UART is fitted). For any other path: it exists and is a character
// device.
bool serialDevicePresent(const std::string& device, const std::string& sysfsRoot);

// The failure of a device that could not be opened (errno err): a lack of
// permission is told with advice from the device's owner, group and mode, a
// device that another program holds exclusively as in use.
Status serialOpenFailure(const std::string& device, int err);

}  // namespace platform
