/*
 * Builds the message for a refused device: advice to join its group where that would help,
 * otherwise the owner, group and mode to show an administrator.
 */
#include "platform/permission_advice.h"

#include <cstdio>

namespace platform {

std::string permissionAdvice(const std::string& device, const DeviceOwnership& ownership) {
    // Both group bits are needed: 0640 & 060 is 040, so read access alone does not count.
    const bool groupMayUseIt = (ownership.mode & 060) == 060;
    const std::string start = "No permission to use " + device;
    if (groupMayUseIt && ownership.gid != 0) {
        return start + ". It belongs to the group " + ownership.group +
               "; add your user to that group (sudo usermod -aG " + ownership.group +
               " $USER) and log in again.";
    }
    // The mask drops the file type, so 020600 prints as 0600.
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(ownership.mode & 07777));
    return start + " (owner " + ownership.owner + ", group " + ownership.group + ", mode " + mode +
           "). Ask the administrator to let your user read and write it.";
}

}  // namespace platform
