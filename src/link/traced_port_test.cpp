/*
 * Tests the trace through the serial functions that use the ports, with a fake port and a virtual
 * clock, so that times in the trace can be compared exactly. A test calls startTrace() if it wants
 * a trace and radio() for a port to be opened, then runs the line and compares the whole file.
 */
#include "link/traced_port.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kit/fake_serial_port.h"
#include "kit/test_directory.h"
#include "link/serial.h"
#include "platform/append_log.h"

namespace radiolink {
namespace {

using std::chrono::microseconds;

class TracedPortTest : public ::testing::Test {
  protected:
    std::string tracePath() const { return (directory.path() / "trace.txt").string(); }
    // Reads the file while the trace is still open, so each line must have reached it when
    // record() returns. A missing file reads as empty text.
    std::string traceText() const {
        std::ifstream in(tracePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A failed ASSERT leaves only this function, so tests call it inside ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void startTrace() {
        std::unique_ptr<platform::AppendLog> log;
        const platform::Status status = platform::AppendLog::open(tracePath(), log);
        ASSERT_TRUE(status.ok()) << status.reason;
        traced.traceTo(std::make_unique<Trace>(std::move(log), clock));
    }
    // The fake port that the next open gives, kept for the test.
    testkit::FakeSerialPort& radio() {
        auto port = std::make_unique<testkit::FakeSerialPort>(clock);
        // Moving the unique_ptr leaves the port where it is, so the reference holds until the
        // port's last owner lets go of it.
        testkit::FakeSerialPort& kept = *port;
        fake.next = std::move(port);
        return kept;
    }

    // Members are destroyed from the last up: line lets go of its port before traced drops the
    // trace that the port refers to, and the directory goes last.
    testkit::TestDirectory directory;
    platform::VirtualClock clock;
    testkit::FakeSerialPorts fake;
    TracedSerialPorts traced{fake};
    SerialLine line{clock};
};

TEST_F(TracedPortTest, EveryByteSentAndReceivedIsALineWithItsTime) {
    ASSERT_NO_FATAL_FAILURE(startTrace());
    testkit::FakeSerialPort& port = radio();
    port.arrive(microseconds(10000), microseconds(1250), {0x10, 0x20, 0xAB});
    clock.advance(microseconds(1000));
    ASSERT_TRUE(serialInit(line, traced, "/dev/ttyUSB0"));  // 6866 us of settle pause
    ASSERT_TRUE(serialSendByte(line, 0x5A));                // then a byte pause of 5492 us
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(serialReceiveByte(line).has_value());
    port.failWritesAfter(1);
    EXPECT_FALSE(serialSendByte(line, 0x01));

    // The times are cut to whole microseconds, so 1000 plus the pause of nearly 6866 shows as
    // 7865. All three bytes have arrived by the first read, so they share its time. The failed
    // 0x01 has no ">" line.
    EXPECT_EQ(traceText(),
              "1000 /dev/ttyUSB0 opened\n"
              "7865 /dev/ttyUSB0 > 5A\n"
              "13358 /dev/ttyUSB0 < 10\n"
              "13358 /dev/ttyUSB0 < 20\n"
              "13358 /dev/ttyUSB0 < AB\n"
              "13358 /dev/ttyUSB0 ! fake port is no longer connected\n");
    ASSERT_EQ(port.written().size(), 1u);  // the traced port passes everything on
    EXPECT_EQ(port.written()[0].byte, 0x5A);
}

TEST_F(TracedPortTest, APortThatCannotBeOpenedIsTracedWithWhy) {
    ASSERT_NO_FATAL_FAILURE(startTrace());
    // No port was prepared with radio(), so the open fails, before any pause has moved the clock
    // from 0.
    EXPECT_FALSE(serialInit(line, traced, "/dev/ttyS9"));
    EXPECT_EQ(line.failure.reason, "/dev/ttyS9 cannot be opened");
    EXPECT_EQ(traceText(), "0 /dev/ttyS9 ! /dev/ttyS9 cannot be opened\n");
}

TEST_F(TracedPortTest, WithoutATraceThePortsAreTheirOwnAndNothingIsWritten) {
    testkit::FakeSerialPort& port = radio();
    fake.presentDevices = {"/dev/ttyUSB0"};
    EXPECT_TRUE(traced.present("/dev/ttyUSB0"));
    EXPECT_FALSE(traced.present("/dev/ttyUSB1"));
    ASSERT_TRUE(serialInit(line, traced, "/dev/ttyUSB0"));
    // The same address shows that no wrapper was put around the port.
    EXPECT_EQ(line.port.get(), &port);
    EXPECT_FALSE(std::filesystem::exists(tracePath()));
}

}  // namespace
}  // namespace radiolink
