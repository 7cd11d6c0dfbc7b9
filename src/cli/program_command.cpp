#include "cli/program_command.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/check_report.h"
#include "cli/command_ports.h"
#include "cli/messages.h"
#include "cli/path_files.h"
#include "cli/program_progress.h"
#include "cli/quoted_name.h"
#include "link/fleet_program.h"
#include "link/transfers.h"
#include "platform/file_identity.h"
#include "platform/standard_error.h"
#include "radio/programming_check.h"

namespace cli {
namespace {

// --port stands in a list of its own, apart from --trace, because it may be given more than once;
// programCommand reads it with all().
const CommandSyntax syntax{
    "program",
    std::string(
        "Usage: zorvin program FILE.DAT --port DEVICE [--port DEVICE ...] [--trace FILE]\n"
        "Programs the radio on DEVICE (a serial device such as /dev/ttyUSB0, or sim for the\n"
        "simulated radio) with the data of FILE.DAT: the image goes out 100 times, about 5\n"
        "minutes. The radio answers nothing; its LED shows whether it took the data.\n"
        "Several --port options program several radios at once, each at the full pace,\n"
        "with a result line for each port; the status is 0 only when every port succeeded.\n"
        "\n"
        "  --port DEVICE   a radio to program; for example\n"
        "                  zorvin program fleet.dat --port /dev/ttyUSB0 --port /dev/ttyUSB1\n"
        "  --trace FILE    writes every byte sent with its time in microseconds to FILE;\n"
        "                  for example zorvin program radio.dat --port /dev/ttyUSB0 --trace "
        "t.txt\n") +
        commonOptionsUsage,
    {traceOption},
    {},
    true,
    false,
    {"--port"}};

// One port given: its line and how its Program went.
struct PortRun {
    std::string device;
    // Held by pointer, so the line keeps its address when a PortRun moves, as it does while the
    // vector grows.
    std::unique_ptr<radiolink::SerialLine> line;
    bool opened = false;
    // Starts as a failure, so a port that was never sent to cannot count as programmed.
    radiolink::ProgramOutcome outcome = radiolink::ProgramOutcome::DeviceFailed;

    bool programmed() const { return opened && outcome == radiolink::ProgramOutcome::Sent; }
    // Why the port failed, in words that show its name quoted.
    std::string failure() const {
        // Takes the reason from the line, so this has a meaning only after opening or sending has
        // failed.
        const std::string why = withQuotedName(line->failure.reason, device);
        return opened ? "programming failed: " + why : why;
    }
};

// Opens the ports one after the other; a port that cannot be opened leaves
// the others to go on.
std::vector<PortRun> openPorts(CommandPorts& ports, const std::vector<std::string>& devices) {
    std::vector<PortRun> runs;
    for (const std::string& device : devices) {
        // The line is made before the port is tried and kept even when opening fails, because
        // failure() reads the reason from it.
        PortRun run{device, std::make_unique<radiolink::SerialLine>(ports.clock)};
        run.opened = radiolink::serialInit(*run.line, ports.ports, device);
        runs.push_back(std::move(run));
    }
    return runs;
}

// Programs the radio on every port that opened, all at once.
void programPorts(std::vector<PortRun>& runs, const radio::RadioData& data,
                  platform::Clock& clock) {
    // Both vectors are filled in step, so one index means the same port in sending, lines,
    // outcomes and the progress view. With ports A, B and C where B did not open, index 1 is C.
    // The pointers into runs hold because runs does not grow here.
    std::vector<PortRun*> sending;
    std::vector<radiolink::SerialLine*> lines;
    for (PortRun& run : runs) {
        if (!run.opened) continue;
        sending.push_back(&run);
        lines.push_back(run.line.get());
    }
    ProgramProgressView progress(clock, lines.size(), stderr, platform::standardErrorIsTerminal());
    const std::vector<radiolink::ProgramOutcome> outcomes = radiolink::programFleet(
        data, lines,
        [&progress](size_t port, int pass, int block) { progress.update(port, pass, block); });
    progress.end();
    // Brings the outcomes back to the runs they belong to; ports that did not open keep their
    // initial failure.
    for (size_t i = 0; i < sending.size(); ++i) sending[i]->outcome = outcomes[i];
}

// "A, B and C", each name quoted as messages show names.
std::string deviceList(const std::vector<std::string>& devices) {
    std::string list;
    for (size_t i = 0; i < devices.size(); ++i) {
        // The separator goes before each name but the first. With three names, i = 1 adds a comma
        // and i = 2, the last, adds "and"; a single name gets neither.
        if (i > 0) list += i + 1 == devices.size() ? " and " : ", ";
        list += quotedName(devices[i]);
    }
    return list;
}

// The usage error of the ports given, if any: none, or one device given
// twice, by the same name or by two (a link and its device, say), which
// would otherwise be refused as in use by this very program.
std::string portsMistake(const std::vector<std::string>& devices) {
    if (devices.empty()) return "missing --port DEVICE";
    std::vector<std::optional<platform::FileIdentity>> identities;
    for (const std::string& device : devices) {
        identities.push_back(device == "sim" ? std::nullopt : platform::identityAt(device));
    }
    for (size_t i = 0; i < devices.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (devices[j] == devices[i]) return "port " + quotedName(devices[i]) + " given twice";
            if (identities[j] && identities[i] &&
                platform::sameFileOrDevice(*identities[j], *identities[i])) {
                return "ports " + quotedName(devices[j]) + " and " + quotedName(devices[i]) +
                       " are the same device";
            }
        }
    }
    return "";
}

}  // namespace

int programCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string& path = args->operand;
    const std::vector<std::string> devices = args->all("--port");
    if (path.empty()) return usageError(syntax, "missing FILE");
    if (const std::string mistake = portsMistake(devices); !mistake.empty())
        return usageError(syntax, mistake);

    radio::RadioData data;
    radio::SessionState session;
    if (!loadDataFileAt(path, data, session)) return 1;
    const radio::CheckResult check = radio::checkProgrammingData(data);
    if (check.code != 0) return reportCheckFailure(path, data, check);
    data.referenceFrequency = check.referenceFrequency;

    CommandPorts ports;
    if (const int traced = startTrace(ports, syntax, *args); traced != 0) return traced;
    std::vector<PortRun> runs = openPorts(ports, devices);
    // One port says what failed as the one message of a failed subcommand;
    // several have a result line each.
    const bool fleet = runs.size() > 1;
    if (!fleet && !runs[0].opened) return commandFailure(syntax, runs[0].failure());
    printError("Programming the " + std::string(fleet ? "radios" : "radio") + " on " +
               deviceList(devices) + "...");
    programPorts(runs, data, ports.clock);
    if (!fleet && !runs[0].programmed()) return commandFailure(syntax, runs[0].failure());

    const auto programmed =
        std::count_if(runs.begin(), runs.end(), [](const PortRun& r) { return r.programmed(); });
    if (fleet) {
        for (const PortRun& run : runs) {
            printErrorAbout(run.device, run.programmed() ? "programmed" : run.failure());
        }
    }
    if (programmed > 0) {
        printError("If the LED is blinking, programming was successful.");
        printError("If the LED is not blinking, programming has failed.");
    }
    return programmed == static_cast<std::ptrdiff_t>(runs.size()) ? 0 : 1;
}

}  // namespace cli
