// zorvin-radio-sim: a simulated radio on a pseudo-terminal, for trying and
// testing Program and Read without a radio. It prints the path of the line to
// give to zorvin as its port, keeps its memory in a file, and logs what it
// receives and sends on standard error.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "link/simulated_radio.h"
#include "link/simulated_radio_line.h"
#include "platform/clock.h"
#include "platform/pseudo_terminal.h"
#include "radio/radio_image.h"

namespace {

// Connects a SimulatedRadio to a new pseudo-terminal and serves it until asked to stop. main reads
// the options, loads the memory, opens the terminal and installs the signal handlers before it
// prints the path, then hands control to serveSimulatedRadio. From there, received images come
// back through the stored hook to saveMemory, and the signal handlers reach the serving call
// through stopRequested.
constexpr const char* usageText =
    "Usage: zorvin-radio-sim MEMORY.BIN [--stall-after-start | --garbage-before-start | "
    "--silent]\n"
    "A simulated ZORVIN radio on a new pseudo-terminal, whose path it prints. Give that\n"
    "path to zorvin as its port (--com1 PATH, or --port PATH for program and read).\n"
    "It stores every image it receives in MEMORY.BIN (256 bytes; a missing file is a\n"
    "radio without channels) and sends that memory whenever the line is quiet.\n"
    "\n"
    "  --stall-after-start     send only the start of the memory, then nothing\n"
    "  --garbage-before-start  send bytes that are no start before the memory\n"
    "  --silent                never send\n"
    "  --help                  show this help and exit\n";

std::atomic<bool> stopRequested{false};

// Does nothing but set the flag, because a signal handler may interrupt the program anywhere and
// few operations are allowed in it.
void requestStop(int) {
    stopRequested.store(true);
}

radio::RadioImage loadMemory(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // A file of any other size, 255 or 257 bytes as well as a missing one read as 0, counts as
    // blank memory. The check also makes the copy below stay within bytes.
    if (bytes.size() != radio::imageSize) return radiolink::blankRadioMemory();
    radio::RadioImage image{};
    std::memcpy(image.data(), bytes.data(), image.size());
    return image;
}

// Written in full or not at all: a file beside it replaces it when complete.
bool saveMemory(const std::string& path, const radio::RadioImage& image) {
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), image.size());
        // A failed open or write leaves the stream in a failed state, so this one test catches
        // them all, and the old memory file stays as it was. The block closes the stream before
        // the rename.
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string memoryFile;
    radiolink::SendBehaviour behaviour = radiolink::SendBehaviour::Normal;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(usageText, stdout);
            return 0;
        } else if (arg == "--stall-after-start") {
            // Each of these options overwrites the previous one, so the last one given counts.
            behaviour = radiolink::SendBehaviour::StallAfterStart;
        } else if (arg == "--garbage-before-start") {
            behaviour = radiolink::SendBehaviour::GarbageBeforeStart;
        } else if (arg == "--silent") {
            behaviour = radiolink::SendBehaviour::Silent;
        } else if (memoryFile.empty() && !arg.starts_with("-")) {
            memoryFile = arg;
        } else {
            std::fputs(usageText, stderr);
            return 2;
        }
    }
    if (memoryFile.empty()) {
        std::fputs(usageText, stderr);
        return 2;
    }

    platform::MonotonicClock clock;
    std::unique_ptr<platform::PseudoTerminal> line;
    if (const platform::Status status = platform::openPseudoTerminal(clock, line); !status.ok()) {
        std::cerr << "zorvin-radio-sim: " << status.reason << "\n";
        return 1;
    }
    radiolink::SimulatedRadio radio(loadMemory(memoryFile));
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGHUP, requestStop);

    // std::endl flushes: with output going to a file, the path could otherwise stay in the buffer
    // while the radio is served, and a caller waiting for the line would time out.
    std::cout << line->slavePath() << std::endl;
    radiolink::SimulatedRadioHooks hooks;
    hooks.log = [](const std::string& text) { std::cerr << text << std::endl; };
    // A failed save is reported and the simulator goes on, with the file keeping its earlier
    // content.
    hooks.stored = [&](const radio::RadioImage& image) {
        if (!saveMemory(memoryFile, image)) {
            std::cerr << "zorvin-radio-sim: cannot write " << memoryFile << "\n";
        }
    };
    radiolink::serveSimulatedRadio(*line, radio, clock, behaviour, hooks, stopRequested);
    return 0;
}
