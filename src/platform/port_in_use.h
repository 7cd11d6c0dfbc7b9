#pragma once
// How a serial port that another program holds is told, alike on every
// system: by that program's process id where the system tells it.

#include <string>

#include "platform/status.h"

namespace platform {

// Who holds a port: "process N", or "another program" when `owner` is 0
// (not known).
std::string portHolder(int owner);

// The failure of a port that another program holds: "DEVICE is in use by
// process N", or by another program when `owner` is 0.
Status portInUse(const std::string& device, int owner);

}  // namespace platform
