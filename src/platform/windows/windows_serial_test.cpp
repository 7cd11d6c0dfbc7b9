/*
 * Checks the COM port code with no serial hardware: the default device names, how a missing port
 * is reported, and which error codes count as in use. The missing-port test relies on the machine
 * having neither COM250 nor COM251.
 */
#include "platform/windows/windows_serial.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/serial_port.h"

namespace platform {
namespace {

TEST(WindowsSerialTest, Com1AndCom2AreTheFirstTwoComPorts) {
    EXPECT_STREQ(defaultCom1Device, "COM1");
    EXPECT_STREQ(defaultCom2Device, "COM2");
}

TEST(WindowsSerialTest, AMissingPortIsAbsentAndSaysSoWhenOpened) {
    MonotonicClock clock;
    const std::unique_ptr<SerialPorts> ports = systemSerialPorts(clock);
    // One bare name and one with the device prefix; the expected reason repeats the device exactly
    // as it was passed in, prefix included.
    for (const std::string device : {"COM250", "\\\\.\\COM251"}) {
        EXPECT_FALSE(ports->present(device)) << device;
        std::unique_ptr<SerialPort> port;
        const Status status = ports->open(device, port);
        EXPECT_EQ(port, nullptr) << device;
        EXPECT_EQ(status.condition, Condition::NotFound) << device;
        EXPECT_EQ(status.reason, device + " does not exist");
    }
}

TEST(WindowsSerialTest, InUseIsARefusalOfAccessOrSharing) {
    EXPECT_TRUE(comPortInUse(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(comPortInUse(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(comPortInUse(ERROR_LOCK_VIOLATION));
    EXPECT_FALSE(comPortInUse(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(comPortInUse(ERROR_GEN_FAILURE));
}

}  // namespace
}  // namespace platform
