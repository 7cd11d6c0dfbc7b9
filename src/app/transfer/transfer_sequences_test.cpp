#include "app/transfer/transfer_sequences.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "kit/fake_serial_port.h"
#include "kit/headless_console.h"
#include "kit/test_app.h"
#include "kit/transfer_test_data.h"
#include "link/serial.h"
#include "link/simulated_port.h"
#include "link/transfers.h"
#include "platform/clock.h"
#include "radio/data_file.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"
#include "ui/keys.h"

namespace app {
namespace {

using platform::Nanoseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The user at the keyboard, on the virtual clock: each key arrives at its
// time, and a wait for input with nothing due moves the clock on to the next
// key. Every screen presented is kept with the time it was presented.
class UserOnTheClock final : public testkit::HeadlessConsole {
  public:
    explicit UserOnTheClock(platform::VirtualClock& clock) : clock_(clock) {}

    // Keys must be given in the order of their times.
    void press(const std::string& key, Nanoseconds at) { keys_.push_back({at, key}); }

    Nanoseconds shownAt(int screen) const { return times_.at(screen); }
    void forget() {
        forgetScreens();
        times_.clear();
    }
    bool allKeysTaken() const { return keys_.empty() && scriptDone(); }

    const platform::InputEvent* peek() override {
        release();
        return HeadlessConsole::peek();
    }
    void waitForInput() override {
        release();
        if (scriptDone() && !keys_.empty()) {
            clock_.sleepUntil(keys_.front().at);
            release();
        }
        HeadlessConsole::waitForInput();
    }
    void present(const platform::ScreenImage& image) override {
        times_.push_back(clock_.now());
        HeadlessConsole::present(image);
    }

  private:
    void release() {
        while (!keys_.empty() && keys_.front().at <= clock_.now()) {
            pressKey(keys_.front().key);
            keys_.pop_front();
        }
    }

    struct TimedKey {
        Nanoseconds at;
        std::string key;
    };
    platform::VirtualClock& clock_;
    std::deque<TimedKey> keys_;
    std::vector<Nanoseconds> times_;
};

// The port that a sequence opens and closes again, in front of a fake port
// that outlives it for the test to look at.
class PortInFront final : public platform::SerialPort {
  public:
    explicit PortInFront(platform::SerialPort& behind) : behind_(behind) {}
    platform::Status writeByte(uint8_t byte) override { return behind_.writeByte(byte); }
    platform::ReadResult readByte(Nanoseconds deadline) override {
        return behind_.readByte(deadline);
    }
    void discardInput() override { behind_.discardInput(); }
    bool isPseudoTerminal() const override { return behind_.isPseudoTerminal(); }

  private:
    platform::SerialPort& behind_;
};

// The full-screen program's state on the main screen, COM1 chosen, with a
// fake port on COM1's device and the simulated radio behind the device "sim".
class TransferSequenceTest : public ::testing::Test {
  protected:
    TransferSequenceTest() {
        radio::resetRadioData(app.radio, app.session);
        app.settings.com1Device = "/dev/ttyUSB0";
        app.session.comPortsPresent = 1;
        app.session.comPort = 1;
        buildScreen(app, -1);
    }

    // The port that the next open of a system device gives.
    testkit::FakeSerialPort& radioOnCom1() {
        radios.emplace_back(clock);
        ports.next = std::make_unique<PortInFront>(radios.back());
        return radios.back();
    }

    void press(const std::string& key, Nanoseconds at) { user.press(key, at); }
    int16_t bandMark(int item) const { return program.menubar.item(2, item).state; }

    // A data set unlike the one programmed, to show what a Read changes.
    static radio::RadioData otherData() {
        radio::RadioData other;
        other.band = radio::Band::Vhf;
        other.channel(2).rxFrequency = 150.0;
        other.common.batterySaveOnMs = 500;
        return other;
    }

    platform::VirtualClock clock;
    UserOnTheClock user{clock};
    testkit::FakeSerialPorts ports;
    std::deque<testkit::FakeSerialPort> radios;
    radiolink::PortsWithSimulatedRadio withSim{ports, clock, radiolink::blankRadioMemory(),
                                               platform::systemFileSystem};
    testkit::TestAppWithMenuBar program{{.console = &user, .clock = &clock, .serial = &withSim}};
    App& app = program.app;
    ui::Toolkit& tk = program.tk;
};

constexpr const char* ledLine1 = "If the LED is blinking, programming was successful.";
constexpr const char* ledLine2 = "If the LED is not blinking, programming has failed.";

TEST_F(TransferSequenceTest, ProgramPromptsThenSendsTheImageAHundredTimesAndPointsAtTheLed) {
    app.radio = testkit::transferTestData();
    app.radio.referenceFrequency = 0;  // the check finds it
    const std::string before = radio::dataFileText(app.radio);
    testkit::FakeSerialPort& port = radioOnCom1();
    press(ui::keyEnter, {});            // OK on the prompt
    press(ui::keyEnter, seconds(400));  // OK on the closing message

    programSequence(app);

    EXPECT_EQ(ports.opened, std::vector<std::string>{"/dev/ttyUSB0"});
    // Left-aligned in the box of rows 8 to 14, columns 11 to 63, after an
    // empty line.
    EXPECT_EQ(user.placeOf("   1. Turn the ZORVIN radio on."), std::pair(9, 11));
    EXPECT_EQ(user.placeOf("   2. Press Enter to continue."), std::pair(10, 11));
    EXPECT_TRUE(user.shownInOrder({"....Checking Programming Data....",
                                   "2. Press Enter to continue.", "....Programming....",
                                   "Please Wait Approximately 3 Minutes", ledLine1}));
    // The notice's interior spans columns 20 to 60, its lines centred from row 7.
    EXPECT_EQ(user.placeOf("....Programming...."), std::pair(7, 30));
    EXPECT_EQ(user.placeOf("Please Wait Approximately 3 Minutes"), std::pair(8, 22));
    EXPECT_EQ(user.placeOf("< ESC: Abort >"), std::pair(9, 33));
    // Centred in the box of rows 6 to 10, columns 12 to 67.
    EXPECT_EQ(user.placeOf(ledLine1), std::pair(6, 14));
    EXPECT_EQ(user.placeOf(ledLine2), std::pair(7, 14));
    const radio::WireStream wire =
        radio::encodeImageForWire(radio::buildRadioImage(testkit::transferTestData()));
    ASSERT_EQ(port.written().size(), wire.size() * radiolink::programPasses);
    for (size_t i = 0; i < port.written().size(); ++i)
        ASSERT_EQ(port.written()[i].byte, wire[i % wire.size()]) << "byte " << i;
    EXPECT_EQ(user.bells(), 1);
    EXPECT_EQ(radio::dataFileText(app.radio), before);
    EXPECT_EQ(app.radio.referenceFrequency, 6.25);
    EXPECT_EQ(tk.current_window(), 0);
    EXPECT_TRUE(user.allKeysTaken());
}

TEST_F(TransferSequenceTest, EscDuringTheFirstBlockCompletesItAndSendsNothingMore) {
    app.radio = testkit::transferTestData();
    testkit::FakeSerialPort& port = radioOnCom1();
    press(ui::keyEnter, {});
    press(ui::keyEsc, milliseconds(20));  // four bytes into the first block
    press(ui::keyEnter, seconds(1));

    programSequence(app);

    EXPECT_EQ(port.written().size(), static_cast<size_t>(radio::wireBlockSize));
    EXPECT_TRUE(user.shownInOrder({"....Programming....", ledLine1}));
    EXPECT_EQ(user.bells(), 1);
    EXPECT_TRUE(user.allKeysTaken());
}

TEST_F(TransferSequenceTest, AnEscTypedWithTheEnterStopsAfterTheFirstBlock) {
    app.radio = testkit::transferTestData();
    testkit::FakeSerialPort& port = radioOnCom1();
    press(ui::keyEnter, {});
    user.pressLoneEsc();  // still held for its time-out when the first check comes
    press(ui::keyEnter, seconds(1));

    programSequence(app);

    EXPECT_EQ(port.written().size(), static_cast<size_t>(radio::wireBlockSize));
    EXPECT_TRUE(user.allKeysTaken());
}

TEST_F(TransferSequenceTest, CancellingThePromptSendsNothing) {
    for (const std::string& key : {ui::keyEsc, ui::keyTab + ui::keyEnter}) {
        app.radio = testkit::transferTestData();
        testkit::FakeSerialPort& port = radioOnCom1();
        for (char c : key) press(std::string(1, c), clock.now());

        programSequence(app);

        EXPECT_TRUE(port.written().empty());
        EXPECT_FALSE(user.everShown("....Programming...."));
        EXPECT_EQ(user.bells(), 0);
        EXPECT_TRUE(user.allKeysTaken());
    }
}

TEST_F(TransferSequenceTest, ADeviceThatFailsWhileSendingIsReportedAsAFailure) {
    app.radio = testkit::transferTestData();
    testkit::FakeSerialPort& port = radioOnCom1();
    port.failWritesAfter(100);
    press(ui::keyEnter, {});
    press(ui::keyEnter, seconds(5));

    programSequence(app);

    EXPECT_EQ(port.written().size(), 100u);
    EXPECT_TRUE(user.shownInOrder({"....Programming....", "Programming has failed."}));
    EXPECT_TRUE(user.everShown("fake port is no longer connected"));
    EXPECT_FALSE(user.everShown(ledLine1));
    EXPECT_TRUE(user.allKeysTaken());
}

TEST_F(TransferSequenceTest, APortThatCannotBeOpenedIsReportedBeforeThePrompt) {
    app.radio = testkit::transferTestData();
    app.settings.com1Device =
        "/dev/serial/by-id/usb-Example_Serial_Adapter_A1B2C3D4E5F6G7H8-if00-port0";
    press(ui::keyEnter, {});

    programSequence(app);

    EXPECT_TRUE(user.everShown("The COM port cannot be used."));
    // The reason names the device; a path longer than the box is cut into
    // lines rather than lost past the frame.
    EXPECT_TRUE(user.everShown("/dev/serial/by-id/usb-Example_Serial_Adapter_A1B2C3D4E"));
    EXPECT_TRUE(user.everShown("5F6G7H8-if00-port0 cannot be opened"));
    EXPECT_FALSE(user.everShown("Turn the ZORVIN radio on."));
    EXPECT_TRUE(user.allKeysTaken());
}

TEST_F(TransferSequenceTest, AFailedCheckShowsWhyAndOpensTheEditorOnTheChannelAtFault) {
    const struct {
        const char* name;
        int16_t band;
        int channel;  // the channel given the frequencies below
        double rx, tx;
        std::vector<std::string> message;
        int messageRow;
        int16_t channelAtFault;
    } cases[] = {
        {"no channel programmed",
         radio::Band::Uhf,
         3,
         0,
         450.0,
         {"At least one channel must be programmed"},
         10,
         1},
        {"no common step",
         radio::Band::Uhf,
         3,
         450.0025,
         0,
         {"INVALID frequency", "Common Reference Frequency could not be found"},
         10,
         3},
        {"receive outside the band",
         radio::Band::Vhf,
         2,
         450.0,
         0,
         {"RX frequency is out of range [136-175] MHz"},
         8,
         2},
        {"transmit outside the band",
         radio::Band::Uhf,
         4,
         450.0,
         512.0125,
         {"TX frequency is out of range [402-512] MHz"},
         10,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user.forget();
        radio::resetRadioData(app.radio, app.session);
        app.radio.band = c.band;
        app.radio.referenceFrequency = 5.0;
        app.radio.channel(c.channel).rxFrequency = c.rx;
        app.radio.channel(c.channel).txFrequency = c.tx;
        app.session.currentChannel = 5;
        press(ui::keyEnter, clock.now());  // OK on the message
        press(ui::keyEsc, clock.now());    // closes the editor

        programSequence(app);

        EXPECT_TRUE(user.shownInOrder(
            {"....Checking Programming Data....", c.message.front(), "CHANNEL DATA"}));
        EXPECT_EQ(user.placeOf(c.message.front()).first, c.messageRow);
        for (const std::string& line : c.message) EXPECT_TRUE(user.everShown(line)) << line;
        EXPECT_EQ(app.session.currentChannel, c.channelAtFault);
        // The editor's heading line: "CHANNEL" and the channel shown.
        EXPECT_EQ(user.placeOf("CHANNEL " + std::to_string(c.channelAtFault) + " "),
                  std::pair(5, 5));
        // Only a found step is left behind; "no channel" leaves it alone.
        EXPECT_EQ(app.radio.referenceFrequency, c.channelAtFault == 1 ? 5.0 : 0.0);
        EXPECT_TRUE(ports.opened.empty());
        EXPECT_TRUE(user.allKeysTaken());
    }
}

TEST_F(TransferSequenceTest, ProgramAndReadShowTheirProgressInTheTitleOnlyWhileTheyRun) {
    app.radio = testkit::transferTestData();
    const radio::WireStream wire = radio::encodeImageForWire(radio::buildRadioImage(app.radio));
    radioOnCom1();
    press(ui::keyEnter, {});            // OK on the prompt
    press(ui::keyEnter, seconds(400));  // OK on the closing message
    programSequence(app);
    // A title after each block, then the terminal's own again.
    const std::vector<std::string> programTitles = user.titles();
    ASSERT_EQ(programTitles.size(), radiolink::programPasses * radio::wireBlockCount + 1u);
    EXPECT_EQ(programTitles.front(),
              "zorvin program: pass 1 of 100, 35 of 56000 bytes, 0:00 elapsed, 5:08 left");
    EXPECT_EQ(programTitles[programTitles.size() - 2],
              "zorvin program: pass 100 of 100, 56000 of 56000 bytes, 5:07 elapsed, 0:00 left");
    EXPECT_EQ(programTitles.back(), "");

    testkit::FakeSerialPort& port = radioOnCom1();
    port.arrive(seconds(402), radiolink::bytePause(clock), {wire.begin(), wire.end()});
    press(ui::keyEnter, seconds(401));  // OK on the Read prompt
    readSequence(app);
    const std::vector<std::string> readTitles(user.titles().begin() + programTitles.size(),
                                              user.titles().end());
    ASSERT_EQ(readTitles.size(), radiolink::readStreamLength - 3 + 1u);
    EXPECT_EQ(readTitles.front(), "zorvin read: 4 of 256 bytes, 0:01 elapsed, 1:05 left");
    EXPECT_EQ(readTitles[readTitles.size() - 2],
              "zorvin read: 256 of 256 bytes, 0:02 elapsed, 0:00 left");
    EXPECT_EQ(readTitles.back(), "");
    EXPECT_TRUE(user.allKeysTaken());
}

TEST_F(TransferSequenceTest, ReadTakesTheRadiosDataAndTheBandMarksFollow) {
    const radio::RadioData radio = testkit::transferTestData();
    const radio::WireStream wire = radio::encodeImageForWire(radio::buildRadioImage(radio));
    testkit::FakeSerialPort& port = radioOnCom1();
    port.arrive(seconds(2), radiolink::bytePause(clock), {wire.begin(), wire.end()});
    app.radio = otherData();
    setBandMarks(app);
    app.session.currentChannel = 4;
    press(ui::keyEnter, {});

    readSequence(app);

    // Left-aligned in the box of rows 7 to 14, columns 15 to 65.
    EXPECT_EQ(user.placeOf("   1. Press the Monitor button of the"), std::pair(7, 15));
    EXPECT_EQ(user.placeOf("      ZORVIN radio to its down position."), std::pair(8, 15));
    EXPECT_EQ(user.placeOf("   2. Turn the ZORVIN radio on."), std::pair(9, 15));
    EXPECT_EQ(user.placeOf("   3. Press Enter to continue."), std::pair(10, 15));
    EXPECT_TRUE(user.shownInOrder(
        {"3. Press Enter to continue.", "....Reading....", "Please Wait Approximately 5 sec."}));
    // The notice's interior spans columns 21 to 59, its two lines centred from row 7.
    EXPECT_EQ(user.placeOf("....Reading...."), std::pair(7, 32));
    EXPECT_EQ(user.placeOf("Please Wait Approximately 5 sec."), std::pair(8, 24));
    EXPECT_EQ(radio::dataFileText(app.radio), radio::dataFileText(radio));
    EXPECT_EQ(app.session.currentChannel, 1);
    EXPECT_EQ(bandMark(1), 2);  // UHF checked
    EXPECT_EQ(bandMark(2), 1);
    EXPECT_EQ(user.bells(), 1);
    EXPECT_EQ(tk.current_window(), 0);
    EXPECT_TRUE(port.written().empty());  // the radio speaks, the program listens
    EXPECT_TRUE(user.allKeysTaken());
}

TEST_F(TransferSequenceTest, ASilentRadioGivesCommunicationFailedAndRetryWaitsAgain) {
    radioOnCom1();
    app.radio = otherData();
    setBandMarks(app);
    const std::string before = radio::dataFileText(app.radio);
    press(ui::keyEnter, {});           // OK on the prompt
    press(ui::keyEnter, seconds(30));  // Retry, after the first wait gave up
    press(ui::keyEsc, seconds(60));    // Cancel, after the second

    readSequence(app);

    EXPECT_TRUE(user.shownInOrder(
        {"....Reading....", "Communication failed", "....Reading....", "Communication failed"}));
    // Centred in the box of rows 6 to 9, columns 28 to 62, above Retry and Cancel.
    EXPECT_EQ(user.placeOf("Communication failed"), std::pair(6, 35));
    EXPECT_EQ(user.placeOf("< Retry >     < Cancel >"), std::pair(9, 33));
    // Each wait gives up after 501 tick changes, the second one counted from
    // the Retry.
    const Nanoseconds tick = clock.tickLength();
    const int first = user.screenWith("Communication failed");
    const int second =
        user.screenWith("Communication failed", user.screenWith("....Reading....", first));
    ASSERT_GT(second, first);
    EXPECT_EQ(user.shownAt(first) / tick, 501);
    EXPECT_EQ(user.shownAt(second) / tick, seconds(30) / tick + 501);
    EXPECT_EQ(radio::dataFileText(app.radio), before);
    EXPECT_EQ(bandMark(2), 2);  // VHF stays checked
    EXPECT_EQ(user.bells(), 0);
    EXPECT_TRUE(user.allKeysTaken());
}

TEST_F(TransferSequenceTest, ARadioThatStallsAfterTheStartEndsTheReadAsAFailure) {
    testkit::FakeSerialPort& port = radioOnCom1();
    port.arrive(seconds(2), radiolink::bytePause(clock), {0x10, 0x20, 0x30});
    app.radio = otherData();
    app.session.currentChannel = 4;
    const std::string before = radio::dataFileText(app.radio);
    press(ui::keyEnter, {});
    press(ui::keyEsc, seconds(20));  // Cancel on "Communication failed"

    readSequence(app);

    EXPECT_TRUE(user.shownInOrder({"....Reading....", "Communication failed"}));
    // One byte time-out after the start, not one for every byte missing.
    const Nanoseconds tick = clock.tickLength();
    const Nanoseconds startReceived = seconds(2) + radiolink::bytePause(clock) * 2;
    EXPECT_EQ(user.shownAt(user.screenWith("Communication failed")) / tick,
              startReceived / tick + 101);
    EXPECT_EQ(radio::dataFileText(app.radio), before);
    EXPECT_EQ(app.session.currentChannel, 4);
    EXPECT_TRUE(user.allKeysTaken());
}

TEST_F(TransferSequenceTest, TheSimulatedRadioTakesAProgramAndGivesItBackToARead) {
    app.settings.com1Device = "sim";
    app.radio = testkit::transferTestData();
    const std::string programmed = radio::dataFileText(app.radio);
    press(ui::keyEnter, {});           // the Program prompt
    press(ui::keyEsc, seconds(10));    // enough passes for the radio
    press(ui::keyEnter, seconds(11));  // the LED message
    programSequence(app);
    EXPECT_EQ(withSim.radio().memory(), radio::buildRadioImage(testkit::transferTestData()));

    app.radio = otherData();
    setBandMarks(app);
    press(ui::keyEnter, seconds(20));  // the Read prompt
    readSequence(app);

    EXPECT_EQ(radio::dataFileText(app.radio), programmed);
    EXPECT_EQ(bandMark(1), 2);
    EXPECT_TRUE(ports.opened.empty());  // "sim" never reaches the system's ports
    EXPECT_TRUE(user.allKeysTaken());
}

}  // namespace
}  // namespace app
