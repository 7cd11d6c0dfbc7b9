#pragma once
// What a user who may not open a serial device can do about it, told from
// who owns the device and what its mode allows.

#include <sys/types.h>

#include <string>

namespace platform {

struct DeviceOwnership {
    mode_t mode = 0;    // the permission bits
    gid_t gid = 0;      // the device's group
    std::string owner;  // the owner's user name (its number when it has none)
    std::string group;  // the group's name (its number when it has none)
};

// The message for a refused open of `device`. Joining the device's group is
// advised only where that group may read and write it and is not root;
// otherwise the owner and the mode are named.
std::string permissionAdvice(const std::string& device, const DeviceOwnership& ownership);

}  // namespace platform
