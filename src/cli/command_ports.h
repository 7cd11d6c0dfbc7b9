#pragma once
// The serial line of the transfer subcommands: the system's ports and the
// simulated radios ("sim", "sim:FILE"), paced on the monotonic clock, and
// traced to a file on request.

#include <memory>
#include <string>

#include "cli/arguments.h"
#include "link/serial.h"
#include "link/simulated_port.h"
#include "link/simulated_radio.h"
#include "link/traced_port.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/serial_port.h"
#include "platform/status.h"

namespace cli {

// The option of a subcommand that traces its serial traffic (see
// link/traced_port.h); a subcommand that lists it among its value options
// calls startTrace before it opens a port.
inline constexpr const char* traceOption = "--trace";

// The flags of a transfer subcommand that leave its progress out; its
// messages and results still show.
inline constexpr const char* quietFlag = "-q";
inline constexpr const char* quietLongFlag = "--quiet";
inline bool quiet(const ParsedArguments& args) {
    return args.flag(quietFlag) || args.flag(quietLongFlag);
}

struct CommandPorts {
    platform::MonotonicClock clock;
    std::unique_ptr<platform::SerialPorts> system = platform::systemSerialPorts(clock);
    radiolink::PortsWithSimulatedRadio simulated{*system, clock, radiolink::blankRadioMemory(),
                                                 platform::systemFileSystem};
    // Where the ports are opened: the system's, "sim" and "sim:FILE", traced
    // once a trace has been started.
    radiolink::TracedSerialPorts ports{simulated};
    radiolink::SerialLine line{clock};
};

// The header line of a run in a trace, with its line feed:
// "# 2025-03-14 09:26:53 +0100 zorvin 1.5.0 COMMAND", COMMAND being the
// command and its ports in words ("program --port /dev/ttyUSB0").
std::string traceHeader(const std::string& command);

// The message of a trace that stops at its first failed line:
// "FILE: REASON; the trace stops here".
std::string traceStopText(const std::string& path, const platform::Status& failure);

// Traces every port opened through ports.ports from now on to the file at
// path, appended to (created when missing, never emptied), beginning with the
// header line of `command`. The first line that cannot be written stops the
// trace and goes to onFailure.
platform::Status traceTo(CommandPorts& ports, const std::string& path, const std::string& command,
                         radiolink::Trace::FailureHandler onFailure);

// With the trace option among args, starts the trace of its file, the header
// naming the subcommand and its --port devices; a line that cannot be
// written is told at once on standard error, and the trace stops there.
// Returns 0 when traced or not asked to; otherwise prints why and returns
// the exit status: 1 when the file cannot be opened for writing, 2 (wrong
// usage) when it is the same file as another file or device that the
// arguments name (the data file, -o, a --port device), which is then left as
// it was.
int startTrace(CommandPorts& ports, const CommandSyntax& syntax, const ParsedArguments& args);

}  // namespace cli
