#include "cli/program_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/check_report.h"
#include "cli/command_ports.h"
#include "cli/path_files.h"
#include "link/programming_check.h"
#include "link/wriread.h"

namespace cli {
namespace {

constexpr const char* usageText =
    "Usage: zorvin program FILE.DAT --port DEVICE\n"
    "Programs the radio on DEVICE (a serial device such as /dev/ttyUSB0, or sim for the\n"
    "simulated radio) with the data of FILE.DAT: the image goes out 100 times, about 5\n"
    "minutes. The radio answers nothing; its LED shows whether it took the data.\n"
    "\n"
    "  --help, --version\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "zorvin program: %s\n", message.c_str());
    std::fputs(usageText, stderr);
    return 2;
}

int failure(const std::string& message) {
    std::fprintf(stderr, "zorvin program: %s\n", message.c_str());
    return 1;
}

}  // namespace

int programCommand(int argc, char** argv) {
    std::string path;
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
        if (arg == "--port") {
            if (i + 1 == argc) return usageError("--port needs a device");
            device = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option " + std::string(arg));
        } else if (!path.empty()) {
            return usageError("more than one data file given");
        } else {
            path = arg;
        }
    }
    if (path.empty()) return usageError("no data file given");
    if (device.empty()) return usageError("no port given (--port DEVICE)");

    core::RadioData data;
    core::SessionState session;
    if (!loadDataFileAt(path, data, session)) return 1;
    const radiolink::CheckResult check = radiolink::checkProgrammingData(data);
    if (check.code != 0) return reportCheckFailure(path, data, check);
    data.referenceFrequency = check.referenceFrequency;

    CommandPorts ports;
    if (!radiolink::serialInit(ports.line, ports.ports, device)) return failure(ports.line.error);
    radiolink::TransferHooks hooks;
    hooks.progress = [](int pass, int block) {
        if (block == 16)
            std::fprintf(stderr, "pass %d of %d sent\n", pass, radiolink::programPasses);
    };
    std::fprintf(stderr, "Programming the radio on %s...\n", device.c_str());
    if (radiolink::programRadio(data, ports.line, hooks) ==
        radiolink::ProgramOutcome::DeviceFailed) {
        return failure("programming failed: " + ports.line.error);
    }
    std::fputs(
        "If the LED is blinking, programming was successful.\n"
        "If the LED is not blinking, programming has failed.\n",
        stderr);
    return 0;
}

}  // namespace cli
