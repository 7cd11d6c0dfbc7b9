/*
 * Compares the whole message for a table of modes and groups, covering both forms of the advice
 * and the conditions that choose between them.
 */
#include "platform/permission_advice.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PermissionAdviceTest, JoinTheGroupOnlyWhereTheGroupMayReadAndWrite) {
    const std::string join =
        "No permission to use /dev/ttyUSB0. It belongs to the group dialout; add your user to "
        "that group (sudo usermod -aG dialout $USER) and log in again.";
    // Builds the expected text of the other form, in which the owner is root for every case, as in
    // the ownership made below.
    const auto ownerAndMode = [](const std::string& group, const std::string& mode) {
        return "No permission to use /dev/ttyUSB0 (owner root, group " + group + ", mode " + mode +
               "). Ask the administrator to let your user read and write it.";
    };
    const struct {
        // Some modes carry the character device type (020000) and some do not; the message must
        // come out the same. In 024660 the set-group-id bit is set as well, which must not disturb
        // the test of the group bits.
        mode_t mode;
        gid_t gid;
        std::string group;
        std::string message;
    } cases[] = {
        {020660, 20, "dialout", join},
        {0660, 20, "dialout", join},
        {0670, 20, "dialout", join},
        {020600, 20, "dialout", ownerAndMode("dialout", "0600")},
        {020640, 20, "dialout", ownerAndMode("dialout", "0640")},  // the group may only read
        {020620, 5, "tty", ownerAndMode("tty", "0620")},           // the group may only write
        {020660, 0, "root", ownerAndMode("root", "0660")},         // never advise joining root
        {020666, 0, "root", ownerAndMode("root", "0666")},
        {024660, 1234, "1234",
         "No permission to use /dev/ttyUSB0. It belongs to the group 1234; "
         "add your user to that group (sudo usermod -aG 1234 $USER) and "
         "log in again."},
    };
    for (const auto& c : cases) {
        const DeviceOwnership ownership{c.mode, c.gid, "root", c.group};
        // Modes are printed in octal on failure, to match how the table writes them.
        EXPECT_EQ(permissionAdvice("/dev/ttyUSB0", ownership), c.message)
            << std::oct << c.mode << " " << c.group;
    }
}

}  // namespace
}  // namespace platform
