/*
 * Checks the helpers for Windows port names with tables of cases. A device string gives a bare
 * name and a device path, two names are compared and ordered, and a friendly name is stripped of
 * the port it belongs to.
 */
#include "platform/windows/com_port_name.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ComPortNameTest, ABareNameAndADevicePathNameTheSamePort) {
    const struct {
        std::string device;
        std::string name;
        std::string path;
    } cases[] = {
        {"COM3", "COM3", "\\\\.\\COM3"},
        {"\\\\.\\COM10", "COM10", "\\\\.\\COM10"},
        {"com4", "com4", "\\\\.\\com4"},
        {"CNCA0", "CNCA0", "\\\\.\\CNCA0"},  // ports need not be called COM
    };
    for (const auto& c : cases) {
        EXPECT_EQ(comPortName(c.device), c.name) << c.device;
        EXPECT_EQ(comPortPath(c.device), c.path) << c.device;
    }
}

TEST(ComPortNameTest, NamesCompareWithoutLetterCaseAndSortByNumber) {
    EXPECT_TRUE(sameComPort("com3", "COM3"));
    // COM30 begins with COM3, and COM3 with COM, so a match on the shared beginning must not count
    // as the same port.
    EXPECT_FALSE(sameComPort("COM3", "COM30"));
    EXPECT_FALSE(sameComPort("COM3", "COM"));
    // By number COM2 comes before COM10, where plain text order would put it after. With different
    // prefixes the letters decide, so CNCA0 precedes COM1. Equal names give false both ways, as a
    // sort's ordering needs.
    const struct {
        std::string a, b;
        bool before;
    } cases[] = {
        {"COM2", "COM10", true}, {"COM10", "COM2", false}, {"COM9", "com10", true},
        {"COM3", "COM3", false}, {"CNCA0", "COM1", true},  {"COM1", "CNCB0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(comPortBefore(c.a, c.b), c.before) << c.a << " " << c.b;
}

TEST(ComPortNameTest, TheDescriptionLeavesOutThePortsOwnName) {
    // The parentheses and the space before them go with the name; a name outside parentheses
    // stays.
    const struct {
        std::string friendlyName, port, description;
    } cases[] = {
        {"USB Serial Port (COM3)", "COM3", "USB Serial Port"},
        {"Communications Port (COM1)", "COM1", "Communications Port"},
        {"USB Serial Port (COM3)", "COM4", "USB Serial Port (COM3)"},  // another port's name
        {"Modem on COM5", "COM5", "Modem on COM5"},
        {"(COM3)", "COM3", "(COM3)"},  // nothing would be left
        {"", "COM3", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(portDescription(c.friendlyName, c.port), c.description) << c.friendlyName;
}

}  // namespace
}  // namespace platform
