// Programs the simulated radio over a pseudo-terminal for a few passes at the
// real pace and prints the gaps between bytes as the radio receives them and
// as the program sends them, and the time per pass against the ideal of 560
// byte pauses.
//
//   serial_pacing [PASSES]   (default 5)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "kit/transfer_test_data.h"
#include "link/serial.h"
#include "link/simulated_radio.h"
#include "link/transfers.h"
#include "platform/pseudo_terminal.h"
#include "platform/termios_serial.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace {

using platform::Nanoseconds;

double ms(Nanoseconds d) {
    return static_cast<double>(d.count()) / 1e6;
}

void printGaps(const char* side, const std::vector<Nanoseconds>& at) {
    std::vector<Nanoseconds> gaps;
    for (size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    const auto pick = [&](double q) {
        return gaps[std::min(gaps.size() - 1, static_cast<size_t>(q * (gaps.size() - 1) + 0.5))];
    };
    std::printf(
        "%-8s gap over %zu bytes: median %.4f ms, 1st pct %.4f ms, 99th pct %.4f ms, "
        "min %.4f ms, max %.4f ms\n",
        side, gaps.size(), ms(pick(0.5)), ms(pick(0.01)), ms(pick(0.99)), ms(gaps.front()),
        ms(gaps.back()));
}

void printPasses(const char* side, const std::vector<Nanoseconds>& at, double ideal) {
    for (size_t p = 0; p + 1 < at.size() / radio::wireStreamSize; ++p) {
        const double pass = ms(at[(p + 1) * radio::wireStreamSize] - at[p * radio::wireStreamSize]);
        std::printf("%-8s pass %zu: %.1f ms (%+.2f%% of the ideal)\n", side, p + 1, pass,
                    (pass / ideal - 1) * 100);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::atoi(argv[1]) : 5;
    if (passes < 2) {
        std::fputs("usage: serial_pacing [PASSES >= 2]\n", stderr);
        return 2;
    }
    const size_t total = static_cast<size_t>(passes) * radio::wireStreamSize;
    platform::MonotonicClock clock;
    std::unique_ptr<platform::PseudoTerminal> pty;
    if (const platform::Status status = platform::openPseudoTerminal(clock, pty); !status.ok()) {
        std::fprintf(stderr, "%s\n", status.reason.c_str());
        return 1;
    }

    platform::TermiosSerialPorts ports(clock, platform::systemLockDirectory);
    radiolink::SerialLine line(clock);
    if (!radiolink::serialInit(line, ports, pty->slavePath())) {
        std::fprintf(stderr, "%s\n", line.failure.reason.c_str());
        return 1;
    }

    // The radio's side reads only once the port is open: before that, a read
    // on the controlling side fails at once, as no one holds the other side.
    const radio::RadioData data = testkit::transferTestData();
    radiolink::SimulatedRadio simulated(radiolink::blankRadioMemory());
    int imagesStored = 0;
    std::vector<Nanoseconds> received;
    received.reserve(total);
    std::thread radio([&] {
        while (received.size() < total) {
            const platform::ReadResult r = pty->readByte(clock.now() + std::chrono::seconds(2));
            if (r.status != platform::ReadStatus::Received) break;
            received.push_back(clock.now());
            if (simulated.receive(r.byte) == radiolink::SimulatedRadio::Event::ImageStored)
                ++imagesStored;
        }
    });
    // The sending side: the time each byte's write returned, seen through a
    // port that timestamps what it passes on.
    std::vector<Nanoseconds> sent;
    sent.reserve(total);
    class Timestamping final : public platform::SerialPort {
      public:
        Timestamping(std::unique_ptr<platform::SerialPort> inner, platform::Clock& clock,
                     std::vector<Nanoseconds>& at)
            : inner_(std::move(inner)), clock_(clock), at_(at) {}
        platform::Status writeByte(uint8_t b) override {
            platform::Status status = inner_->writeByte(b);
            at_.push_back(clock_.now());
            return status;
        }
        platform::ReadResult readByte(Nanoseconds d) override { return inner_->readByte(d); }
        void discardInput() override { inner_->discardInput(); }
        bool isPseudoTerminal() const override { return inner_->isPseudoTerminal(); }

      private:
        std::unique_ptr<platform::SerialPort> inner_;
        platform::Clock& clock_;
        std::vector<Nanoseconds>& at_;
    };
    line.port = std::make_unique<Timestamping>(std::move(line.port), clock, sent);

    int blocks = 0;
    radiolink::TransferHooks hooks;
    hooks.escPressed = [&] { return ++blocks == passes * radio::wireBlockCount; };
    const radiolink::ProgramOutcome outcome = radiolink::programRadio(data, line, hooks);
    radio.join();
    if (outcome == radiolink::ProgramOutcome::DeviceFailed || received.size() != total) {
        std::fprintf(stderr, "transfer failed after %zu bytes: %s\n", received.size(),
                     line.failure.reason.c_str());
        return 1;
    }

    const double pause = ms(radiolink::bytePause(clock));
    const double ideal = pause * radio::wireStreamSize;
    std::printf("byte pause %.4f ms; ideal pass %.1f ms (560 pauses)\n", pause, ideal);
    const bool stored = simulated.memory() == radio::buildRadioImage(data);
    std::printf("the radio stored the image %d times; its memory %s the data set's image\n",
                imagesStored, stored ? "is" : "is NOT");
    printGaps("radio", received);
    printGaps("program", sent);
    printPasses("radio", received, ideal);
    printPasses("program", sent, ideal);
    return 0;
}
