#pragma once
// The text of `zorvin ports`: one line for each serial port.

#include <string>
#include <vector>

#include "platform/serial_port_list.h"

namespace cli {

// For each port, ended by a line feed: the device to give --port, what the
// system calls it, and who holds it ("in use by process N", or "in use by
// another program"), in columns two blanks apart. A column that no port
// fills is left out, and no line ends in blanks. Names are shown as
// quotedName shows them.
std::string portListText(const std::vector<platform::ListedSerialPort>& ports);

}  // namespace cli
