#pragma once
// The system's list of the serial ports there are now: the values under
// HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, which every serial driver fills in.

#include <string>
#include <vector>

namespace platform {

struct SerialCommEntry {
    std::string device;  // the driver's device: \Device\Serial0
    std::string port;    // its port name: COM1
};

// Every entry, in the registry's order; none when the list cannot be read.
std::vector<SerialCommEntry> serialCommEntries();

}  // namespace platform
