// Program and Read over a real pseudo-terminal pair, the simulated radio on the
// controlling side and the driver on the other, on a clock of 20 ms ticks so
// that the time-outs pass quickly. The simulated radio takes only a pause of
// simulatedRadioQuietTicks as the end of a stream, which leaves room for a
// loaded machine's scheduling delays.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/test_directory.h"
#include "kit/transfer_test_data.h"
#include "link/simulated_radio_line.h"
#include "link/transfers.h"
#include "platform/pseudo_terminal.h"
#include "platform/termios_serial.h"
#include "radio/data_file.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace radiolink {
namespace {

// The test thread drives one end of a pseudo-terminal through a SerialLine while a second thread
// serves the simulated radio on the other, and the tests compare what ends up on either side. A
// test sets any extra hook first, then calls startRadio and openLine, then transfers. Images that
// the radio stores come back through stored, which both threads touch and mutex guards. TearDown
// stops and joins the server thread, and has to run before startRadio can be called again.
class SerialLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const platform::Status status = platform::openPseudoTerminal(clock, pty);
        ASSERT_NE(pty, nullptr) << status.reason;
        ASSERT_GT(data.referenceFrequency, 0);
    }
    // The flag goes up before the join, which would otherwise wait for a thread that is still
    // serving. The joinable check lets this run with no thread started, as happens before the
    // first case of ReadTakesWhateverTheRadioSends.
    void TearDown() override {
        stop = true;
        if (server.joinable()) server.join();
    }

    void startRadio(const radio::RadioImage& memory, SendBehaviour behaviour) {
        radio.emplace(memory);
        hooks.stored = [this](const radio::RadioImage& image) {
            std::lock_guard lock(mutex);
            stored = image;
        };
        // behaviour is copied because the thread outlives this call; the members reached through
        // this last until TearDown has joined the thread.
        server = std::thread([this, behaviour] {
            serveSimulatedRadio(*pty, *radio, clock, behaviour, hooks, stop);
        });
    }

    // A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to end the test as well.
    void openLine() {
        ASSERT_TRUE(serialInit(line, ports, pty->slavePath())) << line.failure.reason;
    }

    platform::MonotonicClock clock{std::chrono::milliseconds(20)};
    testkit::TestDirectory lockDirectory;
    platform::TermiosSerialPorts ports{clock, lockDirectory.path().string()};
    std::unique_ptr<platform::PseudoTerminal> pty;
    SerialLine line{clock};
    radio::RadioData data = testkit::transferTestData();
    radio::SessionState session;

    std::optional<SimulatedRadio> radio;
    SimulatedRadioHooks hooks;
    std::atomic<bool> stop{false};
    std::thread server;
    std::mutex mutex;
    std::optional<radio::RadioImage> stored;
};

TEST_F(SerialLinkTest, ProgramLeavesTheRadioHoldingExactlyTheImage) {
    startRadio(radio::RadioImage{}, SendBehaviour::Normal);
    ASSERT_NO_FATAL_FAILURE(openLine());
    int blocks = 0;
    TransferHooks transfer;
    transfer.escPressed = [&] { return ++blocks == 64; };  // four passes
    EXPECT_EQ(programRadio(data, line, transfer), ProgramOutcome::Aborted);
    // Let the radio take what is still on its way.
    clock.sleepUntil(clock.now() + clock.tickLength() * 4);
    std::lock_guard lock(mutex);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, radio::buildRadioImage(data));
}

TEST_F(SerialLinkTest, APauseWithinAProgramStreamDoesNotBreakIt) {
    // A sender held up for a few ticks between two blocks, as a loaded
    // machine may hold it up, still delivers one stream.
    startRadio(radio::RadioImage{}, SendBehaviour::Normal);
    ASSERT_NO_FATAL_FAILURE(openLine());
    const radio::WireStream wire = radio::encodeImageForWire(radio::buildRadioImage(data));
    for (size_t i = 0; i < wire.size(); ++i) {
        // The pause of 3 ticks, 60 ms, falls exactly after the eighth whole block and has to stay
        // below simulatedRadioQuietTicks for the stream to count as one.
        if (i == 8 * radio::wireBlockSize) clock.sleepUntil(clock.now() + clock.tickLength() * 3);
        ASSERT_TRUE(serialSendByte(line, wire[i])) << line.failure.reason;
    }
    clock.sleepUntil(clock.now() + clock.tickLength() * 4);
    std::lock_guard lock(mutex);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, radio::buildRadioImage(data));
}

TEST_F(SerialLinkTest, TheRadiosLogEndsTheStreamWhenTheProgramClosesTheLine) {
    std::vector<std::string> log;
    hooks.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        // Keeps the text after the bracketed start of the log line: in "[x] image stored" the
        // bracket closes at 2, so the copy begins at 4 with "image stored".
        log.push_back(line.substr(line.find(']') + 2));
    };
    startRadio(radio::RadioImage{}, SendBehaviour::Normal);
    ASSERT_NO_FATAL_FAILURE(openLine());
    for (uint8_t b : radio::encodeImageForWire(radio::buildRadioImage(data))) {
        ASSERT_TRUE(serialSendByte(line, b)) << line.failure.reason;
    }
    line.port.reset();
    const auto closed = [&] {
        std::lock_guard lock(mutex);
        return !log.empty() && log.back() == "the program closed the line";
    };
    // closed holds the mutex only for each look, which lets the server thread append in between;
    // the count bounds the wait if the message does not come.
    for (int i = 0; i < 500 && !closed(); ++i)
        clock.sleepUntil(clock.now() + std::chrono::milliseconds(10));
    // closed has to be called before the lock below is taken, since one thread cannot lock a
    // std::mutex twice.
    ASSERT_TRUE(closed());
    std::lock_guard lock(mutex);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "the Program stream ended after 560 bytes");
}

TEST_F(SerialLinkTest, ReadTakesWhateverTheRadioSends) {
    const struct {
        SendBehaviour behaviour;
        bool received;
    } cases[] = {
        {SendBehaviour::Normal, true},
        {SendBehaviour::GarbageBeforeStart, true},
        {SendBehaviour::StallAfterStart, false},
        {SendBehaviour::Silent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        TearDown();
        // Cleared only after the old thread is joined; left set, it would tell the new server to
        // stop at once.
        stop = false;
        startRadio(radio::buildRadioImage(data), c.behaviour);
        ASSERT_NO_FATAL_FAILURE(openLine());
        radio::RadioData read;
        // A recognisable starting content: a Read that gets nothing has to leave it byte for byte
        // as recorded in before.
        read.band = radio::Band::Vhf;
        read.channel(4).rxFrequency = 150.0;
        const std::string before = radio::dataFileText(read);

        const ReadOutcome outcome = readRadio(read, session, line, {});
        EXPECT_EQ(outcome == ReadOutcome::Received, c.received) << line.failure.reason;
        // This holds in the two cases without data as well: a radio that stalls or stays silent is
        // an outcome of the Read, not a failure of the line.
        EXPECT_TRUE(line.failure.ok()) << line.failure.reason;
        EXPECT_EQ(radio::dataFileText(read), c.received ? radio::dataFileText(data) : before);
        line.port.reset();
    }
}

}  // namespace
}  // namespace radiolink
