#include "cli/read_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/command_ports.h"
#include "cli/path_files.h"
#include "link/wriread.h"

namespace cli {
namespace {

constexpr const char* usageText =
    "Usage: zorvin read --port DEVICE -o FILE.DAT\n"
    "Reads the radio on DEVICE (a serial device such as /dev/ttyUSB0, or sim for the\n"
    "simulated radio), which must be sending its data, and saves them in FILE.DAT.\n"
    "\n"
    "  --help, --version\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "zorvin read: %s\n", message.c_str());
    std::fputs(usageText, stderr);
    return 2;
}

int failure(const std::string& message) {
    std::fprintf(stderr, "zorvin read: %s\n", message.c_str());
    return 1;
}

}  // namespace

int readCommand(int argc, char** argv) {
    std::string out;
    std::string device;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("zorvin %s\n", ZORVIN_VERSION);
            return 0;
        }
        if (arg == "--port" || arg == "-o") {
            if (i + 1 == argc) return usageError(std::string(arg) + " needs a value");
            (arg == "-o" ? out : device) = argv[++i];
        } else {
            return usageError("unexpected argument " + std::string(arg));
        }
    }
    if (device.empty()) return usageError("no port given (--port DEVICE)");
    if (out.empty()) return usageError("no data file given (-o FILE.DAT)");

    CommandPorts ports;
    if (!radiolink::serialInit(ports.line, ports.ports, device)) return failure(ports.line.error);
    core::RadioData data;
    core::SessionState session;
    core::resetRadioData(data, session);
    std::fprintf(stderr, "Waiting for the radio on %s...\n", device.c_str());
    radiolink::TransferHooks hooks;
    hooks.progress = [](int done, int total) {
        if (done == 4) std::fputs("receiving\n", stderr);
        if (done == total) std::fprintf(stderr, "%d bytes received\n", total);
    };
    if (radiolink::readRadio(data, session, ports.line, hooks) !=
        radiolink::ReadOutcome::Received) {
        const std::string& why = ports.line.error;
        return failure(why.empty() ? "Communication failed" : "Communication failed: " + why);
    }
    if (!saveDataFileAt(out, data)) return 1;
    return 0;
}

}  // namespace cli
