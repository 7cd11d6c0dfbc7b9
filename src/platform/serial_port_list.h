#pragma once
// The serial ports of this machine as a list for the user: each with the name
// to give as its device, what the system calls it, and whether another
// program holds it.

#include <string>
#include <vector>

namespace platform {

struct ListedSerialPort {
    std::string device;      // the name that opens it: /dev/ttyUSB0, COM3
    std::string systemName;  // what the system calls it; empty when nothing but device
    bool inUse = false;      // another program holds it
    int holder = 0;          // that program's process id where the system tells it, else 0
};

// The serial ports present, in the order of their names (COM2 before COM10).
// What the system does not tell is left out; listing never fails.
std::vector<ListedSerialPort> listSerialPorts();

}  // namespace platform
