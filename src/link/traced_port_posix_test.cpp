// The trace on a device that takes nothing: POSIX systems have /dev/full.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/fake_serial_port.h"
#include "link/serial.h"
#include "link/traced_port.h"
#include "platform/append_log.h"

namespace radiolink {
namespace {

TEST(TracedPortOnAFullDevice, TheFirstLineThatCannotBeWrittenIsToldOnceAndStopsTheTrace) {
    platform::VirtualClock clock;
    testkit::FakeSerialPorts fake;
    TracedSerialPorts traced{fake};
    SerialLine line{clock};
    std::unique_ptr<platform::AppendLog> log;
    ASSERT_TRUE(platform::AppendLog::open("/dev/full", log).ok());
    std::vector<std::string> told;
    // The trace is given before serialInit() opens the port, because without one the ports are the
    // inner ones unchanged.
    traced.traceTo(
        std::make_unique<Trace>(std::move(log), clock, [&told](const platform::Status& failure) {
            told.push_back(failure.subject + ": " + failure.reason);
        }));
    auto radio = std::make_unique<testkit::FakeSerialPort>(clock);
    // The reference is taken before the port is moved into the fake, so that what reached the
    // device can still be counted at the end.
    testkit::FakeSerialPort& port = *radio;
    fake.next = std::move(radio);
    ASSERT_TRUE(serialInit(line, traced, "/dev/ttyUSB0"));
    for (uint8_t b : {0x10, 0x20, 0x30}) EXPECT_TRUE(serialSendByte(line, b)) << "goes on";
    // /dev/full opens but refuses each write. Opening the port and sending three bytes would give
    // several failing lines, yet one entry is expected, since the first failure stops the trace.
    EXPECT_EQ(told, std::vector<std::string>{"/dev/full: No space left on device"});
    EXPECT_EQ(port.written().size(), 3u);
}

}  // namespace
}  // namespace radiolink
