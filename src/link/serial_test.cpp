#include "link/serial.h"

#include <gtest/gtest.h>

#include "kit/fake_serial_port.h"

namespace radiolink {
namespace {

using platform::Nanoseconds;
using testkit::FakeSerialPort;

class SerialTest : public ::testing::Test {
  protected:
    // Sets the line up on a fake port; the clock then stands one settle pause on.
    FakeSerialPort& init() {
        auto port = std::make_unique<FakeSerialPort>(clock);
        FakeSerialPort& fake = *port;
        ports.next = std::move(port);
        EXPECT_TRUE(serialInit(line, ports, "/dev/ttyUSB0")) << line.failure.reason;
        return fake;
    }
    Nanoseconds ticks(double n) const {
        return Nanoseconds{static_cast<int64_t>(n * static_cast<double>(tick.count()))};
    }

    platform::VirtualClock clock;
    const Nanoseconds tick = clock.tickLength();
    testkit::FakeSerialPorts ports;
    SerialLine line{clock};
};

TEST_F(SerialTest, DetectsWhichOfTheTwoDevicesArePresent) {
    const struct {
        bool com1, com2;
        int16_t present;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
    for (const auto& c : cases) {
        ports.presentDevices.clear();
        if (c.com1) ports.presentDevices.insert("/dev/ttyS0");
        if (c.com2) ports.presentDevices.insert("/dev/ttyS1");
        radio::SessionState session;
        detectPorts("/dev/ttyS0", "/dev/ttyS1", ports, session);
        EXPECT_EQ(session.comPortsPresent, c.present) << c.com1 << c.com2;
        EXPECT_TRUE(ports.opened.empty());
    }
}

TEST_F(SerialTest, PausesAreFractionsOfTheTickWhateverTheProcessor) {
    EXPECT_NEAR(bytePause(clock).count() / 1e6, 5.4925, 0.0001);
    EXPECT_NEAR(settlePause(clock).count() / 1e6, 6.8657, 0.0001);
    platform::VirtualClock coarse(Nanoseconds{1000000});
    EXPECT_EQ(bytePause(coarse), Nanoseconds{100000});
}

TEST_F(SerialTest, InitOpensTheDeviceAndSettles) {
    init();
    EXPECT_EQ(ports.opened, std::vector<std::string>{"/dev/ttyUSB0"});
    EXPECT_EQ(clock.now(), settlePause(clock));

    // A device that cannot be opened leaves the line without a port and says why.
    EXPECT_FALSE(serialInit(line, ports, "/dev/ttyUSB1"));
    EXPECT_EQ(line.port, nullptr);
    EXPECT_NE(line.failure.reason.find("/dev/ttyUSB1"), std::string::npos);
}

TEST_F(SerialTest, EachByteGoesOnePauseAfterThePreviousWriteReturned) {
    FakeSerialPort& fake = init();
    const Nanoseconds settled = clock.now();
    for (uint8_t b : {0x10, 0x20, 0x30}) ASSERT_TRUE(serialSendByte(line, b));
    clock.advance(std::chrono::milliseconds(3));  // a slow caller between two bytes
    ASSERT_TRUE(serialSendByte(line, 0x41));

    const Nanoseconds pause = bytePause(clock);
    const auto& w = fake.written();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].at, settled);
    EXPECT_EQ(w[1].at - w[0].at, pause);
    EXPECT_EQ(w[2].at - w[1].at, pause);
    EXPECT_EQ(w[3].at - w[2].at, pause + std::chrono::milliseconds(3));
    EXPECT_EQ(clock.now() - w[3].at, pause);  // the pause follows the last byte too
    EXPECT_EQ(w[3].byte, 0x41);
}

TEST_F(SerialTest, AFailingDeviceIsReportedWhileSending) {
    FakeSerialPort& fake = init();
    fake.failWritesAfter(2);
    EXPECT_TRUE(serialSendByte(line, 1));
    EXPECT_TRUE(serialSendByte(line, 2));
    EXPECT_FALSE(serialSendByte(line, 3));
    EXPECT_FALSE(line.failure.reason.empty());
}

TEST_F(SerialTest, StartIsThreeBytesInARow) {
    const struct {
        std::vector<uint8_t> stream;
        bool accepted;
        uint8_t next;  // the byte that follows the accepted start
    } cases[] = {
        {{0x10, 0x20, 0x30, 0x41}, true, 0x41},
        {{0x10, 0x20, 0x31, 0x45, 0x50, 0x10, 0x20, 0x30, 0x46}, true, 0x46},
        {{0x55, 0x20, 0x30, 0x20, 0x30}, false, 0},  // no 0x10 before 0x20 0x30
        {{0x10, 0x30, 0x20, 0x30}, false, 0},
        // A wrong byte, even 0x10, goes back to waiting for 0x10.
        {{0x10, 0x20, 0x10, 0x20, 0x30}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stream));
        FakeSerialPort& fake = init();
        fake.arrive(clock.now() + ticks(3), bytePause(clock), c.stream);
        ASSERT_EQ(serialWaitForStart(line), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(serialReceiveByte(line), std::optional<uint8_t>(c.next));
        }
    }
}

TEST_F(SerialTest, StartWaitGivesUpAfter501TickChanges) {
    const struct {
        double startsAt;  // ticks from the beginning of the wait
        double completesAt;
        bool accepted;
    } cases[] = {
        {0.25, 0.25, false},  // silent line: the wait begins a quarter tick in
        {0, 0, false},        // silent line, beginning on a tick edge
        {0, 500.95, true},    // the start completes just before the 501st change
        {0, 501.05, false},   // and just after it
        {0.5, 500.95, true},  // beginning mid-tick moves no tick edge
        {0.5, 501.05, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startsAt << " " << c.completesAt);
        FakeSerialPort& fake = init();
        clock.sleepUntil(ticks(static_cast<double>(clock.ticks() + 1)));  // onto a tick edge
        const int64_t begin = clock.ticks();
        clock.advance(ticks(c.startsAt));
        if (c.completesAt > 0) {
            // Bytes that are no start keep arriving every tick and never reset the count.
            std::vector<uint8_t> noise(500, 0x55);
            fake.arrive(clock.now(), tick, noise);
            fake.arrive(ticks(static_cast<double>(begin) + c.completesAt) - 2 * bytePause(clock),
                        bytePause(clock), {0x10, 0x20, 0x30});
        }
        const bool accepted = serialWaitForStart(line);
        EXPECT_EQ(accepted, c.accepted);
        if (!accepted) {
            EXPECT_EQ(clock.ticks() - begin, 501);
        }
        EXPECT_TRUE(line.failure.ok());
    }
}

TEST_F(SerialTest, ByteWaitGivesUpAfter101TickChanges) {
    FakeSerialPort& fake = init();
    clock.sleepUntil(ticks(static_cast<double>(clock.ticks() + 1)));
    int64_t begin = clock.ticks();
    fake.arrive(ticks(static_cast<double>(begin) + 100.9), tick, {0x00});
    EXPECT_EQ(serialReceiveByte(line), std::optional<uint8_t>(0x00));  // a received 0 is data

    begin = clock.ticks();  // now nine tenths into a tick
    EXPECT_EQ(serialReceiveByte(line), std::nullopt);
    EXPECT_EQ(clock.ticks() - begin, 101);
}

TEST_F(SerialTest, WhatArrivedBeforeTheWaitAndAfterTheReadIsDropped) {
    FakeSerialPort& fake = init();
    fake.arrive(clock.now(), bytePause(clock), {0x10, 0x20, 0x30});  // while at the prompt
    clock.advance(tick);
    const Nanoseconds waitBegins = clock.now();
    fake.arrive(waitBegins + tick, bytePause(clock), {0x10, 0x20, 0x30, 0x41, 0x52, 0x43});
    ASSERT_TRUE(serialWaitForStart(line));
    EXPECT_EQ(clock.now(), waitBegins + tick + 2 * bytePause(clock));
    clock.advance(ticks(1));
    serialEndRead(line);
    EXPECT_EQ(serialReceiveByte(line), std::nullopt);
}

}  // namespace
}  // namespace radiolink
