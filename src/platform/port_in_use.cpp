/*
 * Words the failure for a port held elsewhere, naming the holder only when its process id is
 * positive.
 */
#include "platform/port_in_use.h"

namespace platform {

std::string portHolder(int owner) {
    return owner > 0 ? "process " + std::to_string(owner) : "another program";
}

Status portInUse(const std::string& device, int owner) {
    return failure(Condition::Other, device, device + " is in use by " + portHolder(owner));
}

}  // namespace platform
