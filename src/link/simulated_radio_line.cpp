/*
 * Plays the radio's end of a pseudo-terminal in one loop that either listens or sends. Each step
 * waits for a byte up to a deadline: a received byte goes through take() into the radio, and a
 * wait that runs out on a quiet line lets sendNext() write one byte. lastInput_ decides between
 * the two, nextSend_ paces the sending, and sent_ is the place in stream_, where 0 means that the
 * next sending begins afresh.
 */
#include "link/simulated_radio_line.h"

#include <cstdio>
#include <vector>

#include "link/serial.h"

namespace radiolink {
namespace {

using platform::Nanoseconds;

class Server {
  public:
    Server(platform::PseudoTerminal& line, SimulatedRadio& radio, platform::Clock& clock,
           SendBehaviour behaviour, const SimulatedRadioHooks& hooks)
        : line_(line), radio_(radio), clock_(clock), behaviour_(behaviour), hooks_(hooks) {}

    void run(const std::atomic<bool>& stop) {
        bool connected = false;
        while (!stop.load()) {
            if (!line_.slaveOpen()) {
                if (connected) {
                    if (inStream_) endStream();
                    log("the program closed the line");
                }
                connected = false;
                clock_.sleepUntil(clock_.now() + clock_.tickLength());
                continue;
            }
            if (!connected) {
                connected = true;
                log("a program opened the line");
                // Give it time to begin a Program before sending anything.
                lastInput_ = clock_.now();
                // A sending that the last program left half read starts over, so the new one gets
                // it from the first byte.
                sent_ = 0;
            }
            step();
        }
    }

  private:
    Nanoseconds quiet() const { return clock_.tickLength() * simulatedRadioQuietTicks; }

    void step() {
        const Nanoseconds now = clock_.now();
        // Input at tick 100 keeps this true until just before tick 118; from then on the stream
        // counts as ended and sending may begin.
        const bool listening = now - lastInput_ < quiet();
        if (!listening && inStream_) endStream();
        // While listening, the wait is at most a tick, so that run() soon gets back to stop and
        // slaveOpen(). Otherwise it lasts until the next byte to send is due.
        const Nanoseconds deadline =
            listening ? now + clock_.tickLength() : std::max(nextSend_, lastInput_ + quiet());
        const platform::ReadResult r = line_.readByte(deadline);
        if (r.status == platform::ReadStatus::Received) {
            take(r.byte);
        } else if (r.status == platform::ReadStatus::TimedOut && !listening) {
            sendNext();
        }
    }

    void take(uint8_t byte) {
        // Read again, because readByte() may have waited since step() looked at the clock.
        const Nanoseconds now = clock_.now();
        if (sent_ > 0) {
            log("sending broken off: the program is sending");
            sent_ = 0;
        }
        // Only a line quiet for as long as ends a stream begins a new one: a
        // sender held up between two blocks is still sending the same stream.
        if (!inStream_ || now - lastInput_ >= quiet()) {
            // Happens when the quiet time runs out during the wait itself: step() still listened
            // at 17.5 ticks, and the byte came at 18.2.
            if (inStream_) endStream();
            // endStream() does not touch the radio, so blocks left from a broken-off stream are
            // dropped here, before they can count towards the 16 of this one.
            radio_.lineQuiet();
            inStream_ = true;
            received_ = 0;
            log("a Program stream begins");
        }
        // Set only after the test above, which needs the time of the byte before.
        lastInput_ = now;
        ++received_;
        switch (radio_.receive(byte)) {
            case SimulatedRadio::Event::None:
                break;
            case SimulatedRadio::Event::BlockReceived:
                log("block " + std::to_string(radio_.lastBlock()) + " received");
                break;
            case SimulatedRadio::Event::BlockBroken:
                log("a block was broken off by the byte " + hex(byte));
                break;
            case SimulatedRadio::Event::ImageStored:
                log("block " + std::to_string(radio_.lastBlock()) +
                    " received: 16 blocks in a row, image stored");
                // The hook is handed the radio's own memory, which the next image overwrites, so
                // it must copy what it wants to keep.
                if (hooks_.stored) hooks_.stored(radio_.memory());
                break;
        }
    }

    void endStream() {
        log("the Program stream ended after " + std::to_string(received_) + " bytes");
        inStream_ = false;
    }

    void sendNext() {
        if (sent_ == 0) {
            // Fetched at the start of each sending, so an image stored since the last one goes out
            // now.
            stream_ = radio_.sendStream(behaviour_);
            if (stream_.empty()) {  // silent: look again after a while
                nextSend_ = clock_.now() + quiet();
                return;
            }
            log("sending " + std::to_string(stream_.size()) + " bytes" + describe());
        }
        if (const platform::Status status = line_.writeByte(stream_[sent_]); !status.ok()) {
            log("sending failed: " + status.reason);
            // The place in the stream is given up: the next try begins with the first byte again.
            sent_ = 0;
            nextSend_ = clock_.now() + quiet();
            return;
        }
        ++sent_;
        nextSend_ = clock_.now() + bytePause(clock_);
        if (sent_ < stream_.size()) return;
        sent_ = 0;
        const bool stalled = behaviour_ == SendBehaviour::StallAfterStart;
        // This comes on top of the byte pause already added above.
        nextSend_ += stalled ? clock_.tickLength() * (2 * byteTimeOutTicks) : quiet();
        log(stalled ? "start sent, now stalling" : "memory sent");
    }

    // Silent never gets this far, since its empty stream makes sendNext() return first.
    std::string describe() const {
        switch (behaviour_) {
            case SendBehaviour::StallAfterStart:
                return " (the start only)";
            case SendBehaviour::GarbageBeforeStart:
                return " (garbage, then the memory)";
            default:
                return " (the memory)";
        }
    }

    static std::string hex(uint8_t b) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", b);
        return text;
    }

    // A clock at 12.3456 s gives the stamp "[    12.346] ".
    void log(const std::string& what) {
        if (!hooks_.log) return;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%10.3f] ",
                      std::chrono::duration<double>(clock_.now()).count());
        hooks_.log(stamp + what);
    }

    platform::PseudoTerminal& line_;
    SimulatedRadio& radio_;
    platform::Clock& clock_;
    SendBehaviour behaviour_;
    const SimulatedRadioHooks& hooks_;
    Nanoseconds lastInput_{0};
    Nanoseconds nextSend_{0};
    bool inStream_ = false;
    size_t received_ = 0;
    std::vector<uint8_t> stream_;
    size_t sent_ = 0;
};

}  // namespace

// Blocks the calling thread until stop is set. Server keeps references to everything passed except
// behaviour, so hooks and the rest must live until this returns.
void serveSimulatedRadio(platform::PseudoTerminal& line, SimulatedRadio& radio,
                         platform::Clock& clock, SendBehaviour behaviour,
                         const SimulatedRadioHooks& hooks, const std::atomic<bool>& stop) {
    Server(line, radio, clock, behaviour, hooks).run(stop);
}

}  // namespace radiolink
