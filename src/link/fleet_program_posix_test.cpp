// Program of several radios at once over real pseudo-terminal pairs, the
// simulated radios on the controlling sides, on a clock of 1 ms ticks so that
// the hundred passes take seconds.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "kit/test_directory.h"
#include "kit/transfer_test_data.h"
#include "link/fleet_program.h"
#include "link/simulated_radio_line.h"
#include "platform/pseudo_terminal.h"
#include "platform/termios_serial.h"
#include "radio/radio_image.h"

namespace radiolink {
namespace {

// One simulated radio serving on its pseudo-terminal until it is switched
// off, and what it stored last.
class RadioOnALine {
  public:
    explicit RadioOnALine(platform::Clock& clock) : clock_(clock) {
        const platform::Status status = platform::openPseudoTerminal(clock, pty_);
        EXPECT_TRUE(status.ok()) << status.reason;
    }
    ~RadioOnALine() { switchOff(); }

    const std::string& device() const { return pty_->slavePath(); }
    void start() {
        hooks_.stored = [this](const radio::RadioImage& image) {
            std::lock_guard lock(mutex_);
            stored_ = image;
        };
        server_ = std::thread([this] {
            serveSimulatedRadio(*pty_, radio_, clock_, SendBehaviour::Normal, hooks_, stop_);
        });
    }
    // Stops the radio and closes its side of the line, as a radio pulled off
    // its cable: the program's writes to the line fail from then on.
    void switchOff() {
        stop_ = true;
        if (server_.joinable()) server_.join();
        pty_.reset();
    }
    std::optional<radio::RadioImage> stored() {
        std::lock_guard lock(mutex_);
        return stored_;
    }

  private:
    platform::Clock& clock_;
    std::unique_ptr<platform::PseudoTerminal> pty_;
    SimulatedRadio radio_{radio::RadioImage{}};
    SimulatedRadioHooks hooks_;
    std::atomic<bool> stop_{false};
    std::thread server_;
    std::mutex mutex_;
    std::optional<radio::RadioImage> stored_;
};

TEST(FleetProgramTest, ThreeRadiosAtOnceEachHoldTheImageAndOneSwitchedOffFailsAlone) {
    platform::MonotonicClock clock{std::chrono::milliseconds(1)};
    testkit::TestDirectory lockDirectory;
    platform::TermiosSerialPorts ports{clock, lockDirectory.path().string()};
    std::vector<std::unique_ptr<RadioOnALine>> radios;
    std::vector<std::unique_ptr<SerialLine>> lines;
    std::vector<SerialLine*> fleet;
    for (int i = 0; i < 3; ++i) {
        radios.push_back(std::make_unique<RadioOnALine>(clock));
        lines.push_back(std::make_unique<SerialLine>(clock));
        ASSERT_TRUE(serialInit(*lines.back(), ports, radios.back()->device()))
            << lines.back()->failure.reason;
        radios.back()->start();
        fleet.push_back(lines.back().get());
    }

    // The second radio goes away in its tenth pass; the other lines go on.
    const radio::RadioData data = testkit::transferTestData();
    const std::string switchedOff = radios[1]->device();
    std::mutex mutex;
    std::vector<int> lastPass(3, 0);
    const std::vector<ProgramOutcome> outcomes =
        programFleet(data, fleet, [&](size_t port, int pass, int block) {
            if (port == 1 && pass == 10 && block == 8) radios[1]->switchOff();
            std::lock_guard lock(mutex);
            lastPass[port] = pass;
        });

    EXPECT_EQ(outcomes, (std::vector{ProgramOutcome::Sent, ProgramOutcome::DeviceFailed,
                                     ProgramOutcome::Sent}));
    EXPECT_EQ(lastPass, (std::vector{programPasses, 10, programPasses}));
    EXPECT_NE(lines[1]->failure.reason.find(switchedOff), std::string::npos)
        << lines[1]->failure.reason;
    for (int i : {0, 2}) {
        // Let each radio take what is still on its way.
        for (int wait = 0; wait < 500 && radios[i]->stored() != radio::buildRadioImage(data);
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(radios[i]->stored(), radio::buildRadioImage(data)) << "radio " << i;
        EXPECT_TRUE(lines[i]->failure.ok()) << lines[i]->failure.reason;
    }
}

}  // namespace
}  // namespace radiolink
