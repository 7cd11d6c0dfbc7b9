#pragma once
// The serial line of the transfer subcommands: the system's ports and the
// simulated radios ("sim", "sim:FILE"), paced on the monotonic clock, and
// traced to a file on request.

#include <string>

#include "cli/arguments.h"
#include "link/serial.h"
#include "link/simulated_port.h"
#include "link/simulated_radio.h"
#include "link/traced_port.h"
#include "platform/clock.h"
#include "platform/posix_file_system.h"
#include "platform/status.h"
#include "platform/termios_serial.h"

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
    platform::TermiosSerialPorts system{clock, platform::systemLockDirectory};
    radiolink::PortsWithSimulatedRadio simulated{system, clock, radiolink::blankRadioMemory(),
                                                 platform::posixDirectoryFiles};
    // Where the ports are opened: the system's, "sim" and "sim:FILE", traced
    // once a trace has been started.
    radiolink::TracedSerialPorts ports{simulated};
    radiolink::SerialLine line{clock};
};

// Traces every port opened through ports.ports from now on to the file at
// path, which is emptied first.
platform::Status traceTo(CommandPorts& ports, const std::string& path);

// With the trace option among args, starts the trace of its file. False,
// after printing why, when the file cannot be written; true otherwise.
bool startTrace(CommandPorts& ports, const CommandSyntax& syntax, const ParsedArguments& args);

}  // namespace cli
