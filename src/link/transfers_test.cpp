/*
 * Runs programRadio() and readRadio() over fake ports on a virtual clock, so that bytes and their
 * times can be compared exactly. The fixture shares one clock, line and data set among the steps
 * of a test: init() puts a fresh port behind the line, then a Read test queues the radio's bytes
 * with arrive() before it reads, and a Program test looks at written() afterwards. Data sets are
 * compared through their data file text. Tests near the end put a simulated radio over the same
 * ports, so that what a Program sends is what a later Read receives.
 */
#include "link/transfers.h"

#include <gtest/gtest.h>

#include "kit/fake_serial_port.h"
#include "kit/test_directory.h"
#include "kit/transfer_test_data.h"
#include "link/simulated_port.h"
#include "platform/file_system.h"
#include "radio/data_file.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace radiolink {
namespace {

using platform::Nanoseconds;
using testkit::FakeSerialPort;

class TransferTest : public ::testing::Test {
  protected:
    // programRadio() reads referenceFrequency and requires the programming data check to have
    // succeeded. A fatal failure here keeps the body of the test from running on data without one.
    void SetUp() override { ASSERT_GT(data.referenceFrequency, 0); }

    // Puts a new fake port behind the line and returns it for queuing input or counting output.
    // Ownership goes to the ports, so the reference is taken before the move. The set-up is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    FakeSerialPort& init() {
        auto port = std::make_unique<FakeSerialPort>(clock);
        FakeSerialPort& fake = *port;
        ports.next = std::move(port);
        EXPECT_TRUE(serialInit(line, ports, "/dev/ttyUSB0")) << line.failure.reason;
        return fake;
    }

    // A data set unlike the radio's, to show what a Read changes.
    static radio::RadioData before() {
        radio::RadioData other;
        other.band = radio::Band::Vhf;
        other.channel(2).rxFrequency = 150.0;
        other.common.batterySaveOnMs = 500;
        return other;
    }

    // Declared ahead of line, whose initializer uses it: members are initialized in the order of
    // their declaration.
    platform::VirtualClock clock;
    testkit::FakeSerialPorts ports;
    SerialLine line{clock};
    radio::RadioData data = testkit::transferTestData();
    radio::SessionState session;
};

// One pass is 16 blocks of 35 bytes, 560 in all, so 100 passes make 56000 bytes and 1600 progress
// calls.
TEST_F(TransferTest, ProgramSends100PassesOfTheWireFormAtTheBytePause) {
    FakeSerialPort& fake = init();
    std::vector<std::pair<int, int>> progress;
    TransferHooks hooks;
    hooks.progress = [&](int pass, int block) { progress.emplace_back(pass, block); };
    hooks.escPressed = [] { return false; };
    const radio::RadioData copy = data;

    EXPECT_EQ(programRadio(data, line, hooks), ProgramOutcome::Sent);

    const radio::WireStream wire = radio::encodeImageForWire(radio::buildRadioImage(data));
    const auto& w = fake.written();
    ASSERT_EQ(w.size(), 100u * 560u);
    // The index runs on through all passes, so the pause is also checked between blocks and
    // between passes, where no extra gap may appear. ASSERT ends the test at the first difference
    // rather than reporting thousands.
    for (size_t i = 0; i < w.size(); ++i) {
        ASSERT_EQ(w[i].byte, wire[i % 560]) << i;
        if (i > 0) {
            ASSERT_EQ(w[i].at - w[i - 1].at, bytePause(clock)) << i;
        }
    }
    ASSERT_EQ(progress.size(), 1600u);
    EXPECT_EQ(progress.front(), std::make_pair(1, 1));
    // Calls 0 to 15 belong to pass 1, so call 16 is the first block of pass 2.
    EXPECT_EQ(progress[16], std::make_pair(2, 1));
    EXPECT_EQ(progress.back(), std::make_pair(100, 16));
    EXPECT_EQ(radio::dataFileText(data), radio::dataFileText(copy));
}

// Esc is looked for once after each block, so the number of looks equals the number of blocks
// sent. With 17 looks, the whole first pass and block 1 of the second go out: 17 times 35 is 595
// bytes.
TEST_F(TransferTest, EscStopsAfterTheBlockInProgress) {
    for (int checks : {1, 2, 17}) {
        FakeSerialPort& fake = init();
        int looked = 0;
        TransferHooks hooks;
        hooks.escPressed = [&] { return ++looked == checks; };
        EXPECT_EQ(programRadio(data, line, hooks), ProgramOutcome::Aborted);
        EXPECT_EQ(fake.written().size(), 35u * static_cast<size_t>(checks));
        EXPECT_EQ(looked, checks);
    }
}

// The limit falls inside a block: 1000 bytes are one pass of 560, 12 blocks of 35 and 20 bytes of
// block 13. The empty hooks also show that programRadio() works without either callback.
TEST_F(TransferTest, AFailingDeviceIsNoSuccess) {
    FakeSerialPort& fake = init();
    fake.failWritesAfter(1000);
    EXPECT_EQ(programRadio(data, line, {}), ProgramOutcome::DeviceFailed);
    EXPECT_EQ(fake.written().size(), 1000u);
    EXPECT_FALSE(line.failure.reason.empty());
}

TEST_F(TransferTest, ReadAppliesWhatTheRadioSends) {
    FakeSerialPort& fake = init();
    const radio::WireStream wire = radio::encodeImageForWire(radio::buildRadioImage(data));
    // The last two bytes match the start but the first does not, so the wait must skip these three
    // and match the real start one tick later.
    fake.arrive(clock.now() + clock.tickLength() * 3, bytePause(clock), {0x55, 0x20, 0x30});
    fake.arrive(clock.now() + clock.tickLength() * 4, bytePause(clock), {wire.begin(), wire.end()});
    radio::RadioData read = before();
    session.currentChannel = 5;
    int last = 0;
    TransferHooks hooks;
    hooks.progress = [&](int done, int total) {
        // The three start bytes are taken by the wait and not reported. The first byte received
        // after them is entry 4, and each later call adds one up to 256, although the radio sends
        // 560.
        EXPECT_EQ(done, last == 0 ? 4 : last + 1);
        EXPECT_EQ(total, 256);
        last = done;
    };

    ASSERT_EQ(readRadio(read, session, line, hooks), ReadOutcome::Received);
    EXPECT_EQ(radio::dataFileText(read), radio::dataFileText(data));
    EXPECT_EQ(read.referenceFrequency, data.referenceFrequency);
    EXPECT_EQ(session.currentChannel, 1);
    EXPECT_EQ(last, 256);
}

// Covers both ways of running out of time: no start within the wait, and a stream that breaks off
// after the start. In each case the data set and the current channel must stay as they were, since
// the image is applied only after the last byte has come.
TEST_F(TransferTest, AReadThatFailsLeavesTheDataAsTheyWere) {
    const radio::WireStream wire = radio::encodeImageForWire(radio::buildRadioImage(data));
    const struct {
        const char* radio;
        std::vector<uint8_t> sends;
        bool started;  // the start was received: one byte time-out ends the Read
    } cases[] = {
        {"silent", {}, false},
        {"stalls after the start", {0x10, 0x20, 0x30}, true},
        {"stops in block 4", {wire.begin(), wire.begin() + 120}, true},
        {"sends no start, only its later blocks", {wire.begin() + 35, wire.end()}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        FakeSerialPort& fake = init();
        const int64_t begin = clock.ticks();
        fake.arrive(clock.now() + bytePause(clock), bytePause(clock), c.sends);
        // The first byte comes one pause from now and the others one pause apart, so byte n
        // arrives after n pauses. This is worked out before the Read, which moves the clock.
        const int64_t lastByte =
            (clock.now() + bytePause(clock) * static_cast<int64_t>(c.sends.size())) /
            clock.tickLength();
        radio::RadioData read = before();
        const std::string unchanged = radio::dataFileText(read);
        session.currentChannel = 5;
        EXPECT_EQ(readRadio(read, session, line, {}), ReadOutcome::CommunicationFailed);
        EXPECT_EQ(radio::dataFileText(read), unchanged);
        EXPECT_EQ(session.currentChannel, 5);
        // After a start, the time-out counts from the last byte received. Without one it counts
        // from the beginning of the wait, and the bytes of the later blocks do not prolong it.
        EXPECT_EQ(clock.ticks(), c.started ? lastByte + 101 : begin + 501);
    }
}

// Each case spoils one place in an otherwise whole stream, from the first entry checked, 3, to the
// last one read, 255. Positions count from 0, so block 2 begins at 35.
TEST_F(TransferTest, AByteThatDoesNotFitItsPlaceEndsTheReadAsAFailure) {
    const radio::WireStream wire = radio::encodeImageForWire(radio::buildRadioImage(data));
    const struct {
        const char* fault;
        int position;  // of the first byte that does not fit
        int byte;      // what arrives there instead; -1: the byte is lost
    } cases[] = {
        {"the first byte after the start untagged", 3, 0x02},
        {"block 2 with the address of block 3", 36, 0x22},
        {"noise in the middle", 140, 0x0D},
        {"a lost byte shifts the rest", 100, -1},
        {"the last byte read tagged as a high nibble", 255, 0x40 | (wire[255] & 0x0F)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<uint8_t> sends(wire.begin(), wire.end());
        if (c.byte < 0) {
            // Later bytes move up by one, so entry 101 arrives at place 100 and is the first that
            // does not fit.
            sends.erase(sends.begin() + c.position);
        } else {
            sends[c.position] = static_cast<uint8_t>(c.byte);
        }
        FakeSerialPort& fake = init();
        fake.arrive(clock.now() + bytePause(clock), bytePause(clock), sends);
        radio::RadioData read = before();
        const std::string unchanged = radio::dataFileText(read);
        session.currentChannel = 5;
        int taken = 3;  // the start; the hook reports from entry 4 on
        TransferHooks hooks;
        hooks.progress = [&](int done, int) { taken = done; };

        EXPECT_EQ(readRadio(read, session, line, hooks), ReadOutcome::CommunicationFailed);
        // The hook reports i + 1 after storing entry i, so a fault at place 140 leaves 140 as the
        // last report. A fault at place 3 comes before any report and leaves the initial 3.
        EXPECT_EQ(taken, c.position);  // every byte before the wrong one was taken
        // A wrong byte fails the Read but is no failure of the device, so the line holds no
        // reason.
        EXPECT_TRUE(line.failure.ok()) << line.failure.reason;
        EXPECT_EQ(radio::dataFileText(read), unchanged);
        EXPECT_EQ(session.currentChannel, 5);
    }
}

TEST_F(TransferTest, TheSimulatedRadioKeepsWhatWasProgrammedForTheNextRead) {
    const radio::RadioImage blank{};
    PortsWithSimulatedRadio withSim(ports, clock, blank, platform::systemFileSystem);
    EXPECT_TRUE(withSim.present("sim"));
    EXPECT_FALSE(withSim.present("/dev/ttyUSB0"));

    ASSERT_TRUE(serialInit(line, withSim, "sim"));
    int blocks = 0;
    TransferHooks hooks;
    hooks.escPressed = [&] {
        // A program held up between two blocks is still sending one stream.
        if (blocks == 8) clock.advance(clock.tickLength() * 3);
        return ++blocks == 20;  // the radio needs 16 of them
    };
    EXPECT_EQ(programRadio(data, line, hooks), ProgramOutcome::Aborted);
    EXPECT_EQ(withSim.radio().memory(), radio::buildRadioImage(data));

    // The line is set up again on the same ports object, which holds the radio's memory between
    // the two transfers.
    ASSERT_TRUE(serialInit(line, withSim, "sim"));
    radio::RadioData read = before();
    ASSERT_EQ(readRadio(read, session, line, {}), ReadOutcome::Received);
    EXPECT_EQ(radio::dataFileText(read), radio::dataFileText(data));
}

// The inner scope ends the first ports object, so the Read further down can get the image only
// from the file.
TEST_F(TransferTest, TheSimulatedRadioOfAFileKeepsWhatWasProgrammedBeyondItsPorts) {
    testkit::TestDirectory dir;
    const std::string device = "sim:" + (dir / "radio.img").string();
    {
        PortsWithSimulatedRadio withSim(ports, clock, {}, platform::systemFileSystem);
        EXPECT_TRUE(withSim.present(device));
        ASSERT_TRUE(serialInit(line, withSim, device)) << line.failure.reason;
        int blocks = 0;
        TransferHooks hooks;
        hooks.escPressed = [&] { return ++blocks == 16; };
        EXPECT_EQ(programRadio(data, line, hooks), ProgramOutcome::Aborted);
    }
    const radio::RadioImage image = radio::buildRadioImage(data);
    // The file is the bare image, byte for byte, with nothing before or after it.
    EXPECT_EQ(dir.contents("radio.img"), std::string(image.begin(), image.end()));

    // As a later run of the program would find it.
    PortsWithSimulatedRadio later(ports, clock, {}, platform::systemFileSystem);
    SerialLine reading(clock);
    ASSERT_TRUE(serialInit(reading, later, device)) << reading.failure.reason;
    radio::RadioData read = before();
    ASSERT_EQ(readRadio(read, session, reading, {}), ReadOutcome::Received);
    EXPECT_EQ(radio::dataFileText(read), radio::dataFileText(data));
    EXPECT_EQ(later.radio().memory(), radio::RadioImage{});  // "sim" stays apart
}

// Two causes are tried: a file that is no radio memory, and a path whose directory does not exist.
// Both must be told when the port is opened, before any transfer.
TEST_F(TransferTest, ASimulatedRadioWhoseFileCannotBeUsedFailsToOpenNamingTheDevice) {
    testkit::TestDirectory dir;
    dir.write("FLEET.DAT", "a data file, not a radio memory");
    PortsWithSimulatedRadio withSim(ports, clock, {}, platform::systemFileSystem);
    for (const std::string& device :
         {"sim:" + (dir / "FLEET.DAT").string(), "sim:" + (dir / "missing/radio.img").string()}) {
        EXPECT_FALSE(serialInit(line, withSim, device));
        EXPECT_EQ(line.failure.subject, device);
        // rfind() from position 0 can match only at the beginning, so this asks whether the reason
        // starts with the device's name.
        EXPECT_EQ(line.failure.reason.rfind(device + ": ", 0), 0u) << line.failure.reason;
    }
}

}  // namespace
}  // namespace radiolink
