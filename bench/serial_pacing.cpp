// Programs simulated radios over pseudo-terminals for a few passes at the real
// pace, one port or several at once (each port sending from a thread of its
// own, as a fleet Program does), and prints the gaps between bytes as the
// radios receive them and as the program sends them, and the time of the
// passes against the ideal of 560 byte pauses each.
//
//   serial_pacing [PASSES] [PORTS]   (default 5 passes, 1 port)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

// The sending side: the times each byte's write began and returned, seen
// through a port that timestamps what it passes on.
class Timestamping final : public platform::SerialPort {
  public:
    Timestamping(std::unique_ptr<platform::SerialPort> inner, platform::Clock& clock,
                 std::vector<Nanoseconds>& began, std::vector<Nanoseconds>& returned)
        : inner_(std::move(inner)), clock_(clock), began_(began), returned_(returned) {}
    platform::Status writeByte(uint8_t b) override {
        began_.push_back(clock_.now());
        platform::Status status = inner_->writeByte(b);
        returned_.push_back(clock_.now());
        return status;
    }
    platform::ReadResult readByte(Nanoseconds d) override { return inner_->readByte(d); }
    void discardInput() override { inner_->discardInput(); }
    bool isPseudoTerminal() const override { return inner_->isPseudoTerminal(); }

  private:
    std::unique_ptr<platform::SerialPort> inner_;
    platform::Clock& clock_;
    std::vector<Nanoseconds>& began_;
    std::vector<Nanoseconds>& returned_;
};

// One radio on its pseudo-terminal and the program's line to it.
struct Bench {
    explicit Bench(platform::Clock& clock) : line(clock) {}
    std::unique_ptr<platform::PseudoTerminal> pty;
    radiolink::SerialLine line;
    radiolink::SimulatedRadio radio{radiolink::blankRadioMemory()};
    std::vector<Nanoseconds> received;
    std::vector<Nanoseconds> began;  // of each write
    std::vector<Nanoseconds> sent;   // when each write returned
    int imagesStored = 0;
    radiolink::ProgramOutcome outcome = radiolink::ProgramOutcome::Sent;
};

void printSorted(const char* what, std::vector<Nanoseconds> gaps) {
    std::sort(gaps.begin(), gaps.end());
    const auto pick = [&](double q) {
        return gaps[std::min(gaps.size() - 1, static_cast<size_t>(q * (gaps.size() - 1) + 0.5))];
    };
    std::printf(
        "%-14s over %zu bytes: min %.4f ms, median %.4f ms, 99th pct %.4f ms, max %.4f ms\n", what,
        gaps.size(), ms(gaps.front()), ms(pick(0.5)), ms(pick(0.99)), ms(gaps.back()));
}

// The gaps between two lists of times of every port: from each time of
// `from` to the next one of `to`.
void printGaps(const char* what, const std::vector<const std::vector<Nanoseconds>*>& from,
               const std::vector<const std::vector<Nanoseconds>*>& to) {
    std::vector<Nanoseconds> gaps;
    for (size_t p = 0; p < from.size(); ++p) {
        for (size_t i = 1; i < from[p]->size(); ++i)
            gaps.push_back((*to[p])[i] - (*from[p])[i - 1]);
    }
    printSorted(what, std::move(gaps));
}

// The passes from the first byte of the first to the first byte after the
// last, of every port: mean and worst against the ideal.
void printPasses(const char* side, const std::vector<const std::vector<Nanoseconds>*>& times,
                 double ideal) {
    double sum = 0, worst = 0, longest = 0;
    int count = 0;
    for (const std::vector<Nanoseconds>* at : times) {
        const size_t passes = at->size() / radio::wireStreamSize;
        for (size_t p = 0; p + 1 < passes; ++p) {
            const double pass =
                ms((*at)[(p + 1) * radio::wireStreamSize] - (*at)[p * radio::wireStreamSize]);
            sum += pass;
            worst = std::max(worst, pass);
            ++count;
        }
        longest = std::max(longest, ms(at->back() - at->front()));
    }
    const double mean = sum / count;
    std::printf("%-8s pass: mean %.1f ms (%+.2f%%), worst %.1f ms (%+.2f%%); longest port %.3f s\n",
                side, mean, (mean / ideal - 1) * 100, worst, (worst / ideal - 1) * 100,
                longest / 1000);
}

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::atoi(argv[1]) : 5;
    const int portCount = argc > 2 ? std::atoi(argv[2]) : 1;
    if (passes < 2 || portCount < 1) {
        std::fputs("usage: serial_pacing [PASSES >= 2] [PORTS >= 1]\n", stderr);
        return 2;
    }
    const size_t total = static_cast<size_t>(passes) * radio::wireStreamSize;
    platform::MonotonicClock clock;
    platform::TermiosSerialPorts ports(clock, platform::systemLockDirectory);
    std::vector<std::unique_ptr<Bench>> benches;
    for (int i = 0; i < portCount; ++i) {
        auto b = std::make_unique<Bench>(clock);
        if (const platform::Status s = platform::openPseudoTerminal(clock, b->pty); !s.ok()) {
            std::fprintf(stderr, "%s\n", s.reason.c_str());
            return 1;
        }
        if (!radiolink::serialInit(b->line, ports, b->pty->slavePath())) {
            std::fprintf(stderr, "%s\n", b->line.failure.reason.c_str());
            return 1;
        }
        b->received.reserve(total);
        b->began.reserve(total);
        b->sent.reserve(total);
        b->line.port =
            std::make_unique<Timestamping>(std::move(b->line.port), clock, b->began, b->sent);
        benches.push_back(std::move(b));
    }

    // Each radio's side reads only once its port is open: before that, a
    // read on the controlling side fails at once, as no one holds the other
    // side.
    const radio::RadioData data = testkit::transferTestData();
    std::vector<std::thread> threads;
    for (auto& b : benches) {
        threads.emplace_back([&clock, &b, total] {
            while (b->received.size() < total) {
                const platform::ReadResult r =
                    b->pty->readByte(clock.now() + std::chrono::seconds(2));
                if (r.status != platform::ReadStatus::Received) break;
                b->received.push_back(clock.now());
                if (b->radio.receive(r.byte) == radiolink::SimulatedRadio::Event::ImageStored)
                    ++b->imagesStored;
            }
        });
        threads.emplace_back([&data, &b, passes] {
            int blocks = 0;
            radiolink::TransferHooks hooks;
            hooks.escPressed = [&] { return ++blocks == passes * radio::wireBlockCount; };
            b->outcome = radiolink::programRadio(data, b->line, hooks);
        });
    }
    for (std::thread& t : threads) t.join();

    std::vector<const std::vector<Nanoseconds>*> received, began, sent;
    for (const auto& b : benches) {
        if (b->outcome == radiolink::ProgramOutcome::DeviceFailed || b->received.size() != total) {
            std::fprintf(stderr, "transfer to %s failed after %zu bytes: %s\n",
                         b->pty->slavePath().c_str(), b->received.size(),
                         b->line.failure.reason.c_str());
            return 1;
        }
        const bool stored = b->radio.memory() == radio::buildRadioImage(data);
        std::printf("%s: the radio stored the image %d times; its memory %s the data set's image\n",
                    b->pty->slavePath().c_str(), b->imagesStored, stored ? "is" : "is NOT");
        received.push_back(&b->received);
        began.push_back(&b->began);
        sent.push_back(&b->sent);
    }

    const double pause = ms(radiolink::bytePause(clock));
    const double ideal = pause * radio::wireStreamSize;
    std::printf("%d port(s), %d passes; byte pause %.4f ms; ideal pass %.1f ms (560 pauses)\n",
                portCount, passes, pause, ideal);
    printGaps("radio gap", received, received);
    printGaps("program gap", sent, sent);
    // What the pacing itself keeps: from a write's return to the next write.
    printGaps("program pause", sent, began);
    printPasses("radio", received, ideal);
    printPasses("program", sent, ideal);
    return 0;
}
