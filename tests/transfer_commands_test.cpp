// The program, read and verify subcommands of the real binary, against the
// simulated radio program on its pseudo-terminal.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/test_directory.h"
#include "kit/transfer_test_data.h"
#include "link/serial.h"
#include "link/transfers.h"
#include "platform/clock.h"
#include "platform/pseudo_terminal.h"
#include "platform/termios_serial.h"
#include "radio/data_file.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace {

namespace fs = std::filesystem;

using Result = testkit::RunResult;
using Arguments = std::vector<std::string>;

// Runs the built binary as a user would and checks its exit status, its two output streams and the
// files it leaves. For a transfer, startSimulatedRadio writes a memory file, launches the
// simulator and returns the path it prints; run then gets that path as the value of --port, so the
// simulator has to come first. Tests of refusals need no simulator and pass ports that cannot be
// opened, or the port named sim. Expected bytes and texts come from the same radio functions that
// prepare the input, such as buildRadioImage and dataFileText.
class TransferCommandsTest : public testing::Test {
  protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A file that does not exist gives an empty string, not an error, so the polling loops can
    // call this before the simulator has written anything.
    static std::string readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the binary in the test directory with the arguments.
    Result run(const Arguments& args) const { return testkit::runZorvin(args, dir_.path()); }

    // Starts the simulated radio with the given memory; returns its line.
    std::string startSimulatedRadio(const radio::RadioImage& memory) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the simulator is started and loads it.
        std::ofstream(path("memory.bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(memory.data()), memory.size());
        // The simulator's standard output lands in the file "line" and its log in "sim.log", both
        // in the test directory, where the tests read them back.
        sim_.emplace(ZORVIN_SIM_BINARY, Arguments{path("memory.bin")}, dir_.path(), "line",
                     "sim.log");
        if (!sim_->started()) return "";
        // Polls for about 5 seconds at most (500 times 10 ms). The path counts only once its
        // newline is there, since a read in the middle of a write could return part of it. On a
        // timeout the result is empty, which callers must check before using it as a port.
        for (int i = 0; i < 500; ++i) {
            const std::string line = readFile(path("line"));
            if (line.find('\n') != std::string::npos) return line.substr(0, line.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }

    // Has to stay declared before sim_: members are destroyed in reverse order.
    testkit::TestDirectory dir_;
    std::optional<testkit::BackgroundBinary> sim_;  // ended before its directory goes
};

TEST_F(TransferCommandsTest, ReadSavesWhatTheRadioHolds) {
    const radio::RadioData data = testkit::transferTestData();
    const std::string line = startSimulatedRadio(radio::buildRadioImage(data));
    ASSERT_FALSE(line.empty());
    const Result r = run({"read", "--port", line, "-o", path("read.dat")});
    EXPECT_EQ(r.status, 0) << r.err;
    // The exact comparison relies on test data that survives the way into an image and back
    // unchanged; the frequencies of dataToVerify would not.
    EXPECT_EQ(readFile(path("read.dat")), radio::dataFileText(data));
}

TEST_F(TransferCommandsTest, ReadTracesEveryByteItReceivesWithItsTime) {
    const radio::RadioData data = testkit::transferTestData();
    const std::string line = startSimulatedRadio(radio::buildRadioImage(data));
    ASSERT_FALSE(line.empty());
    const Result r =
        run({"read", "--port", line, "-o", path("read.dat"), "--trace", path("trace.txt")});
    ASSERT_EQ(r.status, 0) << r.err;

    // The run's header, the port opened, then the radio's bytes: what came
    // before its start too, and last the 256 bytes of the stream that the
    // Read took.
    std::istringstream trace(readFile(path("trace.txt")));
    std::string header;
    std::getline(trace, header);
    // regex_match has to cover the whole header, so it must end with the port: the -o and --trace
    // arguments of this run do not appear in it.
    EXPECT_TRUE(
        std::regex_match(header, std::regex("# [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} [-+][0-9]{4} "
                                            "zorvin [0-9.]+ read --port " +
                                            line)))
        << header;
    std::vector<std::string> events;
    // Lies below any time counted from zero, so the first event passes. Equal times pass too; a
    // step backwards fails.
    long long previous = -1;
    for (std::string text; std::getline(trace, text);) {
        std::istringstream fields(text);
        long long micros = -1;
        std::string device;
        fields >> micros >> device;
        EXPECT_EQ(device, line) << text;
        EXPECT_GE(micros, previous) << text;
        previous = micros;
        std::string event;
        // Skips the blank after the device, then takes the rest of the line, because an event can
        // contain a space: "< 41" would be cut to "<" by another >>.
        std::getline(fields >> std::ws, event);
        events.push_back(event);
    }
    // Strictly greater, to leave room for the "opened" event besides the stream. It also keeps the
    // unsigned subtraction below from wrapping around on a short trace.
    ASSERT_GT(events.size(), static_cast<size_t>(radiolink::readStreamLength));
    EXPECT_EQ(events.front(), "opened");
    const radio::WireStream wire = radio::encodeImageForWire(radio::buildRadioImage(data));
    // Counted from the end, as the number of bytes before the stream varies: with 300 events the
    // stream starts at index 44.
    const size_t first = events.size() - radiolink::readStreamLength;
    for (size_t i = 0; i < static_cast<size_t>(radiolink::readStreamLength); ++i) {
        // The text takes four characters and the terminating zero, so 8 is enough; a byte of 10
        // becomes "< 0A".
        char expected[8];
        std::snprintf(expected, sizeof expected, "< %02X", wire[i]);
        ASSERT_EQ(events[first + i], expected) << "stream byte " << i;
    }
}

TEST_F(TransferCommandsTest, ProgramReportsEachPortThatCannotBeOpenedAndFails) {
    std::ofstream(path("radio.dat"), std::ios::binary)
        << radio::dataFileText(testkit::transferTestData());
    const std::string missing = path("no-such-device");
    // The two ports fail for different reasons: the first path does not exist, the second exists
    // but is no serial port. The failure of the first must not keep the second from being tried.
    const Result r = run({"program", path("radio.dat"), "--port", missing, "--port", "/dev/null",
                          "--trace", path("trace.txt")});
    EXPECT_EQ(r.status, 1);
    const std::string prefix = "zorvin program: ";
    // Compares the whole error output, so the messages must also come in the order of the --port
    // options, with nothing between them.
    EXPECT_EQ(r.err, prefix + "Programming the radios on " + missing + " and /dev/null...\n" +
                         prefix + missing + ": " + missing + " does not exist\n" + prefix +
                         "/dev/null: /dev/null is not a serial port\n");
    const std::string trace = readFile(path("trace.txt"));
    // The search begins at the blank before the device, which leaves out the time in front of it,
    // as that differs from run to run.
    EXPECT_NE(trace.find(" " + missing + " ! " + missing + " does not exist\n"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find(" /dev/null ! /dev/null is not a serial port\n"), std::string::npos)
        << trace;
}

TEST_F(TransferCommandsTest, TheSimulatedRadioKeepsWhatItReceivesInItsFile) {
    // The simulator starts with a value-initialised image, not the one sent below, so a later
    // match of the file shows that the sent image was stored.
    const std::string line = startSimulatedRadio(radio::RadioImage{});
    ASSERT_FALSE(line.empty());
    const radio::RadioImage image = radio::buildRadioImage(testkit::transferTestData());

    // One pass of a Program stream, at the real pace.
    platform::MonotonicClock clock;
    platform::TermiosSerialPorts ports(clock, dir_.path().string());
    radiolink::SerialLine serial(clock);
    ASSERT_TRUE(radiolink::serialInit(serial, ports, line)) << serial.failure.reason;
    for (uint8_t b : radio::encodeImageForWire(image)) {
        ASSERT_TRUE(radiolink::serialSendByte(serial, b)) << serial.failure.reason;
    }
    const std::string expected(image.begin(), image.end());
    // The simulator is another process and stores the image in its own time, so this waits up to
    // about 2 seconds. It replaces the file by renaming, so a read does not meet a half-written
    // image.
    for (int i = 0; i < 200 && readFile(path("memory.bin")) != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(readFile(path("memory.bin")), expected);
    const std::string log = readFile(path("sim.log"));
    EXPECT_NE(log.find("a Program stream begins"), std::string::npos) << log;
    EXPECT_NE(log.find("block 15 received"), std::string::npos) << log;
    EXPECT_NE(log.find("image stored"), std::string::npos) << log;
}

// A data set whose frequencies a Read gives back rounded.
radio::RadioData dataToVerify() {
    radio::RadioData data = testkit::transferTestData();
    data.channel(5).rxFrequency = 450.00625;  // read back as 450.0063
    // Read back as 455.0063, which is the old value in the TX Frequency line that
    // VerifyPrintsEachDifferenceOfTheRadio expects.
    data.channel(5).txFrequency = 455.00625;
    return data;
}

TEST_F(TransferCommandsTest, VerifyFindsTheRadioHoldingTheFile) {
    const radio::RadioData data = dataToVerify();
    std::ofstream(path("fleet.dat"), std::ios::binary) << radio::dataFileText(data);
    const std::string line = startSimulatedRadio(radio::buildRadioImage(data));
    ASSERT_FALSE(line.empty());
    const Result r = run({"verify", path("fleet.dat"), "--port", line});
    EXPECT_EQ(r.status, 0) << r.err;
    // Standard output is kept for differences; the message of success goes to standard error.
    // Empty output here also shows that the rounding of channel 5 does not count as a difference.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("The radio on " + line + " holds the data of " + path("fleet.dat")),
              std::string::npos)
        << r.err;
}

TEST_F(TransferCommandsTest, VerifyPrintsEachDifferenceOfTheRadio) {
    // This is the radio's side; the file gets the unchanged dataToVerify. Exactly three values
    // differ.
    radio::RadioData held = dataToVerify();
    held.common.txInhibitSeconds = 20;
    held.channel(3).busyLockout = radio::Switch::On;
    held.channel(5).txFrequency = 455.0125;
    const std::string line = startSimulatedRadio(radio::buildRadioImage(held));
    ASSERT_FALSE(line.empty());
    std::ofstream(path("fleet.dat"), std::ios::binary) << radio::dataFileText(dataToVerify());
    const Result r = run({"verify", path("fleet.dat"), "--port", line});
    EXPECT_EQ(r.status, 1);
    // Each line gives the file's value, then the radio's, with the common settings before the
    // channels. Channel 5 has no RX Frequency line although its value is rounded in the radio.
    EXPECT_EQ(r.out,
              "TX Inhibit Time: 10 -> 20\n"
              "channel 3: Busy Lockout: OFF -> ON\n"
              "channel 5: TX Frequency: 455.0063 -> 455.0125\n");
    EXPECT_NE(r.err.find("zorvin verify: " + path("fleet.dat") + ": the radio on " + line +
                         " holds other data\n"),
              std::string::npos)
        << r.err;
}

TEST_F(TransferCommandsTest, RefusesWhatCannotBeTransferred) {
    radio::RadioData empty;
    radio::SessionState session;
    // After the reset no channel is programmed, which program refuses with status 3 but verify
    // with status 1.
    radio::resetRadioData(empty, session);
    std::ofstream(path("empty.dat"), std::ios::binary) << radio::dataFileText(empty);
    std::ofstream(path("other.txt")) << "hello\n";
    std::ofstream(path("radio.dat"), std::ios::binary)
        << radio::dataFileText(testkit::transferTestData());
    // The directory "no" is never created, so opening the trace file has to fail.
    const std::string noTrace = path("no/trace.txt");
    std::ofstream(path("full.dat"), std::ios::binary)
        << radio::dataFileText(testkit::transferTestData());
    // Status 2 stands for a wrong command line, 3 for program with a file without channels, and 1
    // for the other failures. The command line is checked before the file's content: empty.dat
    // without a port gives 2, not 3.
    const struct {
        Arguments args;
        int status;
        std::string says;
    } cases[] = {
        {{"program", "--port", "sim"}, 2, "zorvin program: missing FILE"},
        {{"program", path("empty.dat")}, 2, "zorvin program: missing --port DEVICE"},
        {{"read", "-o", path("x.dat")}, 2, "zorvin read: missing --port DEVICE"},
        {{"read", "--port", "sim"}, 2, "zorvin read: missing -o FILE.DAT"},
        {{"program", path("empty.dat"), "--port", "sim"},
         3,
         "At least one channel must be programmed"},
        {{"program", path("other.txt"), "--port", "sim"},
         1,
         "This is not data file of ZORVIN radio"},
        {{"program", path("missing.dat"), "--port", "sim"}, 1, "No such file"},
        {{"read", "--port", path("no-such-device"), "-o", path("x.dat")}, 1, "does not exist"},
        {{"read", "--port", "/dev/null", "-o", path("x.dat")}, 1, "is not a serial port"},
        {{"program", path("radio.dat"), "--port", "sim", "--port", "sim"},
         2,
         "port sim given twice"},
        {{"read", "--port", "sim", "-o", path("x.dat"), "--trace", noTrace},
         1,
         "zorvin read: Cannot write " + noTrace + ": No such file or directory"},
        {{"program", path("radio.dat"), "--port", "sim", "--trace", noTrace},
         1,
         "zorvin program: Cannot write " + noTrace + ": No such file or directory"},
        {{"verify", "--port", "sim"}, 2, "missing FILE"},
        {{"verify", path("empty.dat")}, 2, "missing --port DEVICE"},
        {{"verify", path("empty.dat"), "--port", "sim"},
         1,
         "At least one channel must be programmed"},
        {{"verify", path("other.txt"), "--port", "sim"},
         1,
         "This is not data file of ZORVIN radio"},
        {{"verify", path("full.dat"), "--port", "/dev/null"}, 1, "is not a serial port"},
        {{"verify", path("full.dat"), "--port", "sim"}, 1, "the radio on sim holds other data"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << testing::PrintToString(c.args) << "\n" << r.err;
        // Looks for a part of the error output only, and EXPECT lets the remaining cases run after
        // a failure.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << testing::PrintToString(c.args) << "\n"
                                                         << r.err;
    }
    // Several of the failing reads name x.dat as their output; none may leave it behind.
    EXPECT_FALSE(fs::exists(path("x.dat")));
}

TEST_F(TransferCommandsTest, APortThatAnotherProgramHoldsIsRefused) {
    platform::MonotonicClock clock;
    std::unique_ptr<platform::PseudoTerminal> pty;
    const platform::Status made = platform::openPseudoTerminal(clock, pty);
    ASSERT_TRUE(made.ok()) << made.reason;
    platform::TermiosSerialPorts ports(clock, dir_.path().string());
    // Lives until the end of the test, so the port is still held while the program tries to open
    // it.
    std::unique_ptr<platform::SerialPort> held;
    const platform::Status opened = ports.open(pty->slavePath(), held);
    ASSERT_TRUE(opened.ok()) << opened.reason;

    // This process's lock file is not where the program looks; the device's
    // advisory lock tells it.
    const Result r = run({"read", "--port", pty->slavePath(), "-o", path("x.dat")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zorvin read: " + pty->slavePath() + " is in use by another program\n");
    EXPECT_FALSE(fs::exists(path("x.dat")));
}

}  // namespace
