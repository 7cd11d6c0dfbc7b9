/*
 * Checks portListText against whole expected outputs, one table row for each situation. Two small
 * builders make the ports, held wrapping port when a port is in use, so no real serial port is
 * needed.
 */
#include "cli/port_list_text.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

using platform::ListedSerialPort;

// Without a system name the second column is empty for this port.
ListedSerialPort port(const std::string& device, const std::string& systemName = "") {
    ListedSerialPort listed;
    listed.device = device;
    listed.systemName = systemName;
    return listed;
}

// Holder 0 stands for an unknown process and reads "in use by another program"; another number is
// shown as the process.
ListedSerialPort held(ListedSerialPort listed, int holder = 0) {
    listed.inUse = true;
    listed.holder = holder;
    return listed;
}

TEST(PortListTextTest, ColumnsLineUpAndEmptyOnesAreLeftOut) {
    // Each column is as wide as its longest entry plus two blanks. In the Windows case COM10 sets
    // a width of 5, so COM1 is followed by three blanks. In the Linux case ttyS0 has no system
    // name, yet its holder still stands in the third column.
    const struct {
        const char* what;
        std::vector<ListedSerialPort> ports;
        std::string text;
    } cases[] = {
        {"no ports", {}, ""},
        {"devices alone", {port("/dev/ttyS0"), port("/dev/ttyS1")}, "/dev/ttyS0\n/dev/ttyS1\n"},
        {"Windows",
         {port("COM1", "\\Device\\Serial0"), held(port("COM3", "USB Serial Port")),
          port("COM10", "Bluetooth link")},
         "COM1   \\Device\\Serial0\n"
         "COM3   USB Serial Port  in use by another program\n"
         "COM10  Bluetooth link\n"},
        {"Linux",
         {held(port("/dev/ttyS0"), 4242),
          port("/dev/ttyUSB0", "/dev/serial/by-id/usb-Radio_Cable-if00-port0"),
          port("/dev/ttyACM0")},
         "/dev/ttyS0                                                  in use by process 4242\n"
         "/dev/ttyUSB0  /dev/serial/by-id/usb-Radio_Cable-if00-port0\n"
         "/dev/ttyACM0\n"},
        {"in use without system names",
         {held(port("/dev/ttyUSB0"), 7), port("/dev/ttyUSB1")},
         "/dev/ttyUSB0  in use by process 7\n/dev/ttyUSB1\n"},
        // A column's width counts characters, not bytes.
        {"a description in UTF-8",
         {held(port("COM3", "P\xc3\xa9riph\xc3\xa9rique s\xc3\xa9rie USB")), port("COM4", "Modem")},
         "COM3  P\xc3\xa9riph\xc3\xa9rique s\xc3\xa9rie USB  in use by another program\n"
         "COM4  Modem\n"},
        // A name from a device's own descriptor cannot send control sequences.
        {"control characters in a name",
         {port("COM3", "Cable\x1b]0;owned\a")},
         "COM3  'Cable\\e]0;owned\\a'\n"},
    };
    // The case's name goes with a failure, and the remaining cases still run.
    for (const auto& c : cases) EXPECT_EQ(portListText(c.ports), c.text) << c.what;
}

}  // namespace
}  // namespace cli
